#include "ide/HeadlessIde.h"

#include <filesystem>

#include "rtl/FileSystem.h"
#include "rtl/FolderUtils.h"
#include "rtl/PathUtils.h"
#include "rtl/StrUtils.h"
#include "scanner/PasParser.h"

namespace migwizard {

namespace {

// The editor of one file of a module; showing it is recorded by the host.
class THeadlessEditor : public IEditor {
 public:
  THeadlessEditor(THeadlessIde& ide, std::string fileName, bool isSource)
      : FIde(ide), FFileName(std::move(fileName)), FIsSource(isSource) {}
  std::string FileName() const override { return FFileName; }
  bool IsSourceEditor() const override { return FIsSource; }
  void Show() override { FIde.NoteEditorShown(FFileName); }

 private:
  THeadlessIde& FIde;
  std::string FFileName;
  bool FIsSource;
};

// A module made of files with one editor each, owned by at most one project.
class THeadlessModule : public virtual IModule {
 public:
  THeadlessModule(std::string fileName, IProject* owner)
      : FFileName(std::move(fileName)), FOwner(owner) {}
  std::string FileName() const override { return FFileName; }
  int ModuleFileCount() const override { return static_cast<int>(FEditors.size()); }
  IEditor* ModuleFileEditor(int index) override {
    return index >= 0 && index < ModuleFileCount() ? FEditors[index].get() : nullptr;
  }
  int OwnerCount() const override { return FOwner ? 1 : 0; }
  IProject* Owner(int index) override { return index == 0 ? FOwner : nullptr; }
  void AddEditor(std::unique_ptr<IEditor> editor) { FEditors.push_back(std::move(editor)); }

 private:
  std::string FFileName;
  IProject* FOwner;
  std::vector<std::unique_ptr<IEditor>> FEditors;
};

bool IsUsesClauseStart(int code, std::string_view token) {
  return code == KeywordUses || (code == TokenIdent && SameText(token, "contains"));
}

// The form file beside a unit (same name, .dfm or .nfm, any letter case), or empty.
std::string FindFormFile(TFileSystem& fileSystem, const std::string& unitPath,
                         TFolderListings& listings) {
  for (const char* extension : {".dfm", ".nfm"}) {
    std::string candidate = Utf8Of(PathOf(unitPath).replace_extension(extension));
    std::string found = FindFileNoCase(fileSystem, candidate, &listings);
    if (!found.empty())
      return found;
  }
  return std::string();
}

// The full path of a unit named in a project file, or the name as written
// when no such file exists here.
std::string ResolveUnitPath(TFileSystem& fileSystem, const std::string& projectFolder,
                            const std::string& written, TFolderListings& listings) {
  const std::string native = NativePath(written);
  std::filesystem::path path = PathOf(native);
  if (!IsAbsolutePath(native))
    path = PathOf(projectFolder) / path;
  std::string found = FindFileNoCase(fileSystem, Utf8Of(path.lexically_normal()), &listings);
  return found.empty() ? written : found;
}

}  // namespace

std::vector<std::string> ReadProjectUnitPaths(std::string_view projectText) {
  std::vector<std::string> paths;
  TPasParser scanner(projectText);
  scanner.SetKeepQuotes(false);
  bool inClause = false;
  bool afterIn = false;
  std::string token;
  for (int code = scanner.GetNext(token); code != TokenEnd; code = scanner.GetNext(token)) {
    if (code == TokenBlank || code == TokenComment)
      continue;
    if (!inClause) {
      inClause = IsUsesClauseStart(code, token);
    } else if (code == SymbolSemicolon) {
      inClause = false;
    } else if (afterIn && code == TokenString) {
      paths.push_back(token);
    }
    afterIn = inClause && code == TokenIdent && SameText(token, "in");
  }
  return paths;
}

class THeadlessProject : public THeadlessModule, public IProject {
 public:
  THeadlessProject(THeadlessIde& ide, std::string fileName)
      : THeadlessModule(fileName, nullptr), FIde(ide) {
    AddEditor(std::make_unique<THeadlessEditor>(ide, fileName, true));
  }
  int GetModuleCount() const override { return 1 + static_cast<int>(FUnits.size()); }
  std::string GetModuleFileName(int index) const override {
    if (index == 0)
      return FileName();
    return index > 0 && index < GetModuleCount() ? FUnits[index - 1]->FileName() : std::string();
  }
  bool Save(bool) override { return !FIde.SaveFails(); }
  void AddUnit(TFileSystem& fileSystem, const std::string& path, TFolderListings& listings) {
    auto unit = std::make_unique<THeadlessModule>(path, this);
    unit->AddEditor(std::make_unique<THeadlessEditor>(FIde, path, true));
    const std::string form = FindFormFile(fileSystem, path, listings);
    if (!form.empty())
      unit->AddEditor(std::make_unique<THeadlessEditor>(FIde, form, false));
    FUnits.push_back(std::move(unit));
  }
  int UnitCount() const { return static_cast<int>(FUnits.size()); }
  IModule* Unit(int index) { return FUnits[index].get(); }

 private:
  THeadlessIde& FIde;
  std::vector<std::unique_ptr<THeadlessModule>> FUnits;
};

class THeadlessProjectGroup : public THeadlessModule, public IProjectGroup {
 public:
  THeadlessProjectGroup(THeadlessIde& ide, std::unique_ptr<THeadlessProject> project)
      : THeadlessModule("ProjectGroup1.bdsgroup", nullptr),
        FIde(ide),
        FProject(std::move(project)) {}
  IProject* ActiveProject() override { return FProject.get(); }
  bool Close() override {
    FIde.CloseProject();
    return true;
  }
  THeadlessProject& Project() { return *FProject; }

 private:
  THeadlessIde& FIde;
  std::unique_ptr<THeadlessProject> FProject;
};

THeadlessIde::THeadlessIde(TFileSystem& fileSystem) : FFileSystem(fileSystem) {}
THeadlessIde::~THeadlessIde() = default;

int THeadlessIde::ModuleCount() const {
  return FGroup ? 2 + FGroup->Project().UnitCount() : 0;
}

IModule* THeadlessIde::Module(int index) {
  if (!FGroup || index < 0 || index >= ModuleCount())
    return nullptr;
  if (index == 0)
    return FGroup.get();
  if (index == 1)
    return &FGroup->Project();
  return FGroup->Project().Unit(index - 2);
}

IProjectGroup* THeadlessIde::ProjectGroup() {
  return FGroup.get();
}

bool THeadlessIde::ReloadFile(const std::string& fileName) {
  FReloadedFiles.push_back(fileName);
  return FFileSystem.FileExists(fileName);
}

bool THeadlessIde::OpenProject(const std::string& fileName, bool) {
  CloseProject();
  if (fileName.empty() || !FFileSystem.FileExists(fileName))
    return false;
  const std::string fullName =
      Utf8Of(std::filesystem::absolute(PathOf(fileName)).lexically_normal());
  const std::string text = FFileSystem.ReadFile(fullName);
  auto project = std::make_unique<THeadlessProject>(*this, fullName);
  const std::string folder = Utf8Of(PathOf(fullName).parent_path());
  // The tree does not change while the project opens: each folder is
  // listed once for all its units and forms.
  TFolderListings listings;
  for (const std::string& written : ReadProjectUnitPaths(text)) {
    project->AddUnit(FFileSystem, ResolveUnitPath(FFileSystem, folder, written, listings),
                     listings);
  }
  FGroup = std::make_unique<THeadlessProjectGroup>(*this, std::move(project));
  return true;
}

// The closed group is kept until the next open or the host's end, since the
// close may have been asked by the group itself.
void THeadlessIde::CloseProject() {
  FClosedGroup = std::move(FGroup);
}

}  // namespace migwizard
