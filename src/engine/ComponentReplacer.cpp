#include "engine/ComponentReplacer.h"

#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"

namespace migwizard {

TComponentReplacer::TComponentReplacer(TFormParserClass formParserClass,
                                       const std::string& anchorUnit, std::string addUnits,
                                       TFileSystem& fileSystem)
    : FOldTypes(std::make_unique<TStringList>(true)),
      FNewTypes(std::make_unique<TStringList>()),
      FFormParserClass(formParserClass),
      FClassRules(std::make_shared<const TFormClassRules>()),
      FAnchorUnit(UpperCase(anchorUnit)),
      FAddUnits(std::move(addUnits)),
      FFileSystem(fileSystem) {}

TComponentReplacer::~TComponentReplacer() = default;

std::unique_ptr<TFormParser> TComponentReplacer::NewFormParser(const TStringList* aliases) const {
  std::unique_ptr<TFormParser> parser = FFormParserClass(TFormParseState::Create);
  parser->SetClassRules(FClassRules.get());
  parser->SetOnConvertValue(
      [aliases](const std::string& propName, const std::string& value, std::string& newValue) {
        Assert(propName == "DatabaseName",
               "the alias lookup is only for DatabaseName, not " + propName);
        newValue = aliases != nullptr ? aliases->Values(value) : std::string();
      });
  return parser;
}

namespace {

// A type name's bit in the type filter's entry for its length: its last
// letter, folded as CompareText folds it, so that names it takes as equal
// share a bit.
std::uint32_t TypeFilterBit(std::string_view name) {
  return name.empty() ? 1u : 1u << (static_cast<unsigned char>(UpCaseChar(name.back())) % 32);
}

// The entry of two bytes in a row in the table of type names' first two
// letters: each folded to five bits, which maps "a".."z" and "A".."Z" alike
// (and many other bytes with them: the table only rules texts out).
std::size_t TypeStartIndex(char first, char second) {
  return (static_cast<std::size_t>(static_cast<unsigned char>(first) & 0x1F) << 5) |
         (static_cast<unsigned char>(second) & 0x1F);
}

}  // namespace

void TComponentReplacer::AddTypePair(const std::string& oldType, const std::string& newType,
                                     const std::string& rule) {
  FMemberCandidates.reset();
  FTypeFilter[oldType.size() % FTypeFilter.size()] |= TypeFilterBit(oldType);
  if (oldType.size() < 2)
    FShortType = true;
  else
    FTypeStarts.set(TypeStartIndex(oldType[0], oldType[1]));
  const int newIndex = FNewTypes->Add(newType);
  FTypeRules.push_back(rule);
  const int before = FOldTypes->Count();
  const int index = FOldTypes->Add(oldType);
  if (FOldTypes->Count() > before)
    FOldTypes->SetInteger(index, newIndex);
}

void TComponentReplacer::SetClassRules(std::shared_ptr<const TFormClassRules> classes) {
  Assert(classes != nullptr, "a replacer needs class rules, empty or not");
  FMemberCandidates.reset();
  FClassRules = std::move(classes);
}

void TComponentReplacer::SetFallbackAnchors(const std::vector<std::string>& units) {
  FFallbackAnchors.clear();
  for (const std::string& unit : units)
    FFallbackAnchors.push_back(UpperCase(unit));
}

bool TComponentReplacer::FindType(std::string_view name, std::string& newType) const {
  if ((FTypeFilter[name.size() % FTypeFilter.size()] & TypeFilterBit(name)) == 0)
    return false;
  int index = 0;
  if (!FOldTypes->Find(name, index))
    return false;
  newType = FNewTypes->Strings(FOldTypes->Integers(index));
  return true;
}

bool TComponentReplacer::MayNameType(std::string_view text) const {
  if (FShortType)
    return true;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (FTypeStarts.test(TypeStartIndex(text[i - 1], text[i])))
      return true;
  }
  return false;
}

std::vector<std::string> TComponentReplacer::OldTypeNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < FOldTypes->Count(); ++i)
    names.push_back(FOldTypes->Strings(i));
  return names;
}

const TMemberCandidates& TComponentReplacer::MemberCandidates() const {
  const std::lock_guard<std::mutex> lock(FCandidatesMutex);
  if (FMemberCandidates == nullptr) {
    FMemberCandidates = std::make_unique<TMemberCandidates>(
        [this](const std::string& oldType, std::string& newType) {
          return FindType(oldType, newType);
        },
        OldTypeNames(), *FClassRules);
  }
  return *FMemberCandidates;
}

std::string TComponentReplacer::TypeRule(const std::string& oldType) const {
  int index = 0;
  if (!FOldTypes->Find(oldType, index))
    return std::string();
  return FTypeRules[static_cast<std::size_t>(FOldTypes->Integers(index))];
}

void TComponentReplacer::GetTypeReplacement(const std::string& oldType, const std::string& newType,
                                            TTypeUse& use, std::string& text) const {
  text = newType;
  if (use.IsDeclaredType && !use.TransactionAdded && AddsTransactionField(oldType, newType)) {
    text +=
        ";" + std::string(use.LineBreak) + "    " + use.TransactionName + ": " + FTransactionType;
    use.TransactionAdded = true;
  }
}

bool TComponentReplacer::AddsTransactionField(const std::string& oldType,
                                              const std::string& newType) const {
  return !FTransactionType.empty() && newType == FConnectionType && oldType == FConnectionOldType;
}

void TComponentReplacer::SetTransactionField(std::string oldType, std::string connectionType,
                                             std::string transactionType) {
  FConnectionOldType = std::move(oldType);
  FConnectionType = std::move(connectionType);
  FTransactionType = std::move(transactionType);
}

}  // namespace migwizard
