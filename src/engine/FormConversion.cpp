#include "engine/FormConversion.h"

#include <iterator>
#include <utility>

#include "engine/FollowUps.h"
#include "formstream/FormStream.h"
#include "rtl/PathUtils.h"

namespace migwizard {

namespace {

// A large form's converted text is written over its text, so that the two
// are not held at once. A smaller one's goes to a string of its own, which
// spares moving the text back behind the room the converted objects need.
constexpr std::size_t WriteInPlaceFrom = std::size_t{1} << 20;

// True when the conversion left something the follow-up list places by its
// line in the converted form: a spot, or a dropped property that matters.
bool PlacesFollowUps(const TFormConversion& conversion) {
  return !conversion.NotConverted.empty() ||
         !DroppedPropertyFollowUps(conversion.Converted, conversion.NotConverted).empty();
}

// Rewrites the form's text, which is used up either way, and gives the
// lines of its object headers when the conversion found anything to place
// in the converted form (a text written over is read for them first, since
// it is gone after).
// The conversion notes the lines of the object headers as it walks the
// text, in both: they are kept when it found anything to place in the
// converted form.
void ConvertUsingUp(std::string&& text, const TTypeLookup& findType, TFormParser& parser,
                    TFormConversion& conversion, std::vector<int>& headerLines) {
  if (text.size() >= WriteInPlaceFrom) {
    ConvertFormTextInPlace(std::move(text), findType, parser, conversion);
  } else {
    const std::string used = std::move(text);
    ConvertFormText(used, findType, parser, conversion);
  }
  if (PlacesFollowUps(conversion))
    headerLines = std::move(conversion.HeaderLines);
}

// A text form's converted text is the one its follow-ups are placed in, so
// the headers the conversion found in it serve them, with the size of that
// text (its file may put an encoding's mark before it). A binary form's
// follow-ups are placed in its converted bytes shown as text, read for them.
void KeepConvertedHeaders(TFormConversion& conversion, bool isBinary, TFileOutcome& outcome) {
  if (isBinary || outcome.FormHeaderLines.empty())
    return;
  outcome.ConvertedFormHeaders = std::move(conversion.ConvertedHeaders);
  outcome.ConvertedFormTextSize = conversion.Output.size();
}

// A binary form's converted text must convert back to binary before it can
// be kept; when it does not, the error names the form.
// The converted text is used up: a text form's text becomes the file's bytes.
std::string ConvertedFormBytes(TFormConversion& conversion, const std::string& outputPath,
                               const TEncoding& enc, bool isBinary, const TRCData& rcData) {
  try {
    return BuildFormFileBytesInPlace(std::move(conversion.Output), enc, isBinary, rcData);
  } catch (const EFormStreamError& error) {
    throw EFormStreamError("The converted form \"" + ExtractFileName(outputPath) +
                               "\" does not load (" + error.what() + ")",
                           error.Line());
  }
}

// Each object whose type changed is named with the class move behind it.
void NameRules(const TComponentReplacer& replacer, TFormConversion& conversion) {
  for (TConvertedObject& object : conversion.Converted)
    object.Rule = replacer.TypeRule(object.OldType);
  for (TNotConvertedObject& spot : conversion.NotConverted) {
    if (spot.Kind != TSpotKind::Damaged)
      spot.Rule = replacer.TypeRule(spot.Type);
  }
}

}  // namespace

void ConvertFormText(const TComponentReplacer& replacer, std::string text,
                     const std::string& outputPath, const TEncoding& enc, bool isBinary,
                     const TRCData& rcData, TFormParser& parser, TFileOutcome& outcome) {
  const TTypeLookup findType = [&replacer](const std::string& type, std::string& newType) {
    return replacer.FindType(type, newType);
  };
  TFormConversion conversion;
  try {
    ConvertUsingUp(std::move(text), findType, parser, conversion, outcome.FormHeaderLines);
  } catch (...) {
    // What was converted before the error is written all the same; the job
    // fails and removes its temporary folder with it.
    if (conversion.Changes > 0) {
      try {
        outcome.Output = ConvertedFormBytes(conversion, outputPath, enc, isBinary, rcData);
        outcome.Changed = true;
      } catch (const std::exception&) {
        // the first error is the one to report
      }
    }
    throw;
  }
  outcome.LogLines.push_back(ChangesLogLine(conversion.Changes));
  KeepConvertedHeaders(conversion, isBinary, outcome);
  NameRules(replacer, conversion);
  outcome.ConvertedObjects += conversion.Changes;
  outcome.Converted = std::move(conversion.Converted);
  for (const TNotConvertedObject& object : conversion.NotConverted) {
    outcome.LogLines.push_back(NotConvertedLogLine(object));
    outcome.NotConverted.push_back(object);
  }
  if (conversion.Changes > 0) {
    outcome.Output = ConvertedFormBytes(conversion, outputPath, enc, isBinary, rcData);
    outcome.Changed = true;
  }
}

}  // namespace migwizard
