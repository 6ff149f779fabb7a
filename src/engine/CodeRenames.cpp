#include "engine/CodeRenames.h"

namespace migwizard {

std::string CodeRenameLogLine(const TCodeRename& rename) {
  return "Property renamed in code: " + rename.Receiver + "." + rename.Member + " -> " +
         rename.NewName + " (line " + std::to_string(rename.Line) + ")";
}

}  // namespace migwizard
