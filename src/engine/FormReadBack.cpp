#include "engine/FormReadBack.h"

#include <exception>

#include "engine/ReplaceJob.h"
#include "formstream/FormStream.h"
#include "rtl/OrderedWork.h"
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

// A converted form's read-back and, when it fails, its original's.
struct TFormReadBack {
  TReadBackResult Converted;
  TReadBackResult Original;
};

TFormReadBack ReadBackForm(TFileSystem& fileSystem, const TConvertedForm& form) {
  TFormReadBack result;
  result.Converted = TryReadBack(fileSystem.ReadFile(form.Output), form.Original);
  if (!result.Converted.Reason.empty())
    result.Original = TryReadBack(fileSystem.ReadFile(form.Original), form.Original);
  return result;
}

// Stops the run when the conversion broke a form that loaded; a form that
// was damaged before is noted and logged.
void TakeReadBack(const TConvertedForm& form, const TFormReadBack& result, TLogWriter& log,
                  std::vector<TNotConvertedObject>& spots) {
  if (result.Converted.Reason.empty())
    return;
  if (result.Original.Reason.empty())
    throw EReplaceError(FormatText(TextBrokenForm, {form.Original, result.Converted.Reason}));
  TNotConvertedObject spot;
  spot.File = form.Original;
  spot.Line = result.Original.Line;
  spot.Kind = TSpotKind::Damaged;
  spot.Detail = FormatText(TextDamagedOriginal, {result.Original.Reason});
  log.WriteLine(FormatText(TextFormSpot, {form.Original, NotConvertedLogLine(spot)}));
  spots.push_back(std::move(spot));
}

}  // namespace

void ReadFormBack(const std::string& bytes, const std::string& fileName) {
  const TFormFileContent content = ReadFormFile(bytes, fileName);
  if (!content.IsBinary)
    ObjectTextToBinary(content.Text, FormCharsetOf(content.Enc));
}

void ReadBackConvertedForms(TFileSystem& fileSystem, const std::vector<TConvertedForm>& forms,
                            int threads, TLogWriter& log, std::vector<TNotConvertedObject>& spots) {
  ProduceInOrder<TFormReadBack>(
      static_cast<int>(forms.size()), threads,
      [&](int, int k) { return ReadBackForm(fileSystem, forms[static_cast<std::size_t>(k)]); },
      [&](int k, TFormReadBack& result) {
        TakeReadBack(forms[static_cast<std::size_t>(k)], result, log, spots);
      });
}

}  // namespace migwizard
