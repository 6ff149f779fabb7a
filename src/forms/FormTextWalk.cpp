// The walk over the tokens of one form text that rewrites the objects of
// convertible types (ConvertFormText) and notes the spots left to finish or
// check by hand.
//
// The walk reads the header of every object itself: the token after "object",
// "inherited" or "inline" is the object's name whatever it is spelled like
// (a component may be called Item, End or Object), and the token after the
// colon is its type. It keeps the nesting depth that a converted object is
// indented by; an "end" without an object is noted as damage and leaves the
// depth where it is, so the rest of the form converts as if it were not there.
#include <string>
#include <string_view>

#include "forms/FormFile.h"
#include "forms/FormParser.h"
#include "rtl/LineBreak.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

const char* const TextUnclosedString = "a string without its closing quote";
const char* const TextStrayEnd = "an \"end\" that closes no object";

// An identifier or a keyword: what may stand as an object's name or type.
bool IsWord(int code) {
  return code == TokenIdent || (code >= KeywordEnd && code <= KeywordUses);
}

bool IsObjectKeyword(int code) {
  return code == KeywordObject || code == KeywordInherited || code == KeywordInline;
}

class TFormTextWalk {
 public:
  TFormTextWalk(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                TFormConversion& result)
      : FText(text),
        FFindType(findType),
        FParser(parser),
        FResult(result),
        FScanner(text),
        FLines(text) {}

  void Run() {
    FResult.Output.reserve(FText.size() + FText.size() / 8);
    FParser.SetLineBreak(std::string(LineBreakOf(FText)));
    for (;;) {
      const int code = FScanner.GetNext();
      const std::string_view token = FScanner.Token();
      if (!HandleToken(code, token))
        continue;  // a converted object was written
      if (code == TokenEnd)
        break;
    }
  }

 private:
  // Where the walk stands in an object's header "keyword name : type".
  enum class THeader { None, Name, Colon, Type };

  // Returns false when the token was consumed by an object's conversion.
  bool HandleToken(int code, std::string_view token) {
    if (FHeader != THeader::None && code != TokenBlank && code != TokenComment) {
      if (FHeader == THeader::Name && IsWord(code)) {
        FName = std::string(token);
        FHeader = THeader::Colon;
        return Write(token);
      }
      if (FHeader == THeader::Colon && code == SymbolColon) {
        FHeader = THeader::Type;
        return Write(token);
      }
      const bool isType = FHeader == THeader::Type && IsWord(code);
      FHeader = THeader::None;
      if (isType)
        return TakeType(token);
    }
    if (IsObjectKeyword(code)) {
      FHeader = THeader::Name;
      FOpener = code;
      FObjectPos = FScanner.PrevPos();
      FOutputMark = FResult.Output.size();
      ++FDepth;
    } else if (code == KeywordItem) {
      ++FDepth;
    } else if (code == KeywordEnd) {
      CloseLevel();
    } else if (code == TokenString && !FScanner.StringClosed()) {
      NoteDamage(FScanner.PrevPos(), TextUnclosedString);
    }
    return Write(token);
  }

  bool Write(std::string_view token) {
    FResult.Output += token;
    return true;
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
    FResult.NotConverted.push_back(
        {std::string(), FName, std::string(type), FLines.LineAt(FObjectPos), kind, std::string()});
  }

  bool TakeType(std::string_view type) {
    std::string newType;
    if (!FFindType(std::string(type), newType))
      return Write(type);
    if (FOpener == KeywordObject)
      return ConvertObject(type, newType);
    // An inherited or inline object keeps its type; the class under it
    // changes with its ancestor's conversion.
    NoteObject(type, TSpotKind::CheckByHand);
    return Write(type);
  }

  bool ConvertObject(std::string_view type, const std::string& newType) {
    FResult.Converted.push_back(
        {std::string(), FName, std::string(type), newType, FLines.LineAt(FObjectPos)});
    FParser.SetNewClassName(newType);
    int position = static_cast<int>(FObjectPos) + 1;
    if (!FParser.Parse(FText, "<object>", position)) {
      // The header still gets the new type, so that the form keeps
      // matching its unit, whose declaration of the object changes too.
      NoteObject(type, TSpotKind::NotConverted);
      ++FResult.Changes;
      return Write(newType);
    }
    ++FResult.Changes;
    std::string objectText;
    FParser.BuildObjectText(FDepth, objectText);
    if (!FParser.Changes().empty())
      TakeChanges(FResult.Converted.back());
    FResult.Output.resize(FOutputMark);
    FResult.Output += objectText;
    FScanner.SetPosition(static_cast<std::size_t>(position - 1));
    --FDepth;
    return false;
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

  std::string_view FText;
  const TTypeLookup& FFindType;
  TFormParser& FParser;
  TFormConversion& FResult;
  TPasParser FScanner;
  TLineCounter FLines;
  int FDepth = -1;
  THeader FHeader = THeader::None;
  int FOpener = KeywordObject;
  std::string FName;
  std::size_t FObjectPos = 0;
  std::size_t FOutputMark = 0;
};

}  // namespace

void ConvertFormText(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                     TFormConversion& result) {
  result = TFormConversion();
  TFormTextWalk(text, findType, parser, result).Run();
}

}  // namespace migwizard
