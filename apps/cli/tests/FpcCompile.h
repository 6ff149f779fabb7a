// Compiles Pascal units with Free Pascal in Delphi mode, without linking,
// for the compile check: whether a unit compiles, and the file and line of
// each error the compiler reports.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace migwizard::testkit {

struct TCompilerError {
  std::string File;  // the file's name as the compiler gives it
  int Line = 0;
  std::string Message;
};

struct TCompileResult {
  bool Compiled = false;
  std::vector<TCompilerError> Errors;
  std::string Output;  // the compiler's messages
};

// True when the fpc command is on the path.
bool FpcInstalled();

// Compiles the unit file `unit` of `folder`, looking for the units it uses
// in `unitPaths` first; everything the compiler writes goes to `outFolder`.
TCompileResult CompileUnit(const std::filesystem::path& folder, const std::string& unit,
                           const std::vector<std::filesystem::path>& unitPaths,
                           const std::filesystem::path& outFolder);

// The errors of compiler output: lines "File.pas(12,5) Error: ..." and the
// fatal errors that have a place, leaving out the closing count.
std::vector<TCompilerError> CompilerErrors(const std::string& output);

}  // namespace migwizard::testkit
