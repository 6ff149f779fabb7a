#include "HostModules.h"

namespace migwizard {

namespace {

class TEditorView : public IEditor {
 public:
  TEditorView(THostModules& modules, IEditor& editor) : FModules(modules), FEditor(editor) {}
  std::string FileName() const override { return FEditor.FileName(); }
  bool IsSourceEditor() const override { return FEditor.IsSourceEditor(); }
  void Show() override {
    FEditor.Show();
    FModules.Events().EditorShown(FEditor.FileName());
  }

 private:
  THostModules& FModules;
  IEditor& FEditor;
};

class TModuleView : public virtual IModule {
 public:
  TModuleView(THostModules& modules, IModule& module) : FModules(modules), FModule(module) {}
  std::string FileName() const override { return FModule.FileName(); }
  int ModuleFileCount() const override { return FModule.ModuleFileCount(); }
  IEditor* ModuleFileEditor(int index) override;
  int OwnerCount() const override { return FModule.OwnerCount(); }
  IProject* Owner(int index) override { return FModules.WrapProject(FModule.Owner(index)); }

 protected:
  THostModules& FModules;

 private:
  IModule& FModule;
  std::map<const IEditor*, std::unique_ptr<TEditorView>> FEditors;
};

IEditor* TModuleView::ModuleFileEditor(int index) {
  IEditor* editor = FModule.ModuleFileEditor(index);
  if (editor == nullptr)
    return nullptr;
  std::unique_ptr<TEditorView>& view = FEditors[editor];
  if (!view)
    view = std::make_unique<TEditorView>(FModules, *editor);
  return view.get();
}

class TProjectView : public TModuleView, public IProject {
 public:
  TProjectView(THostModules& modules, IProject& project)
      : TModuleView(modules, project), FProject(project) {}
  int GetModuleCount() const override { return FProject.GetModuleCount(); }
  std::string GetModuleFileName(int index) const override {
    return FProject.GetModuleFileName(index);
  }
  bool Save(bool forceSave) override { return FProject.Save(forceSave); }

 private:
  IProject& FProject;
};

// Closing goes through the host, which closes the model's group and empties
// the window.
class TGroupView : public TModuleView, public IProjectGroup {
 public:
  TGroupView(THostModules& modules, IProjectGroup& group)
      : TModuleView(modules, group), FGroup(group) {}
  IProject* ActiveProject() override { return FModules.WrapProject(FGroup.ActiveProject()); }
  bool Close() override { return FModules.Events().CloseProjectGroup(); }

 private:
  IProjectGroup& FGroup;
};

std::unique_ptr<IModule> MakeView(THostModules& modules, IModule& module) {
  if (auto* group = dynamic_cast<IProjectGroup*>(&module))
    return std::make_unique<TGroupView>(modules, *group);
  if (auto* project = dynamic_cast<IProject*>(&module))
    return std::make_unique<TProjectView>(modules, *project);
  return std::make_unique<TModuleView>(modules, module);
}

}  // namespace

THostModules::~THostModules() = default;

IModule* THostModules::Wrap(IModule* module) {
  if (module == nullptr)
    return nullptr;
  std::unique_ptr<IModule>& view = FViews[module];
  if (!view)
    view = MakeView(*this, *module);
  return view.get();
}

IProject* THostModules::WrapProject(IProject* project) {
  return dynamic_cast<IProject*>(Wrap(project));
}

IProjectGroup* THostModules::WrapGroup(IProjectGroup* group) {
  return dynamic_cast<IProjectGroup*>(Wrap(group));
}

void THostModules::Retire() {
  FRetired = std::move(FViews);
  FViews.clear();
}

}  // namespace migwizard
