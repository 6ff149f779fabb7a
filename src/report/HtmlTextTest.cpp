#include "report/HtmlText.h"

#include <gtest/gtest.h>

namespace migwizard {
namespace {

TEST(HtmlText, EscapesWhatOpensMarkupOrEndsAnAttribute) {
  const struct {
    const char* Text;
    const char* Escaped;
  } cases[] = {
      {"", ""},
      {"TQuery -> TVRXQuery", "TQuery -&gt; TVRXQuery"},
      {"if a <> b then", "if a &lt;&gt; b then"},
      {"</pre><script>x()</script>", "&lt;/pre&gt;&lt;script&gt;x()&lt;/script&gt;"},
      {"Caption = 'Tom & \"Jerry\"'", "Caption = &#39;Tom &amp; &quot;Jerry&quot;&#39;"},
      {"&amp;", "&amp;amp;"},
      {"Gr\xC3\xB6\xC3\x9F"
       "e \xE9",
       "Gr\xC3\xB6\xC3\x9F"
       "e \xE9"},  // other bytes as they are
  };
  for (const auto& c : cases)
    EXPECT_EQ(EscapedHtml(c.Text), c.Escaped) << c.Text;
}

}  // namespace
}  // namespace migwizard
