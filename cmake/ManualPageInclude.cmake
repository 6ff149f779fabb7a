# Writes the help2man include file of a program: the SEE ALSO section, and for
# a program with SUBCOMMANDS a COMMANDS section with each subcommand's own
# --help and the EXAMPLES section with the examples and notes that close the
# program's --help, both verbatim.
#
# Usage: cmake -DPROGRAM=... -DOUTPUT=... -DSEE_ALSO=text [-DSUBCOMMANDS=ON]
#              -P ManualPageInclude.cmake

# Text shown as it is: roff escapes for backslashes and dashes, and no line
# starting with a roff control character or with "[" (an include section).
function(verbatim text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'[])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}\n.fi\n" PARENT_SCOPE)
endfunction()

function(help_of arguments out)
  execute_process(COMMAND ${PROGRAM} ${arguments} --help OUTPUT_VARIABLE help
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${arguments} --help failed")
  endif()
  set(${out} "${help}" PARENT_SCOPE)
endfunction()

set(include_text "[SEE ALSO]\n${SEE_ALSO}\n")
if(NOT SUBCOMMANDS)
  file(WRITE "${OUTPUT}" "${include_text}")
  return()
endif()
help_of("" main_help)

# The examples and notes: everything after the "Examples:" line.
string(FIND "${main_help}" "\nExamples:\n" examples_at)
if(examples_at GREATER -1)
  math(EXPR examples_at "${examples_at} + 11")
  string(SUBSTRING "${main_help}" ${examples_at} -1 examples)
  verbatim("${examples}" examples)
  string(APPEND include_text "[=EXAMPLES]\n${examples}\n")
endif()

# The subcommands: the names listed below "Subcommands:".
string(REGEX MATCH "\nSubcommands:\n(  [^\n]*\n)+" listing "${main_help}\n")
string(REGEX MATCHALL "\n  [a-z0-9-]+" names "${listing}")
string(APPEND include_text "[COMMANDS]\n")
foreach(name IN LISTS names)
  string(STRIP "${name}" name)
  help_of("${name}" sub_help)
  verbatim("${sub_help}" sub_help)
  string(APPEND include_text ".SS ${name}\n${sub_help}")
endforeach()

file(WRITE "${OUTPUT}" "${include_text}")
