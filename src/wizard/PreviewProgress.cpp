#include "wizard/PreviewProgress.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/FileDiff.h"

namespace migwizard {

namespace {

// The file below the run's folder, or its whole name when it is elsewhere.
std::string ShownName(const std::string& file, const std::string& baseFolder) {
  const std::filesystem::path relative = std::filesystem::path(file).lexically_relative(baseFolder);
  if (baseFolder.empty() || relative.empty() || *relative.begin() == "..")
    return file;
  return relative.generic_string();
}

}  // namespace

TPreviewProgress::TPreviewProgress(TFileSystem& fileSystem, IProgress& view, std::string baseFolder)
    : TJobProgress(fileSystem, view), FBaseFolder(std::move(baseFolder)) {}

void TPreviewProgress::FileConverted(const std::string& original, const std::string& output,
                                     const TFileMarks& marks) {
  TJobProgress::FileConverted(original, output, marks);
  if (output.empty())
    return;
  TPreviewFile file{ShownName(original, FBaseFolder), ""};
  TFileSystem& fs = FileSystem();
  try {
    file.Diff = FileDiff(original, fs.ReadFile(original), fs.ReadFile(output), file.Name);
  } catch (const std::exception& error) {
    file.Diff = std::string("The difference cannot be shown: ") + error.what();
  }
  if (!file.Diff.empty())
    FFiles.push_back(std::move(file));
}

}  // namespace migwizard
