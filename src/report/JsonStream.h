// A JSON document written to a file as it is serialised, never whole in
// memory, byte for byte as nlohmann's dump(2, ' ', false,
// error_handler_t::replace) prints it: two spaces per level, members in the
// order of the keys (as nlohmann's json object holds them), an empty list as
// [], and bytes that are not UTF-8 replaced. A list that grows with the
// input is written one element at a time; each element is a small json value
// made and dropped as it goes.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rtl/AtomicFileStream.h"

namespace migwizard {

class TJsonStream {
 public:
  explicit TJsonStream(TAtomicFileStream& file);

  // `value` as dump prints it `depth` levels deep (its first line unindented).
  void Value(const nlohmann::json& value, unsigned depth);
  void Raw(std::string_view text) { FFile.Write(text); }
  // Spaces for `depth` levels.
  void Indent(unsigned depth);

 private:
  TAtomicFileStream& FFile;
  nlohmann::detail::serializer<nlohmann::json> FSerializer;
};

// A list `depth` levels deep, written an element at a time.
class TJsonList {
 public:
  TJsonList(TJsonStream& out, unsigned depth) : FOut(out), FDepth(depth) {}
  void Add(const nlohmann::json& element);
  // Ends the list: "[]" when nothing was added.
  void Close();

 private:
  TJsonStream& FOut;
  unsigned FDepth;
  bool FEmpty = true;
};

// Writes one member's value `depth` levels deep.
using TJsonMember = std::function<void(TJsonStream& out, unsigned depth)>;

// A member whose value is made whole.
TJsonMember Value(nlohmann::json value);
// A list member whose elements `fill` adds.
TJsonMember List(std::function<void(TJsonList& list)> fill);

// A list member of `toJson` of each item.
template <typename TItem, typename TToJson>
TJsonMember ListOf(const std::vector<TItem>& items, TToJson toJson) {
  return List([&items, toJson](TJsonList& list) {
    for (const TItem& item : items)
      list.Add(toJson(item));
  });
}

// The document: an object of `members`, then a line break.
void WriteJsonDocument(TAtomicFileStream& file, const std::map<std::string, TJsonMember>& members);

}  // namespace migwizard
