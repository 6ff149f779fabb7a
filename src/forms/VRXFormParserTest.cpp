#include "forms/VRXFormParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/FormTextFixture.h"

namespace migwizard {
namespace {

using testkit::ConvertObject;

class TVRXFormRules : public ::testing::Test {
 protected:
  TVRXFormRules() : FParser(TVRXFormParser::Create(TFormParseState::Create)) {
    FParser->SetOnConvertValue(testkit::LookupTestAlias);
    testkit::TestClassRules(FParser.get());
  }
  std::unique_ptr<TFormParser> FParser;
};

TEST_F(TVRXFormRules, ConvertEachPropertyByTheFirstRuleThatApplies) {
  struct TCase {
    std::string Type;
    std::string NewClass;
    std::vector<std::string> Body;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"TIBQuery",
       "TVRXQuery",
       {"Database = IBDatabase1", "Transaction = IBTransaction1", "SQL.Strings = (",
        "  'select 1')"},
       "Connection=IBDatabase1; Transaction=IBTransaction1; SQL.Strings=(|    'select 1'); "
       "AutoCommit=True"},
      // The SQL pairs of a TIBDataSet keep their places.
      {"TIBDataSet",
       "TVRXQuery",
       {"SelectSQL.Strings = (", "  'select')", "Tag = 1", "ModifySQL.Strings = (", "  'update')",
        "RefreshSQL.Strings = (", "  'r')", "InsertSQL.Strings = (", "  'i')",
        "DeleteSQL.Strings = (", "  'd')", "DataSource = DS1", "IndexFieldNames = 'ID'"},
       "SQL.Strings=(|    'select'); Tag=1; SQLUpdate.Strings=(|    'update'); "
       "SQLRefresh.Strings=(|    'r'); SQLInsert.Strings=(|    'i'); SQLDelete.Strings=(|    'd'); "
       "MasterSource=DS1; DetailFields='ID'; AutoCommit=True"},
      // DataSource of a TIBTable falls to the target class, which lacks it.
      {"TIBTable",
       "TVRXTable",
       {"DataSource = DS1", "IndexFieldNames = 'ID'", "TableName = 'T'"},
       "DetailFields='ID'; TableName='T'; AutoCommit=True"},
      {"TTable",
       "TVRXTable",
       {"DatabaseName = 'MyAlias'", "IndexFieldNames = 'ID'"},
       "Connection=DataModule1.Database1; DetailFields='ID'; AutoCommit=True"},
      {"TQuery",
       "TVRXQuery",
       {"DatabaseName = 'Unknown'", "DataSource = DS"},
       "MasterSource=DS; AutoCommit=True"},
      {"TIBDatabase",
       "TVRXConnection",
       {"DatabaseName = 'srv:/db/app.gdb'", "Params.Strings = (", "  'user_Name=SYSDBA'", "  ''",
        "  'Password=pw'", "  'server name=srv'", "  'lc_ctype=WIN1252')",
        "DefaultTransaction = IBTransaction1", "LoginPrompt = False"},
       "Database='srv:/db/app.gdb'; Username='SYSDBA'; Password='pw'; "
       "DefaultTransaction=IBTransaction1; LoginPrompt=False"},
      {"TDatabase",
       "TVRXConnection",
       {"DatabaseName = 'MyAlias'", "Params.Strings = (", "  'USER NAME=admin')"},
       "Username='admin'"},
      {"TIBDatabase",
       "TVRXConnection",
       {"Params.Strings = (", "  'user_name=' +", "  'SYSDBA'", "  'password=master''s')"},
       "Username='SYSDBA'; Password='master''s'"},
      // Another spelling of a type gets AutoCommit, but no rule that names a type.
      {"TIBSql",
       "TVRXSQL",
       {"Database = DB", "Transaction = TR"},
       "Connection=DB; Transaction=TR; AutoCommit=True"},
      {"TIBDataset", "TVRXQuery", {"SelectSQL.Strings = (", "  'x')"}, "AutoCommit=True"},
      {"TIBTransaction",
       "TVRXTransaction",
       {"DefaultDatabase = IBDatabase1", "DefaultAction = TARollback", "Params.Strings = (",
        "  'read')"},
       "DefaultConnection=IBDatabase1; DefaultCloseAction=TARollback; "
       "Params.Strings=(|    'read')"},
      {"TIBScript",
       "TVRXScript",
       {"Database = DB", "Script.Strings = (", "  'create table t (a int);')", "Terminator = ';'"},
       "Connection=DB; SQL.Strings=(|    'create table t (a int);'); Delimiter=';'; "
       "AutoCommit=True"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertObject(*FParser, c.Type, c.NewClass, c.Body), c.Expected) << c.Type;
  }
}

TEST_F(TVRXFormRules, OnlyTheDatasetTypesGetAutoCommitInAnyLetterCase) {
  const std::vector<std::string> datasets = {
      "TQuery",        "TTable",   "TStoredProc", "TwwQuery",      "TwwTable",
      "TwwStoredProc", "TIBQuery", "TIBTable",    "TIBStoredProc", "TIBDataSet",
      "TIBScript",     "TIBSQL",   "TQUERY",      "tibsql"};
  for (const auto& type : datasets)
    EXPECT_EQ(ConvertObject(*FParser, type, "", {"Tag = 1"}), "Tag=1; AutoCommit=True") << type;
  const std::vector<std::string> others = {"TDatabase",  "TIBDatabase",  "TIBTransaction",
                                           "TUpdateSQL", "TIBUpdateSQL", "TBatchMove",
                                           "TwwQuery1",  "TIBSQLX"};
  for (const auto& type : others)
    EXPECT_EQ(ConvertObject(*FParser, type, "", {"Tag = 1"}), "Tag=1") << type;
}

TEST_F(TVRXFormRules, AutoCommitClosesTheWrittenDataset) {
  const std::string text =
      testkit::FormText({"object IBQuery1: TIBQuery", "  Database = IBDatabase1",
                         "  object F: TField", "  end", "end"});
  ASSERT_TRUE(testkit::ParseObject(*FParser, text, "TVRXQuery"));
  std::string result;
  FParser->BuildObjectText(0, result);
  EXPECT_EQ(result,
            "object IBQuery1: TVRXQuery\r\n"
            "  Connection = IBDatabase1\r\n"
            "  AutoCommit = True\r\n"
            "  object F: TField\r\n"
            "  end\r\n"
            "end\r\n");
}

// The record as "action name>newName = value>newValue [rule] @line".
std::vector<std::string> DescribeChanges(const std::vector<TPropertyChange>& changes) {
  static const char* const actions[] = {"kept", "renamed", "moved", "dropped", "added"};
  std::vector<std::string> lines;
  for (const TPropertyChange& change : changes) {
    std::string line = std::string(actions[static_cast<int>(change.Action)]) + " " + change.Name;
    if (!change.NewName.empty() && change.NewName != change.Name)
      line += ">" + change.NewName;
    line += " = " + change.Value + (change.NewValue.empty() ? "" : ">" + change.NewValue);
    if (!change.Rule.empty())
      line += " [" + change.Rule + "]";
    lines.push_back(line);
  }
  return lines;
}

TEST_F(TVRXFormRules, EveryDecisionIsRecordedWithItsRule) {
  FParser->SetRecordAllChanges(true);
  ConvertObject(
      *FParser, "TIBDatabase", "TVRXConnection",
      {"DatabaseName = 'srv:/db.gdb'", "Params.Strings = (", "  'user_name=SYSDBA'", "  ''",
       "  'password='", "  'lc_ctype=WIN1252')", "LoginPrompt = False", "Width = 8"});
  EXPECT_EQ(DescribeChanges(FParser->Changes()),
            (std::vector<std::string>{
                "renamed DatabaseName>Database = 'srv:/db.gdb' "
                "[built-in move: DatabaseName -> Database]",
                "moved Params.Strings>Username = 'user_name=SYSDBA'>'SYSDBA' "
                "[built-in: TIBDatabase parameters: USER_NAME -> Username]",
                "dropped Params.Strings = 'lc_ctype=WIN1252' [built-in: TIBDatabase parameters]",
                "kept LoginPrompt = False", "dropped Width = 8 [target class TVRXConnection]"}));
  ConvertObject(*FParser, "TQuery", "TVRXQuery",
                {"DatabaseName = 'MyAlias'", "DataSource = DS", "Tag = 1"});
  EXPECT_EQ(
      DescribeChanges(FParser->Changes()),
      (std::vector<std::string>{
          "moved DatabaseName>Connection = 'MyAlias'>DataModule1.Database1 "
          "[built-in: alias lookup]",
          "renamed DataSource>MasterSource = DS "
          "[built-in: TQuery DataSource -> MasterSource]",
          "kept Tag = 1", "added >AutoCommit = True [built-in: datasets get AutoCommit = True]"}));
  // Without the report's details only what was dropped is recorded.
  FParser->SetRecordAllChanges(false);
  ConvertObject(*FParser, "TTable", "TVRXTable",
                {"DatabaseName = 'Unknown'", "TableType = ttParadox", "Tag = 1"});
  EXPECT_EQ(DescribeChanges(FParser->Changes()),
            (std::vector<std::string>{"dropped DatabaseName = 'Unknown' [built-in: alias lookup]",
                                      "dropped TableType = ttParadox [target class TVRXTable]"}));
}

}  // namespace
}  // namespace migwizard
