#include "engine/DatabaseAliases.h"

#include <string>

#include "forms/FormHeaderScanner.h"
#include "formstream/FormStringValue.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

class TAliasCollector {
 public:
  TAliasCollector(std::string_view text, TStringList& aliases)
      : FText(text), FAliases(aliases), FScanner(text) {}

  void Scan() {
    for (int code = FScanner.GetNext(); code != TokenEnd; code = FScanner.GetNext()) {
      if (code == TokenString || code == SymbolHash)
        TakeString();
      else
        Take(code, FScanner.Token());
    }
  }

 private:
  void Take(int code, std::string_view token) {
    switch (FHeader.Take(code, token, FScanner.PrevPos())) {
      case THeaderStep::Complete:
        TakeHeader();
        FLastIdent = token;
        return;
      case THeaderStep::Part:
        if (code != SymbolColon)
          FLastIdent = token;
        return;
      case THeaderStep::Outside:
        break;
    }
    if (code == KeywordEnd) {
      FObjName.clear();
      FObjType.clear();
    } else if (code == TokenIdent) {
      FLastIdent = token;
    }
  }

  // Only the root's name matters among objects that are not created here
  // (inherited or inline): an inherited data module still defines its
  // aliases.
  void TakeHeader() {
    if (FHeader.Opener() != KeywordObject && !FRootName.empty())
      return;
    FObjName = FHeader.Name();
    FObjType = FHeader.Type();
    if (FRootName.empty())
      FRootName = FObjName;
  }

  // The string's whole value (its parts and character codes), read as the
  // form rules read it for LookupAlias. An empty alias names no database, so
  // it defines nothing.
  void TakeString() {
    std::size_t end = FScanner.PrevPos();
    FHeader.Take(TokenString, std::string_view(), end);
    const std::string value = FormStringText(ReadFormString(FText, end));
    FScanner.SetPosition(end);
    if (FObjType == "TDatabase" && FLastIdent == "DatabaseName" && !value.empty())
      FAliases.SetValue(value, FRootName + "." + FObjName);
  }

  std::string_view FText;
  TStringList& FAliases;
  TPasParser FScanner;
  TFormHeaderScanner FHeader;
  std::string FObjName;
  std::string FObjType;
  std::string FLastIdent;
  std::string FRootName;
};

}  // namespace

void CollectDatabaseAliases(std::string_view formText, TStringList& aliases) {
  // Only an object of class TDatabase defines an alias, and its header
  // spells the class: a form that never does (most forms) is not scanned.
  if (formText.find("TDatabase") == std::string_view::npos)
    return;
  TAliasCollector(formText, aliases).Scan();
}

}  // namespace migwizard
