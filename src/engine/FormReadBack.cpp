#include "engine/FormReadBack.h"

#include <exception>

#include "engine/ReplaceJob.h"
#include "formstream/FormStream.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextBrokenForm =
    "The converted form \"%s\" does not load (%s); no original was replaced.";
const char* const TextDamagedOriginal = "the original form does not load either: %s";
const char* const TextFormSpot = "%s: %s";

// Why a form does not load, with its line when known; empty when it loads.
struct TReadBackResult {
  std::string Reason;
  int Line = 0;
};

TReadBackResult TryReadBack(const std::string& bytes, const std::string& fileName) {
  try {
    ReadFormBack(bytes, fileName);
  } catch (const EFormStreamError& error) {
    return {error.what(), error.Line()};
  } catch (const EEncodingError& error) {
    return {error.what(), 0};
  }
  return {};
}

}  // namespace

void ReadFormBack(const std::string& bytes, const std::string& fileName) {
  const TFormFileContent content = ReadFormFile(bytes, fileName);
  if (!content.IsBinary)
    ObjectTextToBinary(content.Text, FormCharsetOf(content.Enc));
}

void ReadBackConvertedForms(TFileSystem& fileSystem, const std::vector<TConvertedForm>& forms,
                            TLogWriter& log, std::vector<TNotConvertedObject>& spots) {
  for (const TConvertedForm& form : forms) {
    const TReadBackResult converted = TryReadBack(fileSystem.ReadFile(form.Output), form.Original);
    if (converted.Reason.empty())
      continue;
    const TReadBackResult original = TryReadBack(fileSystem.ReadFile(form.Original), form.Original);
    if (original.Reason.empty())
      throw EReplaceError(FormatText(TextBrokenForm, {form.Original, converted.Reason}));
    TNotConvertedObject spot;
    spot.File = form.Original;
    spot.Line = original.Line;
    spot.Kind = TSpotKind::Damaged;
    spot.Detail = FormatText(TextDamagedOriginal, {original.Reason});
    log.WriteLine(FormatText(TextFormSpot, {form.Original, NotConvertedLogLine(spot)}));
    spots.push_back(std::move(spot));
  }
}

}  // namespace migwizard
