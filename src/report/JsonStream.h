// A JSON document written to a file as it is serialised, never whole in
// memory, byte for byte as nlohmann's dump(2, ' ', false,
// error_handler_t::replace) prints the document made whole: two spaces per
// level, an empty list as [] and an empty object as {}, bytes that are not
// UTF-8 replaced (nlohmann's serializer itself escapes every string and
// prints every value). An object's members are given in the order of their
// keys, as nlohmann's json object holds them; a key out of that order throws.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "rtl/AtomicFileStream.h"

namespace migwizard {

class TJsonList;
class TJsonObject;

class TJsonStream {
 public:
  explicit TJsonStream(TAtomicFileStream& file);

  // The document's object; Close it, then End the document.
  TJsonObject Document();
  // The line break that ends the document.
  void End();

 private:
  friend class TJsonList;
  friend class TJsonObject;

  // `value` as dump prints it `depth` levels deep (its first line unindented).
  void Value(const nlohmann::json& value, unsigned depth);
  void String(std::string_view text);
  void Number(long long number);
  void Raw(std::string_view text) { FFile.Write(text); }
  void Indent(unsigned depth);

  TAtomicFileStream& FFile;
  nlohmann::detail::serializer<nlohmann::json> FSerializer;
  nlohmann::json FString = nlohmann::json::string_t();
  nlohmann::json FNumber = 0;
};

// A list `depth` levels deep, written an element at a time. Close ends it.
class TJsonList {
 public:
  TJsonList(TJsonStream& out, unsigned depth) : FOut(out), FDepth(depth) {}

  void Add(std::string_view text);
  TJsonObject AddObject();
  void Close();

 private:
  void Next();

  TJsonStream& FOut;
  unsigned FDepth;
  bool FEmpty = true;
};

// An object `depth` levels deep, written a member at a time, in the order
// of the keys. Close ends it.
class TJsonObject {
 public:
  TJsonObject(TJsonStream& out, unsigned depth) : FOut(out), FDepth(depth) {}

  TJsonObject& Text(std::string_view key, std::string_view text);
  // null for an empty text.
  TJsonObject& TextOrNull(std::string_view key, std::string_view text);
  TJsonObject& Number(std::string_view key, long long number);
  TJsonObject& Bool(std::string_view key, bool value);
  TJsonObject& Null(std::string_view key);
  TJsonObject& Value(std::string_view key, const nlohmann::json& value);
  TJsonList List(std::string_view key);
  void Close();

 private:
  void Next(std::string_view key);

  TJsonStream& FOut;
  unsigned FDepth;
  std::string FLastKey;
  bool FEmpty = true;
};

}  // namespace migwizard
