#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FormParser.h"
#include "testing/FormTextFixture.h"

namespace migwizard {
namespace {

using testkit::ConvertObject;
using testkit::FormText;

class TBaseFormRules : public ::testing::Test {
 protected:
  TBaseFormRules() {
    FParser.SetOnConvertValue(testkit::LookupTestAlias);
    testkit::TestClassRules(&FParser);
  }
  TFormParser FParser{TFormParseState::Create};
};

TEST_F(TBaseFormRules, ConvertEachPropertyByTheFirstRuleThatApplies) {
  struct TCase {
    std::string Type;
    std::string NewClass;
    std::vector<std::string> Body;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      // The alias definition is dropped; three connection parameters become
      // properties where the parameter list stood; Left and Top always stay.
      {"TDatabase",
       "TVRXConnection",
       {"DatabaseName = 'MyAlias'", "Params.Strings = (", "  'user name=SYSDBA'",
        "  'PASSWORD=master=key'", "  'SERVER NAME=db:/data/app.gdb'",
        "  'SQLPASSTHRU MODE=SHARED AUTOCOMMIT')", "LoginPrompt = False", "Left = 8", "Top = 16"},
       "Username='SYSDBA'; Password='master=key'; Server='db:/data/app.gdb'; "
       "LoginPrompt=False; Left=8; Top=16"},
      {"TDatabase", "TVRXConnection", {"Params.Strings = (", "  'PASSWORD=')"}, ""},
      // Items are read whole: the IDE wraps a long one into parts joined by
      // "+"; quotes and character codes are read as characters and the
      // property is written as one valid string.
      {"TDatabase",
       "TVRXConnection",
       {"Params.Strings = (", "  'USER NAME=sysdba'", "  ",
        "    'SERVER NAME=dbserver.example.com:C:\\Program Files\\Firebird\\data\\E' +",
        "    'MPLOYEE.GDB'", "  'PASSWORD='#39'It''s'#233)"},
       "Username='sysdba'; Password=#39'It''s'#233; "
       "Server='dbserver.example.com:C:\\Program Files\\Firebird\\data\\EMPLOYEE.GDB'"},
      // A dataset's alias becomes its connection; an unknown alias is dropped.
      {"TQuery",
       "TVRXQuery",
       {"DatabaseName = 'myalias'", "DataSource = DataSource1", "ParamData = <>", "SQL.Strings = (",
        "  'select 1')", "Width = 10"},
       "Connection=DataModule1.Database1; MasterSource=DataSource1; ParamData=<>; "
       "SQL.Strings=(|    'select 1')"},
      {"TQuery", "TVRXQuery", {"DatabaseName = 'Other'", "Active = True"}, "Active=True"},
      // DataSource moves to MasterSource only for a TQuery.
      {"TTable",
       "TVRXTable",
       {"DataSource = DataSource1", "TableName = 'T'", "Params.Strings = (", "  'a')"},
       "TableName='T'"},
      {"TStoredProc", "TVRXTable", {"ParamData = <>", "Width = 1"}, "ParamData=<>"},
      // Names compare exactly: this is not the TQuery rule, nor DatabaseName.
      {"TQUERY", "TVRXQuery", {"DataSource = DS", "databasename = 'MyAlias'"}, ""},
      // The registry compares property names without regard to case.
      {"TQuery", "TVRXQuery", {"sql.strings = (", "  'x')"}, "sql.strings=(|    'x')"},
      // A class that nobody registered keeps every property.
      {"TBatchMove",
       "TQKBatchMove",
       {"DatabaseName = 'Other'", "Mode = batAppendUpdate", "Width = 3"},
       "Mode=batAppendUpdate; Width=3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertObject(FParser, c.Type, c.NewClass, c.Body), c.Expected)
        << c.Type << " " << c.Body.front();
  }
}

TEST_F(TBaseFormRules, WithoutALookupADatasetLosesItsAlias) {
  TFormParser parser(TFormParseState::Create);
  EXPECT_EQ(ConvertObject(parser, "TQuery", "TVRXQuery", {"DatabaseName = 'MyAlias'", "Tag = 2"}),
            "Tag=2");
}

// The object keeps its header line's indentation, whatever its level; a
// property written under a new name goes two spaces further in, the others
// are their source lines.
TEST_F(TBaseFormRules, BuildObjectTextWritesTheWorkedExample) {
  const std::string text = FormText({"x", "  object Query1: TQuery", "    DataSource = ds1",
                                     "    SQL.Strings = (", "      'select * from t')", "  end"});
  FParser.SetNewClassName("TVRXQuery");
  int position = 6;
  ASSERT_TRUE(FParser.Parse(text, "<object>", position));
  std::string result;
  FParser.BuildObjectText(3, result);
  EXPECT_EQ(result,
            "  object Query1: TVRXQuery\r\n"
            "    MasterSource = ds1\r\n"
            "    SQL.Strings = (\r\n"
            "      'select * from t')\r\n"
            "  end\r\n");
}

TEST_F(TBaseFormRules, BuildObjectTextCarriesNestedObjectsAndMultiLineValues) {
  const std::string text =
      FormText({"inherited Query1: TQuery", "  Params.Strings = (", "    'a'", "    'b')",
                "  object F: TField", "    Tag = 1", "  end", "end"});
  ASSERT_TRUE(testkit::ParseObject(FParser, text, ""));
  std::string result;
  FParser.BuildObjectText(2, result);
  EXPECT_EQ(result, text);

  ASSERT_TRUE(testkit::ParseObject(FParser, FormText({"object Database1: TDatabase", "end"}),
                                   "TVRXConnection"));
  FParser.BuildObjectText(0, result);
  EXPECT_EQ(result, "object Database1: TVRXConnection\r\nend\r\n");
}

}  // namespace
}  // namespace migwizard
