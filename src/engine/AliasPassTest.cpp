#include "engine/AliasPass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/FormFile.h"
#include "rtl/FileSystem.h"
#include "testing/ReplacerFixture.h"
#include "testing/TempDir.h"

namespace migwizard {
namespace {

using ::testing::HasSubstr;
using testkit::MakeBdeReplacer;
using testkit::TTempDir;
using testkit::WriteFileBytes;

// The aliases that the pass collects from the forms given, read one by one
// in their order.
TAliasList AliasesOfForms(const std::vector<std::string>& formTexts) {
  TTempDir dir;
  TLogWriter log(DefaultFileSystem());
  TAliasList aliases;
  TAliasPass pass(DefaultFileSystem(), log, aliases, false, 1, nullptr);
  for (std::size_t i = 0; i < formTexts.size(); ++i) {
    const std::string path = dir / ("Form" + std::to_string(i) + ".dfm");
    WriteFileBytes(path, formTexts[i]);
    pass.Collect(path);
  }
  return aliases;
}

TEST(AliasPass, CollectRecordsTheDefiningDatabaseUnderTheFormsRoot) {
  const auto form = [](const std::string& header, const std::string& body) {
    return header + "\r\n" + body + "end\r\n";
  };
  const std::string database =
      "  object dbMain: TDatabase\r\n    DatabaseName = 'MyAlias'\r\n  end\r\n";
  struct TCase {
    const char* Name;
    std::vector<std::string> Forms;
    const char* Aliases;
  };
  const TCase cases[] = {
      {"object root", {form("object dmData: TdmData", database)}, "MyAlias=dmData.dbMain\r\n"},
      {"inherited root",
       {form("inherited dmData: TdmData", database)},
       "MyAlias=dmData.dbMain\r\n"},
      {"inline root", {form("inline fraData: TfraData", database)}, "MyAlias=fraData.dbMain\r\n"},
      {"a database named like a keyword",
       {form("object dmData: TdmData",
             "  object End: TDatabase\r\n    DatabaseName = 'MyAlias'\r\n  end\r\n")},
       "MyAlias=dmData.End\r\n"},
      {"a later definition wins",
       {form("object dmOne: TdmOne", database),
        form("object dmTwo: TdmTwo",
             "  object dbOther: TDatabase\r\n    DatabaseName = 'myalias'\r\n  end\r\n")},
       "myalias=dmTwo.dbOther\r\n"},
      {"a dataset's alias defines nothing",
       {form("object dmData: TdmData",
             "  object qryA: TQuery\r\n    DatabaseName = 'MyAlias'\r\n  end\r\n")},
       ""},
      {"after the database's end",
       {form("object dmData: TdmData",
             "  object dbMain: TDatabase\r\n  end\r\n  DatabaseName = 'Stray'\r\n")},
       ""},
      {"other strings of the database",
       {form("object dmData: TdmData",
             "  object dbMain: TDatabase\r\n    AliasName = 'Other'\r\n"
             "    DatabaseName = ''\r\n  end\r\n")},
       ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(AliasesOfForms(c.Forms).Text(), c.Aliases);
  }
}

// The alias scan and the form rules read an alias with one spelling, also
// when it holds a doubled apostrophe.
TEST(AliasPass, AnAliasWithADoubledApostropheConnectsItsDatasets) {
  const auto replacer = MakeBdeReplacer(DefaultFileSystem());
  const TAliasList aliases =
      AliasesOfForms({"object dmData: TdmData\r\n  object dbMain: TDatabase\r\n"
                      "    DatabaseName = 'It''s'\r\n  end\r\n  object dbOther: TDatabase\r\n"
                      "    DatabaseName = 'Caf'#233' ' +\r\n      'Bar'\r\n  end\r\nend\r\n"});
  const std::unique_ptr<TFormParser> parser = replacer->NewFormParser(&aliases);
  const TTypeLookup findType = [&](const std::string& type, std::string& newType) {
    return replacer->FindType(type, newType);
  };
  for (const auto& [alias, connection] :
       {std::pair<std::string, std::string>{"'It''s'", "dmData.dbMain"},
        {"'Caf'#233' Bar'", "dmData.dbOther"}}) {
    TFormConversion result;
    ConvertFormText("object Query1: TQuery\r\n  DatabaseName = " + alias + "\r\nend\r\n", findType,
                    *parser, result);
    EXPECT_THAT(result.Output, HasSubstr("Connection = " + connection)) << alias;
  }
}

}  // namespace
}  // namespace migwizard
