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
      FFormParserClass(formParserClass),
      FAnchorUnit(UpperCase(anchorUnit)),
      FAddUnits(std::move(addUnits)),
      FOptions(options),
      FFileSystem(fileSystem),
      FRun(std::make_unique<TReplaceRun>(fileSystem)) {
  FFormParser = NewFormParser();
  FRun->Log.SetTitle(FOptions.Caption() + " log");
  FRun->Log.SetHeaderText("Created at:");
  FRun->Log.SetDoubleSpaced(true);
}

TComponentReplacer::~TComponentReplacer() = default;

std::unique_ptr<TFormParser> TComponentReplacer::NewFormParser() const {
  std::unique_ptr<TFormParser> parser = FFormParserClass(TFormParseState::Create);
  parser->SetOnConvertValue(
      [this](const std::string& propName, const std::string& value, std::string& newValue) {
        LookupAlias(propName, value, newValue);
      });
  return parser;
}

namespace {

// Takes an outcome into the run, also when the conversion threw; a changed
// file's output is written to `outputPath`, also what an error cut short.
template <typename TConvert>
void ConvertIntoRun(TReplaceRun& run, TFileSystem& fileSystem, const std::string& outputPath,
                    TConvert convert) {
  TFileOutcome outcome;
  TScopeExit take([&] { run.Take(outcome); });
  try {
    convert(outcome);
  } catch (...) {
    // What was converted before the error is written all the same; the
    // error is the one to report.
    try {
      if (outcome.Changed)
        fileSystem.WriteFile(outputPath, outcome.Output);
    } catch (const std::exception&) {
    }
    throw;
  }
  if (outcome.Changed)
    fileSystem.WriteFile(outputPath, outcome.Output);
}

}  // namespace

void TComponentReplacer::ProcessUnitText(std::string_view text, const std::string& sourcePath,
                                         const TEncoding& enc, const std::string& outputPath) {
  ConvertIntoRun(*FRun, FileSystem(), outputPath,
                 [&](TFileOutcome& outcome) { ConvertUnitText(text, sourcePath, enc, outcome); });
}

void TComponentReplacer::ProcessFormText(std::string text, const std::string& outputPath,
                                         const TEncoding& enc, bool isBinary,
                                         const TRCData& rcData) {
  ConvertIntoRun(*FRun, FileSystem(), outputPath, [&](TFileOutcome& outcome) {
    ConvertFormText(std::move(text), outputPath, enc, isBinary, rcData, *FFormParser, outcome);
  });
}

namespace {

// A type name's bit in the type filter's entry for its length: its last
// letter, folded as CompareText folds it, so that names it takes as equal
// share a bit.
std::uint32_t TypeFilterBit(std::string_view name) {
  return name.empty() ? 1u : 1u << (static_cast<unsigned char>(UpCaseChar(name.back())) % 32);
}

}  // namespace

void TComponentReplacer::AddTypePair(const std::string& oldType, const std::string& newType,
                                     const std::string& rule) {
  FTypeFilter[oldType.size() % FTypeFilter.size()] |= TypeFilterBit(oldType);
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
  if ((FTypeFilter[name.size() % FTypeFilter.size()] & TypeFilterBit(name)) == 0)
    return false;
  int index = 0;
  if (!FOldTypes->Find(name, index))
    return false;
  newType = FNewTypes->Strings(FOldTypes->Integers(index));
  return true;
}

std::vector<std::string> TComponentReplacer::OldTypeNames() const {
  std::vector<std::string> names;
  for (int i = 0; i < FOldTypes->Count(); ++i)
    names.push_back(FOldTypes->Strings(i));
  return names;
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

void TComponentReplacer::LookupAlias(const std::string& propName, const std::string& value,
                                     std::string& newValue) const {
  Assert(propName == "DatabaseName", "LookupAlias is only for DatabaseName, not " + propName);
  newValue = FRun->Aliases.Values(value);
}

bool TComponentReplacer::Restore(const std::string& undoFile, bool force, bool noRecord) {
  TScopeExit clearUnits([this] { FRun->Units.Clear(); });
  FRun->RestoreProblems.clear();
  TRestoreResult result = RestoreUndoFile(FFileSystem, undoFile, FRun->Units, force, noRecord);
  FRun->RestoreProblems = std::move(result.Problems);
  FRun->RestoredCount = result.Restored;
  return FRun->RestoreProblems.empty();
}

}  // namespace migwizard
