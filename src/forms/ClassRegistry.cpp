#include "forms/ClassRegistry.h"

namespace migwizard {

TClassInfo::TClassInfo(std::string className, const std::vector<std::string>& properties)
    : FClassName(std::move(className)), FProperties(true) {
  for (const auto& name : properties)
    FProperties.Add(name);
}

bool TClassInfo::HasProperty(std::string_view name) const {
  return FProperties.IndexOf(name) >= 0;
}

void TClassRegistry::Add(std::unique_ptr<TClassInfo> info) {
  std::string name = info->ClassName();
  FClasses.AddObject(std::move(name), std::move(info));
}

const TClassInfo* TClassRegistry::Find(std::string_view name) const {
  int index = -1;
  if (!FClasses.Find(name, index))
    return nullptr;
  return static_cast<const TClassInfo*>(FClasses.Objects(index));
}

void TClassRegistry::Remove(std::string_view name) {
  int index = -1;
  if (FClasses.Find(name, index))
    FClasses.Delete(index);
}

}  // namespace migwizard
