// The replacer's conversion of one form file's text: the objects of the
// types its map knows are rewritten with its form parser, the log gets the
// file's change line (and a line per spot left to finish or check by hand),
// and the output file is written when anything changed.
#include "engine/ComponentReplacer.h"

#include "formstream/FormStream.h"
#include "rtl/PathUtils.h"

namespace migwizard {

namespace {

// A binary form's converted text must convert back to binary before it can
// be written; when it does not, the error names the form.
void WriteConvertedForm(TComponentReplacer& replacer, const TFormConversion& conversion,
                        const std::string& outputPath, const TEncoding& enc, bool isBinary,
                        const TRCData& rcData) {
  std::string bytes;
  try {
    bytes = BuildFormFileBytes(conversion.Output, enc, isBinary, rcData);
  } catch (const EFormStreamError& error) {
    throw EFormStreamError("The converted form \"" + ExtractFileName(outputPath) +
                               "\" does not load (" + error.what() + ")",
                           error.Line());
  }
  replacer.FileSystem().WriteFile(outputPath, bytes);
}

}  // namespace

void TComponentReplacer::ProcessFormText(std::string text, const std::string& outputPath,
                                         const TEncoding& enc, bool isBinary,
                                         const TRCData& rcData) {
  const TTypeLookup findType = [this](const std::string& type, std::string& newType) {
    return FindType(type, newType);
  };
  TFormConversion conversion;
  try {
    ConvertFormText(text, findType, *FFormParser, conversion);
  } catch (...) {
    // What was converted before the error is written all the same; the job
    // fails and removes its temporary folder with it.
    if (conversion.Changes > 0) {
      try {
        WriteConvertedForm(*this, conversion, outputPath, enc, isBinary, rcData);
        ++FChangeCount;
      } catch (const std::exception&) {
        // the first error is the one to report
      }
    }
    throw;
  }
  std::string().swap(text);  // the converted text replaces it
  FLog->WriteLine(ChangesLogLine(conversion.Changes));
  FConvertedObjects += conversion.Changes;
  FConverted.insert(FConverted.end(), conversion.Converted.begin(), conversion.Converted.end());
  for (const TNotConvertedObject& object : conversion.NotConverted) {
    FLog->WriteLine(NotConvertedLogLine(object));
    FNotConverted.push_back(object);
  }
  if (conversion.Changes > 0) {
    WriteConvertedForm(*this, conversion, outputPath, enc, isBinary, rcData);
    ++FChangeCount;
  }
}

}  // namespace migwizard
