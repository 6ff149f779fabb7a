// Test helpers for replace runs: a BDE replacer without the product, the
// target classes its form rules consult, and one file's
// conversion taken into a run as a job takes it.
//
// Header-only: the helpers need the engine, which the shared test library
// does not link.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/FormConversion.h"
#include "engine/ReplaceRun.h"
#include "forms/FormClassRules.h"
#include "forms/VRXFormParser.h"
#include "rtl/FileSystem.h"
#include "rtl/ScopeExit.h"
#include "testing/TempFolderFileSystem.h"
#include "units/UnitRewriter.h"

namespace migwizard::testkit {

// Class rules with the BDE target classes and the properties the fixtures
// use, and no rule file's property rules.
inline std::shared_ptr<const TFormClassRules> FixtureClassRules() {
  static const std::shared_ptr<const TFormClassRules> rules = [] {
    const std::vector<std::string> dataset = {
        "Name",         "Tag",         "Active",        "Filter",         "Filtered",
        "Connection",   "Transaction", "Params",        "MasterSource",   "MasterFields",
        "DetailFields", "ReadOnly",    "CachedUpdates", "AutoCommit",     "UpdateObject",
        "Options",      "BeforeOpen",  "AfterOpen",     "IndexFieldNames"};
    auto with = [&dataset](std::vector<std::string> more) {
      more.insert(more.begin(), dataset.begin(), dataset.end());
      return more;
    };
    const std::pair<std::string, std::vector<std::string>> classes[] = {
        {"TVRXConnection",
         {"Name", "Tag", "Connected", "Database", "Username", "Password", "Server", "Port",
          "LoginPrompt", "Options", "Params", "AutoCommit"}},
        {"TVRXQuery", with({"SQL"})},
        {"TVRXTable", with({"TableName"})},
        {"TVRXStoredProc", with({"StoredProcName"})},
        {"TVRXUpdateSQL", {"Name", "Tag", "DataSet", "InsertSQL", "DeleteSQL", "ModifySQL"}},
    };
    auto made = std::make_shared<TFormClassRules>();
    for (const auto& [name, properties] : classes)
      made->Targets.Add(std::make_unique<TClassInfo>(name, properties));
    return made;
  }();
  return rules;
}

// A replacer of the BDE direction, built as the product builds it, with the
// fixture's target classes.
inline std::unique_ptr<TComponentReplacer> MakeBdeReplacer(TFileSystem& fileSystem) {
  auto replacer = std::make_unique<TComponentReplacer>(
      TVRXFormParser::Create, "DBTables", ", DBAccess, VRX, MemDS, VRXError", fileSystem);
  replacer->SetClassRules(FixtureClassRules());
  replacer->SetTransactionField("TDatabase", "TVRXConnection", "TVRXTransaction");
  const std::pair<const char*, const char*> pairs[] = {
      {"TDatabase", "TVRXConnection"},     {"TQuery", "TVRXQuery"},
      {"TwwQuery", "TVRXQuery"},           {"TTable", "TVRXTable"},
      {"TwwTable", "TVRXTable"},           {"TStoredProc", "TVRXStoredProc"},
      {"TwwStoredProc", "TVRXStoredProc"}, {"TUpdateSQL", "TVRXUpdateSQL"},
      {"EDBEngineError", "EVRXError"},     {"TBatchMove", "TQKBatchMove"}};
  for (const auto& [oldType, newType] : pairs)
    replacer->AddTypePair(oldType, newType);
  return replacer;
}

// Takes an outcome into `run`, also when the conversion threw; a changed
// file's output is written to `outputPath`, also what an error cut short.
template <typename TConvert>
void ConvertIntoRun(TReplaceRun& run, TFileSystem& fileSystem, const std::string& outputPath,
                    TConvert convert) {
  TFileOutcome outcome;
  TScopeExit take([&] { run.Take(outcome); });
  try {
    convert(outcome);
  } catch (...) {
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

// One unit or form converted and taken into `run` at once.
inline void ProcessUnitText(const TComponentReplacer& replacer, TReplaceRun& run,
                            std::string_view text, const std::string& sourcePath,
                            const TEncoding& enc, const std::string& outputPath,
                            const TConversionChoices& choices = {}) {
  ConvertIntoRun(run, replacer.FileSystem(), outputPath, [&](TFileOutcome& outcome) {
    ConvertUnitText(replacer, text, sourcePath, enc, outcome, choices);
  });
}

inline void ProcessFormText(const TComponentReplacer& replacer, TReplaceRun& run, std::string text,
                            const std::string& outputPath, const TEncoding& enc, bool isBinary,
                            const TRCData& rcData) {
  const std::unique_ptr<TFormParser> parser = replacer.NewFormParser(&run.Aliases);
  ConvertIntoRun(run, replacer.FileSystem(), outputPath, [&](TFileOutcome& outcome) {
    ConvertFormText(replacer, std::move(text), outputPath, enc, isBinary, rcData, *parser, outcome);
  });
}

}  // namespace migwizard::testkit
