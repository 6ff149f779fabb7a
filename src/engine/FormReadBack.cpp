#include "engine/FormReadBack.h"

#include "engine/ReplaceErrors.h"
#include "formstream/FormStream.h"
#include "rtl/StrUtils.h"

namespace migwizard {

namespace {

const char* const TextBrokenForm =
    "The converted form \"%s\" does not load (%s); no original was replaced.";
const char* const TextDamagedOriginal = "the original form does not load either: %s";
const char* const TextFormSpot = "%s: %s";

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

TFormReadBack ReadBackForm(TFileSystem& fileSystem, const std::string& convertedBytes,
                           const std::string& original) {
  TFormReadBack result;
  result.Converted = TryReadBack(convertedBytes, original);
  if (!result.Converted.Reason.empty())
    result.Original = TryReadBack(fileSystem.ReadFile(original), original);
  return result;
}

// Stops the run when the conversion broke a form that loaded; a form that
// was damaged before is noted and logged.
void TakeReadBack(const std::string& original, const TFormReadBack& result, TLogWriter& log,
                  std::vector<TNotConvertedObject>& spots) {
  if (result.Converted.Reason.empty())
    return;
  if (result.Original.Reason.empty())
    throw EReplaceError(FormatText(TextBrokenForm, {original, result.Converted.Reason}));
  TNotConvertedObject spot;
  spot.File = original;
  spot.Line = result.Original.Line;
  spot.Kind = TSpotKind::Damaged;
  spot.Detail = FormatText(TextDamagedOriginal, {result.Original.Reason});
  log.WriteLine(FormatText(TextFormSpot, {original, NotConvertedLogLine(spot)}));
  spots.push_back(std::move(spot));
}

// A text form is read where it lies in the bytes (UTF-16 text is decoded
// first). The readers only check: the stream or text they would build is
// not needed here.
void ReadFormBack(const std::string& bytes, const std::string& fileName) {
  if (IsBinaryForm(bytes)) {
    CheckBinaryFormFile(bytes, fileName);
    return;
  }
  TEncoding enc;
  std::string decoded;
  const std::string_view text = ReadTextView(bytes, enc, decoded, fileName);
  CheckObjectText(text, FormCharsetOf(enc));
}

}  // namespace migwizard
