// The walk over the tokens of one form text that rewrites the objects of
// convertible types (ConvertFormText) and notes the spots left to finish or
// check by hand.
//
// The walk reads every object's header with the form-header scanner and
// converts the object when the type map knows its type. A converted object's
// new text takes the place of its lines only, so every byte around it stays.
// The walk keeps the nesting depth, which indents a converted object whose
// header does not begin its line; an "end" without an object is noted as
// damage and leaves the depth where it is, so the rest of the form converts
// as if it were not there.
// The converted text goes to a string of its own or, when the caller gives
// the text up, over the text itself (FormWalkOutput).
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "forms/FormFile.h"
#include "forms/FormHeaderLines.h"
#include "forms/FormHeaderScanner.h"
#include "forms/FormParser.h"
#include "forms/FormValueRecognisers.h"
#include "forms/FormWalkOutput.h"
#include "forms/FormWalkScanner.h"
#include "rtl/LineBreak.h"
#include "rtl/ScopeExit.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

const char* const TextUnclosedString = "a string without its closing quote";
const char* const TextStrayEnd = "an \"end\" that closes no object";

class TFormTextWalk {
 public:
  // The walk notes the object headers of the text and of the converted text
  // as it goes (TFormConversion::HeadersFound), which spares reading both
  // texts for them again.
  TFormTextWalk(TFormWalkOutput& output, const TTypeLookup& findType, TFormParser& parser,
                TFormConversion& result)
      : FOutput(output),
        FText(output.Text()),
        FFindType(findType),
        FParser(parser),
        FResult(result),
        FScanner(FText),
        FLines(FText) {}

  // The output is the text itself but for the converted objects and the
  // headers that got a new type: the walk copies each unchanged run of text
  // in one piece when it reaches such a change, and the rest at the end.
  // On an error the output holds the text up to the token being handled.
  void Run() {
    FParser.SetLineBreak(std::string(LineBreakOf(FText)));
    TScopeExit close([this] { FOutput.Close(); });
    TScopeExit keepWalked(
        [this] { FOutput.CopyUpTo(std::max(FOutput.Copied(), FScanner.PrevPos())); });
    Walk();
    keepWalked.Release();
    FResult.ConvertedHeaders.LineCount = FLines.LineAt(FText.size()) + FLineShift;
    FResult.HeadersFound = true;
    FOutput.CopyUpTo(FText.size());
  }

 private:
  void Walk() {
    for (;;) {
      const int code = FScanner.Next(FHeader.Reading());
      if (code == TokenEnd)
        return;
      HandleToken(code);
    }
  }

  void HandleToken(int code) {
    const THeaderStep step = FHeader.Take(code, FScanner.Token(), FScanner.PrevPos());
    if (step == THeaderStep::Complete) {
      NoteHeader();
      return TakeType(FHeader.Type());
    }
    if (step == THeaderStep::Part)
      return;
    if (code == KeywordObject || code == KeywordInherited || code == KeywordInline ||
        code == KeywordItem) {
      ++FDepth;
    } else if (code == KeywordEnd) {
      CloseLevel();
    } else if (code == TokenString && !FScanner.StringClosed()) {
      NoteDamage(FScanner.PrevPos(), TextUnclosedString);
    }
  }

  // Writes `replacement` in place of the text from `from` to `to`. The
  // output may write over the text before `to`, so its lines are counted
  // first; the walk reads on from `to`.
  void Replace(std::size_t from, std::size_t to, std::string_view replacement) {
    FLines.LineAt(to);
    FOutput.Replace(from, to, replacement);
    FByteShift +=
        static_cast<std::ptrdiff_t>(replacement.size()) - static_cast<std::ptrdiff_t>(to - from);
  }

  // A header the walk reads stands where it stood, moved by the lines the
  // converted objects before it added or took out.
  void NoteHeader() {
    FHeaderLine = FLines.LineAt(FHeader.OpenerPos());
    FResult.HeaderLines.push_back(FHeaderLine);
    FResult.ConvertedHeaders.Lines.push_back(FHeaderLine + FLineShift);
    FResult.ConvertedHeaders.Offsets.push_back(
        static_cast<std::size_t>(static_cast<std::ptrdiff_t>(FHeader.OpenerPos()) + FByteShift));
  }

  // The headers nested in a converted object, which the walk steps over:
  // those of its text up to `objectEnd`, and those of its new text
  // `replacement`, which takes the place of the text from `from`, its
  // header's line, to `to`. Both begin with the object's own header, noted
  // already; its new text may indent it otherwise.
  void NoteNestedHeaders(std::size_t objectEnd, std::size_t from, std::size_t to,
                         std::string_view replacement) {
    const std::size_t opener = FHeader.OpenerPos();
    const int line = FHeaderLine;
    const TObjectHeaders original = FindObjectHeaders(FText.substr(opener, objectEnd - opener));
    const TObjectHeaders converted = FindObjectHeaders(replacement);
    for (std::size_t i = 1; i < original.Lines.size(); ++i)
      FResult.HeaderLines.push_back(line + original.Lines[i] - 1);
    TObjectHeaders& headers = FResult.ConvertedHeaders;
    const auto start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(from) + FByteShift);
    for (std::size_t i = 0; i < converted.Lines.size(); ++i) {
      if (i == 0) {
        headers.Offsets.back() = start + converted.Offsets[0];
        continue;
      }
      headers.Lines.push_back(line + FLineShift + converted.Lines[i] - 1);
      headers.Offsets.push_back(start + converted.Offsets[i]);
    }
    FLineShift += (converted.LineCount - 1) - (FLines.LineAt(to) - line);
  }

  void CloseLevel() {
    if (FDepth < 0)
      NoteDamage(FScanner.PrevPos(), TextStrayEnd);
    else
      --FDepth;
  }

  void NoteDamage(std::size_t offset, const char* what) {
    TNotConvertedObject spot;
    spot.Line = FLines.LineAt(offset);
    spot.Kind = TSpotKind::Damaged;
    spot.Detail = what;
    FResult.NotConverted.push_back(std::move(spot));
  }

  void NoteObject(std::string_view type, TSpotKind kind) {
    FResult.NotConverted.push_back({std::string(), FHeader.Name(), std::string(type),
                                    FLines.LineAt(FHeader.OpenerPos()), kind, std::string()});
  }

  void TakeType(std::string_view type) {
    FTypeText = type;
    std::string newType;
    if (!FFindType(FTypeText, newType))
      return;
    if (FHeader.Opener() == KeywordObject)
      return ConvertObject(type, newType);
    // An inherited or inline object keeps its type; the class under it
    // changes with its ancestor's conversion.
    NoteObject(type, TSpotKind::CheckByHand);
  }

  void ConvertObject(std::string_view type, const std::string& newType) {
    FResult.Converted.push_back({std::string(), FHeader.Name(), std::string(type), newType,
                                 FLines.LineAt(FHeader.OpenerPos())});
    FParser.SetNewClassName(newType);
    int position = static_cast<int>(FHeader.OpenerPos()) + 1;
    const bool parsed = FParser.Parse(FText, "<object>", position);
    ++FResult.Changes;
    if (!parsed) {
      // The header still gets the new type, so that the form keeps
      // matching its unit, whose declaration of the object changes too.
      NoteObject(type, TSpotKind::NotConverted);
      Replace(FHeader.TypePos(), FHeader.TypePos() + type.size(), newType);
      return;
    }
    FParser.BuildObjectText(FDepth, FObjectText);
    if (!FParser.Changes().empty())
      TakeChanges(FResult.Converted.back());
    const auto objectEnd = static_cast<std::size_t>(position - 1);
    ReplaceObject(objectEnd);
    FScanner.SetPosition(objectEnd);
    --FDepth;
  }

  // Puts the object's new text in place of its lines: from its header line's
  // indentation (from its keyword when more stands before it there) to its
  // "end". The line break and blanks after the "end" stay where they are, so
  // the next line keeps its indentation; the new text's own last line break
  // is left out for them.
  void ReplaceObject(std::size_t objectEnd) {
    const std::size_t lineStart = IndentStart(FText, FHeader.OpenerPos());
    const std::size_t from = lineStart == std::string_view::npos ? FHeader.OpenerPos() : lineStart;
    std::size_t to = objectEnd;
    while (to > from && IsFormDelim(FText[to - 1]))
      --to;
    std::string_view text = FObjectText;
    text.remove_suffix(std::min(text.size(), FParser.LineBreak().size()));
    NoteNestedHeaders(objectEnd, from, to, text);
    Replace(from, to, text);
  }

  // The rules' record of the object's properties, each with its line (an
  // added property on the object's).
  void TakeChanges(TConvertedObject& object) {
    object.Properties = FParser.TakeChanges();
    for (TPropertyChange& change : object.Properties) {
      change.Line = change.Position > 0
                        ? FLines.LineAt(static_cast<std::size_t>(change.Position - 1))
                        : object.Line;
    }
  }

  TFormWalkOutput& FOutput;
  std::string_view FText;
  const TTypeLookup& FFindType;
  TFormParser& FParser;
  TFormConversion& FResult;
  TFormWalkScanner FScanner;
  TLineCounter FLines;
  int FDepth = -1;
  TFormHeaderScanner FHeader;
  std::string FTypeText;    // the header's type, as the lookup takes it
  std::string FObjectText;  // a converted object's text, reused
  int FHeaderLine = 0;      // of the last header read
  // The lines and bytes the changes so far added (taken out: negative).
  int FLineShift = 0;
  std::ptrdiff_t FByteShift = 0;
};

}  // namespace

void ConvertFormText(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                     TFormConversion& result) {
  result = TFormConversion();
  TFormWalkOutput output(text, result.Output);
  TFormTextWalk(output, findType, parser, result).Run();
}

void ConvertFormTextInPlace(std::string&& text, const TTypeLookup& findType, TFormParser& parser,
                            TFormConversion& result) {
  result = TFormConversion();
  TFormWalkOutput output(std::move(text), result.Output);
  TFormTextWalk(output, findType, parser, result).Run();
}

}  // namespace migwizard
