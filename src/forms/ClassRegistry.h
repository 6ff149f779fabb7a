// The process-wide registry of component classes that the form rewrite rules
// consult: each class under its name with the names of the properties it
// publishes, its ancestors' included. The product registers its target
// classes at start-up; afterwards the registry is only read.
//
// Class names and property names are compared without regard to case.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/StringList.h"

namespace migwizard {

// A class descriptor: the class name and its published property names.
class TClassInfo : public TObject {
 public:
  TClassInfo(std::string className, const std::vector<std::string>& properties);

  const std::string& ClassName() const { return FClassName; }
  // True when the class publishes a property of exactly this name (any case).
  bool HasProperty(std::string_view name) const;
  const TStringList& Properties() const { return FProperties; }

 private:
  std::string FClassName;
  TStringList FProperties;
};

// Registers a class under its name; registering a name again has no effect.
void RegisterClass(std::unique_ptr<TClassInfo> info);
// The class registered under `name`, or nullptr.
const TClassInfo* GetClass(std::string_view name);
// Removes a class from the registry (tests, unloading); unknown names are ignored.
void UnRegisterClass(std::string_view name);

}  // namespace migwizard
