// A registry of component classes that the form rewrite rules consult: each
// class under its name with the names of the properties it publishes, its
// ancestors' included. A set of rules fills one with its target classes
// before a run; while a run converts, it is only read, from any thread.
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

class TClassRegistry {
 public:
  // Registers a class under its name; registering a name again has no effect.
  void Add(std::unique_ptr<TClassInfo> info);
  // The class registered under `name`, or nullptr.
  const TClassInfo* Find(std::string_view name) const;
  // Takes a class out; unknown names are ignored.
  void Remove(std::string_view name);

 private:
  // Sorted class names owning their descriptors.
  TStringList FClasses{true};
};

}  // namespace migwizard
