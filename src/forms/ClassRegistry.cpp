#include "forms/ClassRegistry.h"

#include <mutex>

namespace migwizard {

namespace {

// The registry: a sorted list of class names owning their descriptors.
struct TRegistry {
  std::mutex Lock;
  TStringList Classes{true};
};

TRegistry& Registry() {
  static TRegistry registry;
  return registry;
}

}  // namespace

TClassInfo::TClassInfo(std::string className, const std::vector<std::string>& properties)
    : FClassName(std::move(className)), FProperties(true) {
  for (const auto& name : properties)
    FProperties.Add(name);
}

bool TClassInfo::HasProperty(std::string_view name) const {
  return FProperties.IndexOf(name) >= 0;
}

void RegisterClass(std::unique_ptr<TClassInfo> info) {
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  std::string name = info->ClassName();
  registry.Classes.AddObject(std::move(name), std::move(info));
}

const TClassInfo* GetClass(std::string_view name) {
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  int index = -1;
  if (!registry.Classes.Find(name, index))
    return nullptr;
  return static_cast<const TClassInfo*>(registry.Classes.Objects(index));
}

void UnRegisterClass(std::string_view name) {
  TRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.Lock);
  int index = -1;
  if (registry.Classes.Find(name, index))
    registry.Classes.Delete(index);
}

}  // namespace migwizard
