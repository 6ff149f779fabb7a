// The self-check of a replace job: every converted form is read back the
// way the IDE will load it (a text form through the component-stream
// reader, a binary form through the binary reader) before any original is
// replaced. A rule that broke a form stops the run with the file, line and
// reason; a form that was damaged before its conversion is named as damaged.
// A form is read back on the thread that converted it, as soon as it is
// written; the job takes the results in list order once every file is done.
#pragma once

#include <string>
#include <vector>

#include "engine/LogWriter.h"
#include "forms/FormFile.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// Why a form does not load, with its line when known; empty when it loads.
struct TReadBackResult {
  std::string Reason;
  int Line = 0;
};

// A converted form's read-back and, when it fails, its original's.
struct TFormReadBack {
  TReadBackResult Converted;
  TReadBackResult Original;
};

// Reads back a converted form from the bytes of its output file; only when
// they do not load is the original read, from `original`.
TFormReadBack ReadBackForm(TFileSystem& fileSystem, const std::string& convertedBytes,
                           const std::string& original);

// Takes one form's read-back into the run. Throws EReplaceError naming the
// original, the line and the reason when the converted form does not load
// while its original does. A form whose original does not load either is
// added to `spots` (and the log) as damaged; the run goes on with it.
void TakeReadBack(const std::string& original, const TFormReadBack& result, TLogWriter& log,
                  std::vector<TNotConvertedObject>& spots);

// Reads one form file's bytes as the IDE would load it; throws
// EFormStreamError (or EEncodingError) when it does not load.
void ReadFormBack(const std::string& bytes, const std::string& fileName);

}  // namespace migwizard
