#include "engine/ComponentReplacer.h"

#include "engine/Restore.h"
#include "rtl/Exceptions.h"
#include "rtl/PathUtils.h"
#include "rtl/ScopeExit.h"
#include "rtl/StrUtils.h"

namespace migwizard {

TComponentReplacer::TComponentReplacer(TFormParserClass formParserClass,
                                       const std::string& anchorUnit, std::string addUnits,
                                       TReplaceOptions& options, TFileSystem& fileSystem)
    : FOldTypes(std::make_unique<TStringList>(true)),
      FNewTypes(std::make_unique<TStringList>()),
      FUnits(std::make_unique<TStringList>()),
      FLog(std::make_unique<TLogWriter>(fileSystem)),
      FUndoList(std::make_unique<TStringList>()),
      FAliases(std::make_unique<TStringList>()),
      FFormParser(formParserClass(TFormParseState::Create)),
      FAnchorUnit(UpperCase(anchorUnit)),
      FAddUnits(std::move(addUnits)),
      FOptions(options),
      FFileSystem(fileSystem) {
  FFormParser->SetOnConvertValue(
      [this](const std::string& propName, const std::string& value, std::string& newValue) {
        LookupAlias(propName, value, newValue);
      });
  FLog->SetTitle(FOptions.Caption() + " log");
  FLog->SetHeaderText("Created at:");
  FLog->SetDoubleSpaced(true);
}

TComponentReplacer::~TComponentReplacer() = default;

void TComponentReplacer::AddTypePair(const std::string& oldType, const std::string& newType,
                                     const std::string& rule) {
  const int newIndex = FNewTypes->Add(newType);
  FTypeRules.push_back(rule);
  const int before = FOldTypes->Count();
  const int index = FOldTypes->Add(oldType);
  if (FOldTypes->Count() > before)
    FOldTypes->SetInteger(index, newIndex);
}

void TComponentReplacer::SetFallbackAnchors(const std::vector<std::string>& units) {
  FFallbackAnchors.clear();
  for (const std::string& unit : units)
    FFallbackAnchors.push_back(UpperCase(unit));
}

bool TComponentReplacer::FindType(const std::string& name, std::string& newType) const {
  int index = 0;
  if (!FOldTypes->Find(name, index))
    return false;
  newType = FNewTypes->Strings(FOldTypes->Integers(index));
  return true;
}

std::string TComponentReplacer::TypeRule(const std::string& oldType) const {
  int index = 0;
  if (!FOldTypes->Find(oldType, index))
    return std::string();
  return FTypeRules[static_cast<std::size_t>(FOldTypes->Integers(index))];
}

void TComponentReplacer::GetTypeReplacement(const std::string&, const std::string& newType,
                                            TTypeUse&, std::string& text) {
  text = newType;
}

void TComponentReplacer::LookupAlias(const std::string& propName, const std::string& value,
                                     std::string& newValue) {
  Assert(propName == "DatabaseName", "LookupAlias is only for DatabaseName, not " + propName);
  newValue = FAliases->Values(value);
}

bool TComponentReplacer::Restore(const std::string& undoFile, bool force) {
  TScopeExit clearUnits([this] { FUnits->Clear(); });
  FRestoreProblems.clear();
  // One run at a time: a replace or another restore working on this backup
  // folder holds its lock.
  const std::string folder = ExtractFileDir(undoFile).empty() ? "." : ExtractFileDir(undoFile);
  const std::unique_ptr<TFolderLock> lock =
      FFileSystem.FolderExists(folder) ? FFileSystem.LockFolder(folder) : nullptr;
  if (FFileSystem.FolderExists(folder) && lock == nullptr)
    throw EInOutError("Another run is working on the folder \"" + folder +
                      "\"; wait until it has finished.");
  TRestoreResult result = RestoreUndoFile(FFileSystem, undoFile, *FUnits, force);
  FRestoreProblems = std::move(result.Problems);
  return FRestoreProblems.empty();
}

void TVRXComponentReplacer::GetTypeReplacement(const std::string& oldType,
                                               const std::string& newType, TTypeUse& use,
                                               std::string& text) {
  text = newType;
  if (newType == "TVRXConnection" && oldType == "TDatabase" && use.IsDeclaredType &&
      !use.TransactionAdded) {
    text += ";" + std::string(use.LineBreak) + "    Transaction: TVRXTransaction";
    use.TransactionAdded = true;
  }
}

}  // namespace migwizard
