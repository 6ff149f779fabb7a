#include "report/JsonStream.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "rtl/JsonText.h"

namespace migwizard {

namespace {

using nlohmann::json;

constexpr unsigned IndentStep = 2;

// A report's file as a stream's output.
class TFileOutput : public TJsonOutput {
 public:
  explicit TFileOutput(TAtomicFileStream& file) : FFile(file) {}
  void Write(std::string_view bytes) override { FFile.Write(bytes); }

 private:
  TAtomicFileStream& FFile;
};

}  // namespace

// What nlohmann's serializer prints, into the stream's buffer.
class TJsonStream::TSerializerOutput : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  explicit TSerializerOutput(TJsonStream& out) : FOut(out) {}
  void write_character(char c) override { FOut.Raw(c); }
  void write_characters(const char* s, std::size_t length) override {
    FOut.Raw(std::string_view(s, length));
  }

 private:
  TJsonStream& FOut;
};

TJsonStream::TJsonStream(TJsonOutput& output)
    : FOutput(output),
      FSerializer(std::make_shared<TSerializerOutput>(*this), ' ', json::error_handler_t::replace) {
  FBuffer.reserve(BlockSize);
}

TJsonStream::TJsonStream(TAtomicFileStream& file)
    : FFileOutput(std::make_unique<TFileOutput>(file)),
      FOutput(*FFileOutput),
      FSerializer(std::make_shared<TSerializerOutput>(*this), ' ', json::error_handler_t::replace) {
  FBuffer.reserve(BlockSize);
}

TJsonStream::~TJsonStream() = default;

TJsonObject TJsonStream::Document() {
  return TJsonObject(*this, 0);
}

void TJsonStream::End() {
  Raw("\n");
  Flush();
}

void TJsonStream::Flush() {
  if (FBuffer.empty())
    return;
  FOutput.Write(FBuffer);
  FBuffer.clear();
}

void TJsonStream::Value(const json& value, unsigned depth) {
  FSerializer.dump(value, true, false, IndentStep, depth * IndentStep);
}

// A text most often needs no escape and goes as it is; any other through one
// string value kept for it, so that no json is made per text.
void TJsonStream::String(std::string_view text) {
  if (IsPlainJsonText(text)) {
    Raw('"');
    Raw(text);
    Raw('"');
    return;
  }
  FString.get_ref<json::string_t&>().assign(text);
  Value(FString, 0);
}

void TJsonStream::Number(long long number) {
  FNumber = number;
  Value(FNumber, 0);
}

void TJsonStream::Indent(unsigned depth) {
  static const std::string spaces(64, ' ');
  for (unsigned left = depth * IndentStep; left > 0;) {
    const unsigned part = std::min<unsigned>(left, spaces.size());
    Raw(std::string_view(spaces).substr(0, part));
    left -= part;
  }
}

void TJsonList::Next() {
  FOut.Raw(FEmpty ? "[\n" : ",\n");
  FEmpty = false;
  FOut.Indent(FDepth + 1);
}

void TJsonList::Add(std::string_view text) {
  Next();
  FOut.String(text);
}

TJsonObject TJsonList::AddObject() {
  Next();
  return TJsonObject(FOut, FDepth + 1);
}

// A part begins with the comma before its first element: the list's first
// element opens the list there instead.
void TJsonList::AddParts(std::string_view piece) {
  if (piece.empty())
    return;
  if (FEmpty) {
    FOut.Raw("[");
    piece.remove_prefix(1);
    FEmpty = false;
  }
  FOut.Raw(piece);
}

void TJsonList::Close() {
  if (FEmpty)
    return FOut.Raw("[]");
  FOut.Raw("\n");
  FOut.Indent(FDepth);
  FOut.Raw("]");
}

TJsonObject TJsonListPart::AddObject() {
  FOut.Raw(",\n");
  FOut.Indent(FDepth + 1);
  return TJsonObject(FOut, FDepth + 1);
}

void TJsonObject::Next(std::string_view key) {
  if (!FEmpty && key <= FLastKey)
    throw std::logic_error("JSON member \"" + std::string(key) + "\" out of key order");
  FLastKey = key;
  FOut.Raw(FEmpty ? "{\n" : ",\n");
  FEmpty = false;
  FOut.Indent(FDepth + 1);
  FOut.String(key);
  FOut.Raw(": ");
}

TJsonObject& TJsonObject::Text(std::string_view key, std::string_view text) {
  Next(key);
  FOut.String(text);
  return *this;
}

TJsonObject& TJsonObject::TextOrNull(std::string_view key, std::string_view text) {
  return text.empty() ? Null(key) : Text(key, text);
}

TJsonObject& TJsonObject::Number(std::string_view key, long long number) {
  Next(key);
  FOut.Number(number);
  return *this;
}

TJsonObject& TJsonObject::Bool(std::string_view key, bool value) {
  Next(key);
  FOut.Raw(value ? "true" : "false");
  return *this;
}

TJsonObject& TJsonObject::Null(std::string_view key) {
  Next(key);
  FOut.Raw("null");
  return *this;
}

TJsonObject& TJsonObject::Value(std::string_view key, const json& value) {
  Next(key);
  FOut.Value(value, FDepth + 1);
  return *this;
}

TJsonList TJsonObject::List(std::string_view key) {
  Next(key);
  return TJsonList(FOut, FDepth + 1);
}

void TJsonObject::Close() {
  if (FEmpty)
    return FOut.Raw("{}");
  FOut.Raw("\n");
  FOut.Indent(FDepth);
  FOut.Raw("}");
}

}  // namespace migwizard
