#include "report/JsonStream.h"

#include <utility>

namespace migwizard {

namespace {

using nlohmann::json;

constexpr unsigned IndentStep = 2;

// What nlohmann's serializer prints, into the file.
class TFileAdapter : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  explicit TFileAdapter(TAtomicFileStream& file) : FFile(file) {}
  void write_character(char c) override { FFile.Write(c); }
  void write_characters(const char* s, std::size_t length) override {
    FFile.Write(std::string_view(s, length));
  }

 private:
  TAtomicFileStream& FFile;
};

}  // namespace

TJsonStream::TJsonStream(TAtomicFileStream& file)
    : FFile(file),
      FSerializer(std::make_shared<TFileAdapter>(file), ' ', json::error_handler_t::replace) {}

void TJsonStream::Value(const json& value, unsigned depth) {
  FSerializer.dump(value, true, false, IndentStep, depth * IndentStep);
}

void TJsonStream::Indent(unsigned depth) {
  for (unsigned i = 0; i < depth * IndentStep; ++i)
    FFile.Write(' ');
}

void TJsonList::Add(const json& element) {
  FOut.Raw(FEmpty ? "[\n" : ",\n");
  FEmpty = false;
  FOut.Indent(FDepth + 1);
  FOut.Value(element, FDepth + 1);
}

void TJsonList::Close() {
  if (FEmpty) {
    FOut.Raw("[]");
    return;
  }
  FOut.Raw("\n");
  FOut.Indent(FDepth);
  FOut.Raw("]");
}

TJsonMember Value(json value) {
  return [value = std::move(value)](TJsonStream& out, unsigned depth) { out.Value(value, depth); };
}

TJsonMember List(std::function<void(TJsonList& list)> fill) {
  return [fill = std::move(fill)](TJsonStream& out, unsigned depth) {
    TJsonList list(out, depth);
    fill(list);
    list.Close();
  };
}

void WriteJsonDocument(TAtomicFileStream& file, const std::map<std::string, TJsonMember>& members) {
  TJsonStream out(file);
  if (members.empty())
    return out.Raw("{}\n");
  out.Raw("{\n");
  for (auto member = members.begin(); member != members.end(); ++member) {
    if (member != members.begin())
      out.Raw(",\n");
    out.Indent(1);
    out.Value(member->first, 1);
    out.Raw(": ");
    member->second(out, 1);
  }
  out.Raw("\n}\n");
}

}  // namespace migwizard
