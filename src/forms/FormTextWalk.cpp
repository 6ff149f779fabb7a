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
#include <algorithm>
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

  // The output is the text itself but for the converted objects and the
  // headers that got a new type: the walk copies each unchanged run of text
  // in one piece when it reaches such a change, and the rest at the end.
  // On an error the output holds the text up to the token being handled.
  void Run() {
    FResult.Output.reserve(FText.size() + FText.size() / 8);
    FParser.SetLineBreak(std::string(LineBreakOf(FText)));
    try {
      Walk();
    } catch (...) {
      CopyTextUpTo(std::max(FCopied, FScanner.PrevPos()));
      throw;
    }
    CopyTextUpTo(FText.size());
  }

 private:
  void Walk() {
    for (;;) {
      const int code = FScanner.GetNext();
      if (code == TokenEnd)
        return;
      HandleToken(code);
    }
  }

  // Where the walk stands in an object's header "keyword name : type".
  enum class THeader { None, Name, Colon, Type };

  void HandleToken(int code) {
    if (FHeader != THeader::None && code != TokenBlank && code != TokenComment) {
      if (FHeader == THeader::Name && IsWord(code)) {
        FName = FScanner.Token();
        FHeader = THeader::Colon;
        return;
      }
      if (FHeader == THeader::Colon && code == SymbolColon) {
        FHeader = THeader::Type;
        return;
      }
      const bool isType = FHeader == THeader::Type && IsWord(code);
      FHeader = THeader::None;
      if (isType)
        return TakeType(FScanner.Token());
    }
    if (IsObjectKeyword(code)) {
      FHeader = THeader::Name;
      FOpener = code;
      FObjectPos = FScanner.PrevPos();
      ++FDepth;
    } else if (code == KeywordItem) {
      ++FDepth;
    } else if (code == KeywordEnd) {
      CloseLevel();
    } else if (code == TokenString && !FScanner.StringClosed()) {
      NoteDamage(FScanner.PrevPos(), TextUnclosedString);
    }
  }

  // Copies the text from the end of the last change up to `offset`.
  void CopyTextUpTo(std::size_t offset) {
    FResult.Output.append(FText, FCopied, offset - FCopied);
    FCopied = offset;
  }

  // Writes `replacement` in place of the text from `from` to `to`.
  void Replace(std::size_t from, std::size_t to, std::string_view replacement) {
    CopyTextUpTo(from);
    FResult.Output += replacement;
    FCopied = to;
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

  void TakeType(std::string_view type) {
    FTypeText = type;
    std::string newType;
    if (!FFindType(FTypeText, newType))
      return;
    if (FOpener == KeywordObject)
      return ConvertObject(type, newType);
    // An inherited or inline object keeps its type; the class under it
    // changes with its ancestor's conversion.
    NoteObject(type, TSpotKind::CheckByHand);
  }

  void ConvertObject(std::string_view type, const std::string& newType) {
    FResult.Converted.push_back(
        {std::string(), FName, std::string(type), newType, FLines.LineAt(FObjectPos)});
    FParser.SetNewClassName(newType);
    int position = static_cast<int>(FObjectPos) + 1;
    const bool parsed = FParser.Parse(FText, "<object>", position);
    ++FResult.Changes;
    if (!parsed) {
      // The header still gets the new type, so that the form keeps
      // matching its unit, whose declaration of the object changes too.
      NoteObject(type, TSpotKind::NotConverted);
      const std::size_t typePos = FScanner.PrevPos();
      Replace(typePos, typePos + type.size(), newType);
      return;
    }
    FParser.BuildObjectText(FDepth, FObjectText);
    const auto objectEnd = static_cast<std::size_t>(position - 1);
    Replace(FObjectPos, objectEnd, FObjectText);
    FScanner.SetPosition(objectEnd);
    --FDepth;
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
  std::size_t FCopied = 0;  // the text before this offset is in the output
  std::string FTypeText;    // the header's type, as the lookup takes it
  std::string FObjectText;  // a converted object's text, reused
};

}  // namespace

void ConvertFormText(std::string_view text, const TTypeLookup& findType, TFormParser& parser,
                     TFormConversion& result) {
  result = TFormConversion();
  TFormTextWalk(text, findType, parser, result).Run();
}

}  // namespace migwizard
