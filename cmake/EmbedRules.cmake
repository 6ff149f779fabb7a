# Writes OUTPUT, a C++ source that holds the texts of the rule files FILES
# (paths separated by "|") as string literals, for ShippedRuleFiles().
set(body "")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file ${FILES})
  get_filename_component(name ${file} NAME)
  file(READ ${file} text)
  string(APPEND body "      {\"${name}\", R\"migrules(${text})migrules\"},\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
     "// Generated from rules/*.toml by cmake/EmbedRules.cmake; do not edit.\n"
     "#include \"product/ShippedRuleFiles.h\"\n\n"
     "namespace migwizard {\n\n"
     "const std::vector<TShippedRuleFile>& ShippedRuleFiles() {\n"
     "  static const std::vector<TShippedRuleFile> files = {\n"
     "${body}"
     "  };\n"
     "  return files;\n"
     "}\n\n"
     "}  // namespace migwizard\n")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
