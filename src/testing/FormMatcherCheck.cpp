#include "testing/FormMatcherCheck.h"

#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "forms/FormParser.h"
#include "forms/VRXFormParser.h"
#include "rtl/StrUtils.h"

namespace migwizard::testkit {

namespace {

// ---- Generated text ---------------------------------------------------------

template <std::size_t N>
std::string_view Pick(const TChoice& choose, const std::array<std::string_view, N>& items) {
  return items[choose(N)];
}

std::string Spacing(const TChoice& choose) {
  return std::string(Pick<4>(choose, {"", " ", "  ", "\t"}));
}

std::string Number(const TChoice& choose) {
  std::string text(Pick<3>(choose, {"", "-", "+"}));
  text += std::to_string(choose(100000));
  if (choose(3) == 0) {
    text += '.';
    text += std::to_string(choose(1000));
  }
  if (choose(4) == 0) {
    text += 'E';
    text += Pick<3>(choose, {"", "-", "+"});
    text += std::to_string(choose(40));
  }
  return text;
}

std::string Name(const TChoice& choose) {
  return std::string(Pick<10>(choose, {"ftInteger", "True", "MyAlias", "Query1", "dsMain", "akLeft",
                                       "end", "EndMargin", "x", "Item_2"}));
}

std::string QuotedString(const TChoice& choose) {
  std::string text;
  const unsigned parts = 1 + choose(3);
  for (unsigned i = 0; i < parts; ++i) {
    if (choose(4) == 0) {
      text += '#';
      text += std::to_string(choose(256));
      continue;
    }
    text += '\'';
    text += Pick<6>(choose, {"MyAlias", "select * from T", "", "it''s", "a + b", "end"});
    text += '\'';
  }
  return text;
}

std::string Value(const TChoice& choose, int depth);

std::string List(const TChoice& choose, const std::string& open, const std::string& close,
                 const std::function<std::string()>& item) {
  std::string text = open;
  const unsigned count = choose(4);
  for (unsigned i = 0; i < count; ++i)
    text += (i > 0 || choose(2) == 0 ? "\r\n    " : "") + item();
  return text + Spacing(choose) + close;
}

std::string Set(const TChoice& choose) {
  std::string text = "[";
  const unsigned count = choose(4);
  for (unsigned i = 0; i < count; ++i)
    text += (i > 0 ? std::string(Pick<3>(choose, {", ", ",", " , "})) : "") + Name(choose);
  return text + "]";
}

std::string Collection(const TChoice& choose, int depth) {
  std::string text = "<";
  const unsigned count = choose(3);
  for (unsigned i = 0; i < count; ++i) {
    text += "\r\n    item";
    const unsigned properties = choose(3);
    for (unsigned k = 0; k < properties; ++k)
      text += "\r\n      " + Name(choose) + " = " + Value(choose, depth + 1);
    text += "\r\n    end";
  }
  return text + ">";
}

std::string Value(const TChoice& choose, int depth) {
  switch (choose(depth > 2 ? 8 : 11)) {
    case 0:
      return Number(choose);
    case 1:
      return std::to_string(choose(50000)) + "d";
    case 2:
      return Name(choose);
    case 3:
      return Name(choose) + "." + Name(choose);
    case 4:
      return QuotedString(choose);
    case 5:
      return QuotedString(choose) + " +\r\n    " + QuotedString(choose);
    case 6:
      return Set(choose);
    case 7:
      return List(choose, "{", "}", [&] { return std::string("0A1B2C3D"); });
    case 8:
      return List(choose, "(", ")", [&] { return QuotedString(choose); });
    case 9:
      return List(choose, "(", ")", [&] { return Number(choose); });
    default:
      return Collection(choose, depth);
  }
}

std::string PropertyName(const TChoice& choose) {
  return std::string(
      Pick<16>(choose, {"DatabaseName", "SQL.Strings", "Params.Strings", "Left", "Top", "Tag",
                        "SessionName", "DataSource", "MasterSource", "Password", "TableName",
                        "Font.Style", "UpdateObject", "EndMargin", "AutoCommit", "Database"}));
}

std::string Object(const TChoice& choose, int depth);

std::string ObjectBody(const TChoice& choose, int depth) {
  const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
  std::string text;
  const unsigned count = choose(7);
  for (unsigned i = 0; i < count; ++i) {
    if (depth < 3 && choose(5) == 0) {
      text += indent + Object(choose, depth + 1);
      continue;
    }
    text += indent + PropertyName(choose) + Spacing(choose) + "=" + Spacing(choose) +
            Value(choose, depth) + "\r\n";
  }
  return text;
}

std::string Object(const TChoice& choose, int depth) {
  static constexpr std::array<std::string_view, 8> Types = {
      "TQuery",      "TTable", "TDatabase",   "TIBQuery",
      "TIBDatabase", "TLabel", "TStoredProc", "TIBTransaction"};
  std::string text(Pick<4>(choose, {"object", "inherited", "inline", "OBJECT"}));
  text += " Obj" + std::to_string(choose(20)) + Spacing(choose) + ":" + Spacing(choose) +
          std::string(Types[choose(Types.size())]) + "\r\n" + ObjectBody(choose, depth);
  return text + std::string(static_cast<std::size_t>(depth) * 2, ' ') + "end\r\n";
}

// ---- Comparison -------------------------------------------------------------

// Everything one parse of the object at `position` produced, as text.
std::string DescribeParse(TFormParser& parser, std::string_view text, int position) {
  std::string result;
  try {
    const bool matched = parser.Parse(text, "<object>", position);
    const TFormParseState& state = parser.FormState();
    result = (matched ? "matched to " : "failed at ") + std::to_string(position) + "\n" +
             state.Keyword + " " + state.ObjName + ": " + state.ObjType + "\n";
    const TStringList& properties = parser.Properties();
    for (int i = 0; i < properties.Count(); ++i) {
      result += properties[i] + "=" +
                static_cast<const TStringList*>(properties.Objects(i))->Text() + "\n";
    }
    for (int i = 0; i < parser.NestedObjects().Count(); ++i)
      result += "nested: " + parser.NestedObjects()[i] + "\n";
    std::string rebuilt;
    parser.BuildObjectText(1, rebuilt);
    result += rebuilt;
    // The record of what the rules did, which backtracking cuts back too.
    for (const TPropertyChange& change : parser.Changes()) {
      result += "change " + std::to_string(static_cast<int>(change.Action)) + " " + change.Name +
                ">" + change.NewName + " = " + change.Value + ">" + change.NewValue + " [" +
                change.Rule + "] at " + std::to_string(change.Position) + "\n";
    }
  } catch (const std::exception& e) {
    result = std::string("error: ") + e.what();
  }
  return result;
}

// The positions where an object may begin: the start, and every object keyword.
std::vector<int> ObjectPositions(std::string_view text) {
  std::vector<int> positions{1};
  for (std::size_t i = 1; i < text.size(); ++i) {
    for (std::string_view keyword : {"object", "inherited", "inline"}) {
      if (SameText(text.substr(i, keyword.size()), keyword))
        positions.push_back(static_cast<int>(i) + 1);
    }
  }
  return positions;
}

void MapAlias(const std::string& propName, const std::string& value, std::string& newValue) {
  newValue = SameText(value, "MyAlias") ? "Module1.Connection1" + propName : "";
}

// One parser of a rule set per matcher, prepared once and kept.
struct TMatcherPair {
  explicit TMatcherPair(TFormParserClass parserClass)
      : Compiled(parserClass(TFormParseState::Create)),
        Reference(parserClass(TFormParseState::Create)) {
    Reference->SetMatcher(TOrderedChoiceParser::TMatcher::Reference);
    for (TFormParser* parser : {Compiled.get(), Reference.get()}) {
      parser->SetNewClassName("TVRXQuery");
      parser->SetOnConvertValue(MapAlias);
      parser->SetRecordAllChanges(true);
    }
  }
  std::unique_ptr<TFormParser> Compiled;
  std::unique_ptr<TFormParser> Reference;
};

std::string CompareWith(TMatcherPair& pair, std::string_view text) {
  for (int position : ObjectPositions(text)) {
    const std::string expected = DescribeParse(*pair.Reference, text, position);
    const std::string actual = DescribeParse(*pair.Compiled, text, position);
    if (actual != expected) {
      return "at " + std::to_string(position) + ": reference\n" + expected + "\ncompiled\n" +
             actual;
    }
  }
  return {};
}

}  // namespace

std::string GenerateFormText(const TChoice& choose) {
  return Object(choose, 0);
}

std::string MutateFormText(std::string text, int edits, const TChoice& choose) {
  static constexpr std::string_view Alphabet = " \r\n=:.,+-'#()[]{}<>eEdx0";
  for (int i = 0; i < edits && !text.empty(); ++i) {
    const std::size_t at = choose(static_cast<unsigned>(text.size()));
    const char c = Alphabet[choose(Alphabet.size())];
    switch (choose(3)) {
      case 0:
        text.insert(at, 1, c);
        break;
      case 1:
        text.erase(at, 1);
        break;
      default:
        text[at] = c;
        break;
    }
  }
  return text;
}

std::string CompareMatchers(std::string_view text) {
  static TMatcherPair bde(TFormParser::Create);
  static TMatcherPair vrx(TVRXFormParser::Create);
  std::string difference = CompareWith(bde, text);
  if (difference.empty())
    difference = CompareWith(vrx, text);
  return difference;
}

}  // namespace migwizard::testkit
