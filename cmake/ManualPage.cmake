# migwizard_manual_page(TARGET NAME [WITH_SUBCOMMANDS] [SEE_ALSO TEXT]): writes
# TARGET.1 into the build's man folder with help2man from the program's own
# --help and --version (and, WITH_SUBCOMMANDS, each subcommand's --help), and
# installs it. SEE_ALSO starts the SEE ALSO section, which names the user
# guide. Nothing without help2man.
find_program(HELP2MAN help2man)
if(NOT HELP2MAN)
  message(STATUS "help2man not found: no manual pages")
endif()

# migwizard_gzip(INPUT OUTPUT TARGET): a target that compresses INPUT into
# OUTPUT as Debian wants installed documentation: gzip -9, with no name or
# time stamp (so the result depends on the content only).
function(migwizard_gzip input output target)
  add_custom_command(
    OUTPUT ${output}
    COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${input} ${output}
    DEPENDS ${input}
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()

function(migwizard_manual_page target name)
  # A cross build's program cannot run here to give its --help.
  if(NOT HELP2MAN OR CMAKE_CROSSCOMPILING)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 2 page "WITH_SUBCOMMANDS" "SEE_ALSO" "")
  set(see_also "${page_SEE_ALSO}The user guide, guide.md, in the documentation folder of the \
package (/usr/share/doc/migwizard).")
  set(page ${CMAKE_BINARY_DIR}/man/${target}.1)
  set(include ${CMAKE_BINARY_DIR}/man/${target}.h2m)
  set(subcommands OFF)
  if(page_WITH_SUBCOMMANDS)
    set(subcommands ON)
  endif()
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUTPUT=${include}
            -DSUBCOMMANDS=${subcommands} -DSEE_ALSO=${see_also}
            -P ${CMAKE_SOURCE_DIR}/cmake/ManualPageInclude.cmake
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            ${HELP2MAN} --no-info --section=1 --name=${name} --include=${include}
            --output=${page} $<TARGET_FILE:${target}>
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/cmake/ManualPageInclude.cmake
    COMMENT "Writing the manual page of ${target}"
    VERBATIM)
  add_custom_target(${target}_manual ALL DEPENDS ${page})
  migwizard_gzip(${page} ${page}.gz ${target}_manual_gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
