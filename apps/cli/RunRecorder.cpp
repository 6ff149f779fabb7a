#include "RunRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <utility>

#include "Platform.h"
#include "engine/FileDiff.h"
#include "engine/UnifiedDiff.h"
#include "forms/FormFile.h"
#include "rtl/FileSystem.h"
#include "rtl/PathUtils.h"

namespace migwizard::cli {

namespace {

std::string EncodingName(const TEncoding& enc) {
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

// The encoding and form kind; a file the run skipped may not read at all.
// The run read the file already: its mark names the encoding, and only UTF-16
// text is read again, to tell whether it reads.
void DescribeFile(TFileRecord& record, const std::string& bytes) {
  try {
    const bool unit = IsUnitFile(record.Path);
    if (!unit && IsBinaryForm(bytes)) {
      record.Encoding = EncodingName(TEncoding::Default());
      record.Form = "binary";
      return;
    }
    TEncoding enc = MarkedEncoding(bytes);
    if (enc.Kind == TEncodingKind::Unicode) {
      std::string text;
      ReadTextFile(bytes, enc, text, record.Path);
    }
    record.Encoding = EncodingName(enc);
    if (!unit)
      record.Form = "text";
  } catch (const std::exception&) {
    record.Encoding = "unknown";
  }
}

}  // namespace

TRunRecorder::TRunRecorder(bool showProgress, bool wantDiff, std::string baseFolder)
    : FShowProgress(showProgress && StandardErrorIsTerminal()),
      FWantDiff(wantDiff),
      FBaseFolder(std::move(baseFolder)) {}

void TRunRecorder::PhaseStarted(TJobPhase phase, int total) {
  FPhase = phase;
  FTotal = total;
  FDone = 0;
}

void TRunRecorder::FileStarted(int /*index*/, int /*count*/, const std::string& fileName) {
  ShowProgress(fileName);
}

void TRunRecorder::CopyBackFile(const std::string& fileName) {
  ShowProgress(fileName);
}

void TRunRecorder::ShowProgress(const std::string& fileName) {
  if (!FShowProgress)
    return;
  static const char* const Names[] = {"unit", "form", "replacing"};
  std::cerr << "[" << Names[static_cast<int>(FPhase)] << " " << ++FDone << "/" << FTotal << "] "
            << fileName << "\n";
}

void TRunRecorder::FileConverted(const std::string& original, const std::string& output) {
  TFileSystem& fs = DefaultFileSystem();
  const std::string bytes = fs.ReadFile(original);
  TFileRecord record{original, "", "", !output.empty(), ""};
  DescribeFile(record, bytes);
  if (FWantDiff && record.Changed) {
    const std::string rel =
        Utf8Of(PathOf(original).lexically_relative(PathOf(FBaseFolder)).generic_u8string());
    record.Diff = FileDiff(original, bytes, fs.ReadFile(output), rel);
  }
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
