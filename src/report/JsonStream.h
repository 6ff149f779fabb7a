// A JSON document written to a file as it is serialised, never whole in
// memory, byte for byte as nlohmann's dump(2, ' ', false,
// error_handler_t::replace) prints the document made whole: two spaces per
// level, an empty list as [] and an empty object as {}, bytes that are not
// UTF-8 replaced (nlohmann's serializer itself escapes every string and
// prints every value). An object's members are given in the order of their
// keys, as nlohmann's json object holds them; a key out of that order throws.
// A list's elements may also be written apart, into a spool as the run goes
// (TJsonListPart), and copied into the list at the end (TJsonList::AddParts).
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "rtl/AtomicFileStream.h"

namespace migwizard {

class TJsonList;
class TJsonObject;

// Where a stream's bytes go: a document's file, a text.
class TJsonOutput {
 public:
  virtual ~TJsonOutput() = default;
  virtual void Write(std::string_view bytes) = 0;
};

class TJsonStream {
 public:
  // `output` is borrowed; the bytes reach it in blocks, and all of them once
  // Flush or End is called.
  explicit TJsonStream(TJsonOutput& output);
  explicit TJsonStream(TAtomicFileStream& file);
  ~TJsonStream();
  TJsonStream(const TJsonStream&) = delete;
  TJsonStream& operator=(const TJsonStream&) = delete;

  // The document's object; Close it, then End the document.
  TJsonObject Document();
  // The line break that ends the document, then Flush.
  void End();
  // Hands what is written so far to the output.
  void Flush();

 private:
  friend class TJsonList;
  friend class TJsonListPart;
  friend class TJsonObject;
  class TSerializerOutput;

  // `value` as dump prints it `depth` levels deep (its first line unindented).
  void Value(const nlohmann::json& value, unsigned depth);
  void String(std::string_view text);
  void Number(long long number);
  void Raw(std::string_view text) {
    FBuffer.append(text);
    if (FBuffer.size() >= BlockSize)
      Flush();
  }
  void Raw(char byte) {
    FBuffer.push_back(byte);
    if (FBuffer.size() >= BlockSize)
      Flush();
  }
  void Indent(unsigned depth);

  static constexpr std::size_t BlockSize = std::size_t{64} * 1024;

  // The output a file was given as (the stream's own adapter), or none.
  std::unique_ptr<TJsonOutput> FFileOutput;
  TJsonOutput& FOutput;
  std::string FBuffer;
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
  // Elements written apart by TJsonListPart at this list's depth, in pieces
  // as they come (a piece may end anywhere).
  void AddParts(std::string_view piece);
  void Close();

 private:
  void Next();

  TJsonStream& FOut;
  unsigned FDepth;
  bool FEmpty = true;
};

// Elements of a list `depth` levels deep written apart from it, each after
// the comma and line break that go before an element, so that parts written
// one after another join as the elements of one list (TJsonList::AddParts).
class TJsonListPart {
 public:
  TJsonListPart(TJsonStream& out, unsigned depth) : FOut(out), FDepth(depth) {}

  TJsonObject AddObject();

 private:
  TJsonStream& FOut;
  unsigned FDepth;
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
