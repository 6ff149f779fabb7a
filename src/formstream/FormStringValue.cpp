/*
 * Takes string values of form text apart into quoted pieces and character codes, and puts them
 * back together as characters or as one literal. ReadFormString skips blanks, lets ReadParts
 * gather the parts written side by side, and follows each "+" only when another part comes after
 * it. ReadFormStringList runs it item by item after "(". The pieces then go to FormStringText for
 * their characters, to FormStringLiteral for a one-line literal, or to SplitFormParam to part a
 * name from its value.
 */
#include "formstream/FormStringValue.h"

#include <cstdlib>

#include "rtl/Encoding.h"

namespace migwizard {

namespace {

bool IsDelim(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void SkipDelims(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsDelim(text[pos]))
    ++pos;
}

bool IsCodeChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '$';
}

// A quoted part from its opening quote; it ends at its closing quote or,
// damaged, at its line's end.
std::string ReadQuoted(std::string_view text, std::size_t& pos) {
  std::string result;
  // A CR or LF ends the loop, so a part missing its closing quote takes the rest of its line. In
  // 'It''s' the inner quote is followed by another, so one quote is kept and the scan goes on.
  for (++pos; pos < text.size() && text[pos] != '\r' && text[pos] != '\n'; ++pos) {
    if (text[pos] == '\'') {
      if (pos + 1 >= text.size() || text[pos + 1] != '\'') {
        ++pos;
        return result;
      }
      ++pos;
    }
    result += text[pos];
  }
  return result;
}

// Quoted parts and codes written side by side.
bool ReadParts(std::string_view text, std::size_t& pos, TFormString& value) {
  bool any = false;
  while (pos < text.size() && (text[pos] == '\'' || text[pos] == '#')) {
    any = true;
    if (text[pos] == '\'') {
      value.push_back({false, ReadQuoted(text, pos)});
      continue;
    }
    const std::size_t start = ++pos;
    while (pos < text.size() && IsCodeChar(text[pos]))
      ++pos;
    // The code keeps its written form, "13" or "$0D", which CodeOf reads and FormStringLiteral
    // writes back unchanged.
    value.push_back({true, std::string(text.substr(start, pos - start))});
  }
  return any;
}

char32_t CodeOf(const std::string& written) {
  if (!written.empty() && written[0] == '$')
    return static_cast<char32_t>(std::strtoul(written.c_str() + 1, nullptr, 16));
  return static_cast<char32_t>(std::strtoul(written.c_str(), nullptr, 10));
}

void AppendQuoted(std::string& out, std::string_view text) {
  for (const char c : text) {
    out += c;
    if (c == '\'')
      out += c;
  }
}

}  // namespace

TFormString ReadFormString(std::string_view text, std::size_t& pos) {
  TFormString value;
  SkipDelims(text, pos);
  if (!ReadParts(text, pos, value))
    return value;
  for (;;) {
    // The look-ahead runs on a copy, so `pos` stays after the last part when a "+" has nothing
    // readable after it.
    std::size_t next = pos;
    SkipDelims(text, next);
    if (next >= text.size() || text[next] != '+')
      return value;
    ++next;
    SkipDelims(text, next);
    if (!ReadParts(text, next, value))
      return value;
    pos = next;
  }
}

std::vector<TFormString> ReadFormStringList(std::string_view value) {
  std::vector<TFormString> items;
  std::size_t pos = 0;
  SkipDelims(value, pos);
  if (pos >= value.size() || value[pos] != '(')
    return items;
  ++pos;
  for (;;) {
    const std::size_t before = pos;
    TFormString item = ReadFormString(value, pos);
    // Blanks before ")" move `pos` with no part read, and the empty check ends the list there; the
    // ")" itself is left unread.
    if (pos == before || item.empty())
      return items;
    items.push_back(std::move(item));
  }
}

std::string FormStringText(const TFormString& value) {
  std::string text;
  for (const TFormStringPiece& piece : value) {
    if (!piece.IsCode) {
      text += piece.Text;
      continue;
    }
    const char32_t code = CodeOf(piece.Text);
    if (code < 0x80)
      text += static_cast<char>(code);
    else
      AppendUtf8(text, code);
  }
  return text;
}

bool FormStringEmpty(const TFormString& value) {
  for (const TFormStringPiece& piece : value) {
    if (piece.IsCode || !piece.Text.empty())
      return false;
  }
  return true;
}

std::string FormStringLiteral(const TFormString& value) {
  std::string literal;
  bool quoted = false;
  for (const TFormStringPiece& piece : value) {
    if (piece.IsCode) {
      if (quoted)
        literal += '\'';
      quoted = false;
      literal += "#" + piece.Text;
      continue;
    }
    // Empty quoted pieces are dropped, so 'a' '' 'b' comes out as 'ab', and a value with no
    // character at all is written as ''.
    if (piece.Text.empty())
      continue;
    if (!quoted)
      literal += '\'';
    quoted = true;
    AppendQuoted(literal, piece.Text);
  }
  if (quoted)
    literal += '\'';
  return literal.empty() ? "''" : literal;
}

bool SplitFormParam(const TFormString& item, std::string& name, TFormString& value) {
  name.clear();
  value.clear();
  for (std::size_t i = 0; i < item.size(); ++i) {
    const TFormStringPiece& piece = item[i];
    // Codes never hold the split, and the first "=" in a quoted piece ends the name. For
    // 'Host=db'#13 the name is "Host" and the value is 'db' followed by #13.
    const std::size_t equals = piece.IsCode ? std::string::npos : piece.Text.find('=');
    if (equals == std::string::npos) {
      name += FormStringText({piece});
      continue;
    }
    name += piece.Text.substr(0, equals);
    value.push_back({false, piece.Text.substr(equals + 1)});
    value.insert(value.end(), item.begin() + static_cast<std::ptrdiff_t>(i) + 1, item.end());
    return true;
  }
  return false;
}

}  // namespace migwizard
