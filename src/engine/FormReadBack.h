// The self-check of a replace job: every converted form is read back the
// way the IDE will load it (a text form through the component-stream
// reader, a binary form through the binary reader) before any original is
// replaced. A rule that broke a form stops the run with the file, line and
// reason; a form that was damaged before its conversion is named as damaged.
#pragma once

#include <string>
#include <vector>

#include "engine/LogWriter.h"
#include "forms/FormFile.h"
#include "rtl/FileSystem.h"

namespace migwizard {

// A form of the run: the original and its converted version.
struct TConvertedForm {
  std::string Original;
  std::string Output;
};

// Reads every converted form back, on up to `threads` threads; the forms'
// results are taken in list order, as on one thread. Throws EReplaceError naming the original,
// the line and the reason when a converted form does not read back while its
// original does. A form whose original does not read back either is added to
// `spots` (and the log) as damaged; the run goes on with it.
void ReadBackConvertedForms(TFileSystem& fileSystem, const std::vector<TConvertedForm>& forms,
                            int threads, TLogWriter& log, std::vector<TNotConvertedObject>& spots);

// Reads one form file's bytes as the IDE would load it; throws
// EFormStreamError (or EEncodingError) when it does not load.
void ReadFormBack(const std::string& bytes, const std::string& fileName);

}  // namespace migwizard
