#include "RunRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>

#include "Platform.h"
#include "engine/FileDiff.h"
#include "engine/UnifiedDiff.h"
#include "forms/FormFile.h"
#include "report/DiffSpool.h"
#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"

namespace migwizard::cli {

namespace {

const char* EncodingName(const TEncoding& enc) {
  switch (enc.Kind) {
    case TEncodingKind::UTF8:
      return "UTF-8";
    case TEncodingKind::Unicode:
      return "UTF-16";
    case TEncodingKind::Default:
      break;
  }
  return "ANSI";
}

// The encoding and form kind, as the run found them when it read the file;
// a file the run skipped did not read.
void DescribeFile(TFileRecord& record, const TFileMarks& marks) {
  record.Encoding = marks.Read ? EncodingName(marks.Encoding) : "unknown";
  if (!IsUnitFile(record.Path))
    record.Form = marks.BinaryForm ? "binary" : "text";
}

}  // namespace

TRunRecorder::TRunRecorder(bool showProgress, bool wantDiff, std::string baseFolder,
                           TReportParts parts)
    : FShowProgress(showProgress && StandardErrorIsTerminal()),
      FWantDiff(wantDiff),
      FKeepFiles(parts.Document != nullptr || wantDiff),
      FBaseFolder(std::move(baseFolder)),
      FParts(parts) {}

void TRunRecorder::PhaseStarted(TJobPhase phase, int total) {
  FPhase = phase;
  FTotal = total;
  FDone = 0;
}

void TRunRecorder::FileStarted(int /*index*/, int /*count*/, const std::string& fileName) {
  SignalForTest("file");
  ShowProgress(fileName);
}

void TRunRecorder::CopyBackFile(const std::string& fileName) {
  ShowProgress(fileName);
  SignalForTest("copy-back");
}

bool TRunRecorder::CancelRequested() {
  return StopSignal() != 0;
}

bool TRunRecorder::StopRequested() {
  return StopSignal() != 0;
}

// A file reported converted that the run leaves as it is after all: it is
// neither changed nor in the diff.
void TRunRecorder::FileLeftOut(const std::string& original) {
  if (FParts.Document != nullptr)
    FParts.Document->LeaveOut(original);
  if (FParts.PageDiffs != nullptr)
    FParts.PageDiffs->LeaveOut(original);
  if (FParts.PageConverted != nullptr)
    FParts.PageConverted->LeaveOut(original);
  for (TFileRecord& record : FFiles) {
    if (record.Path == original) {
      record.Changed = false;
      record.Diff.clear();
    }
  }
}

void TRunRecorder::FileDetails(const std::vector<TConvertedObject>& converted,
                               const std::vector<TUnitAdditions>& additions) {
  if (FParts.Document != nullptr)
    FParts.Document->Add(converted, additions);
  if (FParts.PageConverted != nullptr)
    FParts.PageConverted->Add(converted);
}

void TRunRecorder::ShowProgress(const std::string& fileName) {
  if (!FShowProgress)
    return;
  static const char* const names[] = {"unit", "form", "replacing"};
  std::cerr << "[" << names[static_cast<int>(FPhase)] << " " << ++FDone << "/" << FTotal << "] "
            << fileName << "\n";
}

void TRunRecorder::FileConverted(const std::string& original, const std::string& output,
                                 const TFileMarks& marks) {
  TFileRecord record{original, "", "", !output.empty(), ""};
  DescribeFile(record, marks);
  if ((FWantDiff || FParts.PageDiffs != nullptr) && record.Changed) {
    std::string diff = ConvertedFileDiff(DefaultFileSystem(), original, output, FBaseFolder);
    if (FParts.PageDiffs != nullptr)
      FParts.PageDiffs->Add(original, DiffLabel(original, FBaseFolder), diff);
    if (FWantDiff)
      record.Diff = std::move(diff);
  }
  if (FKeepFiles)
    FFiles.push_back(std::move(record));
}

std::string TRunRecorder::DiffText(bool colour) const {
  std::string text;
  for (const TFileRecord& file : FFiles)
    text += colour ? ColourDiff(file.Diff) : file.Diff;
  return text;
}

bool ColourWanted() {
  return StandardOutputIsTerminal() && std::getenv("NO_COLOR") == nullptr;
}

}  // namespace migwizard::cli
