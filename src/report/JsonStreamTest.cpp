#include "report/JsonStream.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/TempDir.h"

namespace migwizard {
namespace {

using nlohmann::json;
using testkit::ReadFileBytes;
using testkit::TTempDir;

// Texts as a report holds them when the tree has odd names: bytes that are
// not UTF-8 (a legacy code page, a cut sequence), quotes, backslashes and
// control characters, UTF-8 of several lengths, nothing at all.
const char* const OddTexts[] = {
    "Forms/\xC4nderung.dfm",
    "Q\"uo\\te.pas",
    "\xC3\x28 \xE2\x82 cut\xF0",
    "quote \" backslash \\ slash / tab \t line\r\n bell \x07 unit separator \x1F del \x7F",
    "\xC3\xA9t\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80",
    "",
};

// Writes a document through the stream and makes the same one whole.
json WriteOddDocument(TJsonStream& out) {
  json whole = json::object();
  TJsonObject document = out.Document();

  TJsonList texts = document.List("Texts");
  whole["Texts"] = json::array();
  for (const char* text : OddTexts) {
    texts.Add(text);
    whole["Texts"].push_back(text);
  }
  texts.Close();

  document.List("empty").Close();
  whole["empty"] = json::array();

  TJsonList objects = document.List("objects");
  whole["objects"] = json::array();
  for (const char* text : OddTexts) {
    TJsonObject object = objects.AddObject();
    object.Bool("changed", true).Number("line", -3).TextOrNull("name", text);
    TJsonList none = object.List("properties");
    none.Close();
    object.Null("rule").Value("units", {"DB", text}).Close();
    whole["objects"].push_back({{"changed", true},
                                {"line", -3},
                                {"name", *text != 0 ? json(text) : json(nullptr)},
                                {"properties", json::array()},
                                {"rule", nullptr},
                                {"units", {"DB", text}}});
  }
  objects.AddObject().Close();
  whole["objects"].push_back(json::object());
  objects.Close();

  document.Value("options", {{"b", false}, {"a", json::object()}}).Close();
  whole["options"] = {{"b", false}, {"a", json::object()}};
  out.End();
  return whole;
}

TEST(JsonStream, WritesWhatDumpPrintsOfTheDocumentMadeWhole) {
  TTempDir dir;
  TAtomicFileStream file(DefaultFileSystem(), dir / "r.json");
  TJsonStream out(file);
  const json whole = WriteOddDocument(out);
  file.Commit();
  EXPECT_EQ(ReadFileBytes(dir / "r.json"),
            whole.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

// The stream's bytes gathered in a text.
class TTextOutput : public TJsonOutput {
 public:
  void Write(std::string_view bytes) override { Text.append(bytes); }
  std::string Text;
};

void WriteEntry(TJsonObject entry, const char* text) {
  entry.Number("line", 7).TextOrNull("name", text);
  TJsonList units = entry.List("units");
  units.Add(text);
  units.Close();
  entry.Close();
}

// A document whose list "entries" holds an entry per odd text, written in
// place or copied from parts written apart (`parts`, handed over in pieces
// of `pieceSize` bytes).
std::string EntriesDocument(const std::string* parts, std::size_t pieceSize) {
  TTextOutput output;
  TJsonStream out(output);
  TJsonObject document = out.Document();
  TJsonList entries = document.List("entries");
  if (parts == nullptr) {
    for (const char* text : OddTexts)
      WriteEntry(entries.AddObject(), text);
  }
  for (std::size_t at = 0; parts != nullptr && at < parts->size(); at += pieceSize)
    entries.AddParts(std::string_view(*parts).substr(at, pieceSize));
  entries.Close();
  document.Number("last", 1).Close();
  out.End();
  return output.Text;
}

// Entries written apart, one part after another, and copied into the list
// in pieces cut anywhere give the list written in place; no part gives an
// empty list.
TEST(JsonStream, ListPartsWrittenApartJoinAsTheListWrittenInPlace) {
  TTextOutput spool;
  TJsonStream apart(spool);
  for (const char* text : OddTexts) {
    TJsonListPart part(apart, 1);
    WriteEntry(part.AddObject(), text);
  }
  apart.Flush();
  const std::string inPlace = EntriesDocument(nullptr, 0);
  for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{7}, spool.Text.size()})
    EXPECT_EQ(EntriesDocument(&spool.Text, pieceSize), inPlace) << pieceSize;
  const std::string none;
  EXPECT_EQ(EntriesDocument(&none, 1), "{\n  \"entries\": [],\n  \"last\": 1\n}\n");
}

TEST(JsonStream, RefusesAMemberOutOfKeyOrder) {
  TTempDir dir;
  TAtomicFileStream file(DefaultFileSystem(), dir / "r.json");
  TJsonStream out(file);
  TJsonObject document = out.Document();
  // "files" sorts before "filesChanged", and capitals before small letters.
  document.Number("Zeta", 1).Number("files", 2).Number("filesChanged", 3);
  EXPECT_THROW(document.Number("files", 4), std::logic_error);
  EXPECT_THROW(document.Number("filesChanged", 4), std::logic_error);
}

}  // namespace
}  // namespace migwizard
