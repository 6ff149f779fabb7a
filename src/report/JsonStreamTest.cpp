#include "report/JsonStream.h"

#include <gtest/gtest.h>

#include "testing/TempDir.h"

namespace migwizard {
namespace {

using nlohmann::json;
using testkit::ReadFileBytes;
using testkit::TTempDir;

// Values as a report holds them when the tree has odd names: bytes that are
// not UTF-8 (a legacy code page, a cut sequence), quotes, backslashes and
// control characters, nulls, empty lists and objects, nesting.
std::vector<json> OddElements() {
  return {
      json("Forms/\xC4nderung.dfm"),
      json("\xC3\x28 \xE2\x82 cut\xF0"),
      json("quote \" backslash \\ tab \t line\r\n bell \x07 nul-free \x1F"),
      json("\xC3\xA9t\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80"),
      json(nullptr),
      json::array(),
      json::object(),
      json{{"name", "Query\xFF"},
           {"line", -3},
           {"units", json::array({"DB", "ZyntraDB"})},
           {"properties", json::array({json{{"value", nullptr}}, json::array()})}},
      json(1.5),
      json(false),
  };
}

TEST(JsonStream, WritesWhatDumpPrintsOfTheWholeDocument) {
  const std::vector<json> elements = OddElements();
  const std::map<std::string, TJsonMember> members = {
      {"files", ListOf(elements, [](const json& element) { return element; })},
      {"filesChanged", Value(7)},
      {"empty", List([](TJsonList&) {})},
      {"Zeta", Value(json{{"b", "\xFE"}, {"a", json::array()}})},
      {"error", Value(nullptr)},
  };
  json whole = json::object();
  whole["files"] = elements;
  whole["filesChanged"] = 7;
  whole["empty"] = json::array();
  whole["Zeta"] = json{{"b", "\xFE"}, {"a", json::array()}};
  whole["error"] = nullptr;

  TTempDir dir;
  TAtomicFileStream file(DefaultFileSystem(), dir / "r.json");
  WriteJsonDocument(file, members);
  file.Commit();
  EXPECT_EQ(ReadFileBytes(dir / "r.json"),
            whole.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

}  // namespace
}  // namespace migwizard
