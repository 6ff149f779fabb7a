#include "wizard/PreviewForm.h"

#include <utility>

namespace migwizard {

namespace {

const char* const TextNothingChanges = "The run would change no file.";
const char* const TextFilesChanging = "Files the run would change: ";

}  // namespace

TPreviewForm::TPreviewForm(const std::string& caption, std::vector<TPreviewFile> files)
    : Caption(caption), FFiles(std::move(files)) {
  lblFiles.Caption =
      FFiles.empty() ? TextNothingChanges : TextFilesChanging + std::to_string(FFiles.size());
  for (const TPreviewFile& file : FFiles)
    lbFiles.Items.push_back(file.Name);
  btClose.Caption = "&Close";
  lbFilesClick(0);
}

std::vector<TNamedControl> TPreviewForm::Controls() {
  return {
      {"lblFiles", &lblFiles},
      {"lbFiles", &lbFiles},
      {"mmDiff", &mmDiff},
      {"btClose", &btClose},
  };
}

void TPreviewForm::lbFilesClick(int index) {
  if (index < 0 || index >= static_cast<int>(FFiles.size()))
    return;
  FChosen = index;
  mmDiff.Text = FFiles[static_cast<std::size_t>(index)].Diff;
}

}  // namespace migwizard
