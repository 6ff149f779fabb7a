#include "rtl/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace migwizard {
namespace {

// Spelled byte for byte as nlohmann's writer spells the same text, whether
// it is quoted as it is or escaped.
TEST(JsonQuoted, SpellsTextsAsTheJsonWriterDoes) {
  const std::string texts[] = {
      "",
      "C:/Projects/App/Main.dfm",
      "Query1 had DatabaseName = 'MyAlias'",
      "a \"quoted\" name",
      "back\\slash",
      std::string("tab\there, nul\0, line\nbreak", 26),
      "\x7F delete",
      "Gr\xC3\xBC\xC3\x9F"
      "e",        // UTF-8 as it is
      "caf\xE9",  // not UTF-8: replaced
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(JsonQuoted(text),
              nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
        << text;
  }
  EXPECT_TRUE(IsPlainJsonText("Query1.SQL"));
  EXPECT_FALSE(IsPlainJsonText("caf\xE9"));
}

}  // namespace
}  // namespace migwizard
