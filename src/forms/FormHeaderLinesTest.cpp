#include "forms/FormHeaderLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace migwizard {
namespace {

// Headers are found as the form walk finds them: nested ones too, any of the
// three keywords, never in a string or a comment, whatever the line breaks.
TEST(FormHeaderLines, FindsEveryHeaderAsTheWalkReadsIt) {
  const std::string text =
      "object Form1: TForm1\r\n"
      "  Caption = 'object Fake: TNothing'\r\n"
      "  { object Comment: TNothing }\r\n"
      "  object Query1: TQuery\r\n"
      "    SQL.Strings = (\r\n"
      "      'inline x: y')\r\n"
      "  end\r\n"
      "  inherited Frame1: TFrame1\r\n"
      "    inline Inner: TFrame2\r\n"
      "    end\r\n"
      "  end\r\n"
      "end\r\n";
  EXPECT_EQ(FindObjectHeaders(text).Lines, (std::vector<int>{1, 4, 8, 9}));
  EXPECT_EQ(FindObjectHeaders("object A: TA\rend\robject B: TB\rend\r").Lines,
            (std::vector<int>{1, 3}));
}

// The conversion of Table1 made its object two lines shorter and dropped
// TableType; Query1 kept its SQL. The same with every kind of line break.
TEST(FormHeaderLines, MapsOriginalLinesToTheConvertedObjectAndProperty) {
  const std::string original =
      "object Data: TDataModule\n"     // 1
      "  object Table1: TTable\n"      // 2
      "    DatabaseName = 'DEMO'\n"    // 3
      "    SessionName = 'Default'\n"  // 4
      "    TableType = ttParadox\n"    // 5
      "    TableName = 'A.DB'\n"       // 6
      "  end\n"                        // 7
      "  object Query1: TQuery\n"      // 8
      "    SQL.Strings = (\n"          // 9
      "      'select 1')\n"            // 10
      "    Left = 8\n"                 // 11
      "  end\n"                        // 12
      "end\n";
  const std::string converted =
      "object Data: TDataModule\n"    // 1
      "  object Table1: TVRXTable\n"  // 2
      "    TableName = 'A.DB'\n"      // 3
      "  end\n"                       // 4
      "  object Query1: TVRXQuery\n"  // 5
      "    Connection = Data.Db\n"    // 6
      "    SQL.Strings = (\n"         // 7
      "      'select 1')\n"           // 8
      "    Left = 8\n"                // 9
      "  end\n"                       // 10
      "end\n";
  struct TCase {
    int Line;
    int Expected;
  };
  for (const std::string lineBreak : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(lineBreak == "\n" ? "LF" : lineBreak == "\r" ? "CR" : "CR LF");
    const auto spelled = [&lineBreak](std::string text) {
      for (std::size_t at = text.find('\n'); at != std::string::npos;
           at = text.find('\n', at + lineBreak.size()))
        text.replace(at, 1, lineBreak);
      return text;
    };
    // Read from the converted text, or given as a conversion finds them,
    // in a file with an encoding mark before the text, or given wrong.
    const std::string text = spelled(converted);
    const TObjectHeaders headers = FindObjectHeaders(text);
    TObjectHeaders wrong = headers;
    wrong.Offsets.back() += 2;
    const TFormLineMap read(FindObjectHeaders(spelled(original)).Lines, text);
    const TFormLineMap given(FindObjectHeaders(spelled(original)).Lines, headers, text.size(),
                             text);
    const TFormLineMap marked(FindObjectHeaders(spelled(original)).Lines, headers, text.size(),
                              "\xEF\xBB\xBF" + text);
    const TFormLineMap mistaken(FindObjectHeaders(spelled(original)).Lines, wrong, text.size(),
                                text);
    for (const TFormLineMap* map : {&read, &given, &marked, &mistaken}) {
      // Object headers map to headers; a line inside an object keeps its
      // distance from the header but never reaches the next object, nor
      // passes the text's end.
      for (const TCase& c :
           {TCase{1, 1}, TCase{2, 2}, TCase{8, 5}, TCase{3, 3}, TCase{6, 4}, TCase{40, 12}}) {
        EXPECT_EQ(map->LineOf(c.Line), c.Expected) << c.Line;
      }
      // Asked out of the objects' order too.
      EXPECT_EQ(map->PropertyLine(8, "SQL.Strings"), 7);
      EXPECT_EQ(map->PropertyLine(2, "TableType"), 2);  // dropped: the object
      EXPECT_EQ(map->PropertyLine(2, "tablename"), 3);  // still there, any letter case
      EXPECT_EQ(map->PropertyLine(8, "SQL"), 5);        // a name is matched whole
      EXPECT_EQ(map->PropertyLine(1, "TableName"), 1);  // not the property of a child
      EXPECT_EQ(map->PropertyLine(8, "Left"), 9);
    }
  }
}

}  // namespace
}  // namespace migwizard
