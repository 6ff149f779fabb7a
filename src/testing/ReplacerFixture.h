// Test helpers for whole replace jobs: a BDE replacer without the product's
// start-up, the target classes its form rules consult, a project source
// that stands for an open project, and a disk whose temporary folder lies
// inside the test's folder, so that a test sees what a job left there.
//
// Header-only: the helpers need the engine, which the shared test library
// does not link.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ComponentReplacer.h"
#include "engine/ProjectSource.h"
#include "forms/ClassRegistry.h"
#include "forms/VRXFormParser.h"
#include "rtl/FileSystem.h"
#include "testing/TempFolderFileSystem.h"

namespace migwizard::testkit {

// An open project: its file and module paths (entry 0 the project file).
// Registered as the process's project source while it lives.
class TFakeProjectSource : public TProjectSource {
 public:
  TFakeProjectSource(std::string projectFile, std::vector<std::string> modules)
      : FProjectFile(std::move(projectFile)), FModules(std::move(modules)) {
    SetProjectSource(this);
  }
  ~TFakeProjectSource() override {
    if (ProjectSource() == this)
      SetProjectSource(nullptr);
  }
  TFakeProjectSource(const TFakeProjectSource&) = delete;
  TFakeProjectSource& operator=(const TFakeProjectSource&) = delete;

  std::string ProjectFileName() override { return FProjectFile; }
  int ModuleCount() override { return static_cast<int>(FModules.size()); }
  std::string ModuleFileName(int index) override { return FModules.at(index); }

 private:
  std::string FProjectFile;
  std::vector<std::string> FModules;
};

// Registers the BDE target classes with the properties the fixtures use,
// replacing any registration of the same names while it lives and putting
// the earlier ones back afterwards.
class TScopedTargetClasses {
 public:
  TScopedTargetClasses() {
    for (const auto& [name, properties] : Classes()) {
      if (const TClassInfo* earlier = GetClass(name))
        FEarlier.push_back({earlier->ClassName(), PropertyNames(*earlier)});
      UnRegisterClass(name);
      RegisterClass(std::make_unique<TClassInfo>(name, properties));
    }
  }
  ~TScopedTargetClasses() {
    for (const auto& entry : Classes())
      UnRegisterClass(entry.first);
    for (const auto& [name, properties] : FEarlier)
      RegisterClass(std::make_unique<TClassInfo>(name, properties));
  }
  TScopedTargetClasses(const TScopedTargetClasses&) = delete;
  TScopedTargetClasses& operator=(const TScopedTargetClasses&) = delete;

 private:
  using TClassList = std::vector<std::pair<std::string, std::vector<std::string>>>;

  static std::vector<std::string> PropertyNames(const TClassInfo& info) {
    std::vector<std::string> names;
    for (int i = 0; i < info.Properties().Count(); ++i)
      names.push_back(info.Properties()[i]);
    return names;
  }

  static const TClassList& Classes() {
    static const TClassList classes = [] {
      const std::vector<std::string> dataset = {
          "Name",         "Tag",         "Active",        "Filter",         "Filtered",
          "Connection",   "Transaction", "Params",        "MasterSource",   "MasterFields",
          "DetailFields", "ReadOnly",    "CachedUpdates", "AutoCommit",     "UpdateObject",
          "Options",      "BeforeOpen",  "AfterOpen",     "IndexFieldNames"};
      auto with = [&dataset](std::vector<std::string> more) {
        more.insert(more.begin(), dataset.begin(), dataset.end());
        return more;
      };
      return TClassList{
          {"TVRXConnection",
           {"Name", "Tag", "Connected", "Database", "Username", "Password", "Server", "Port",
            "LoginPrompt", "Options", "Params", "AutoCommit"}},
          {"TVRXQuery", with({"SQL"})},
          {"TVRXTable", with({"TableName"})},
          {"TVRXStoredProc", with({"StoredProcName"})},
          {"TVRXUpdateSQL", {"Name", "Tag", "DataSet", "InsertSQL", "DeleteSQL", "ModifySQL"}},
      };
    }();
    return classes;
  }

  TClassList FEarlier;
};

// A replacer of the BDE direction, built as the product builds it.
inline std::unique_ptr<TComponentReplacer> MakeBdeReplacer(TReplaceOptions& options,
                                                           TFileSystem& fileSystem) {
  auto replacer = std::make_unique<TComponentReplacer>(
      TVRXFormParser::Create, "DBTables", ", DBAccess, VRX, MemDS, VRXError", options, fileSystem);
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

}  // namespace migwizard::testkit
