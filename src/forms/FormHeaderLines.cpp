#include "forms/FormHeaderLines.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "forms/FormHeaderScanner.h"
#include "forms/FormWalkScanner.h"
#include "rtl/LineBreak.h"

namespace migwizard {

namespace {

constexpr std::string_view ObjectKeywords[] = {"object", "inherited", "inline"};

// Where the line after the one holding `offset` begins (the text's length
// when it is the last); lines end at LF, CR LF or a lone CR, as
// TLineCounter counts them.
std::size_t NextLineStart(std::string_view text, std::size_t offset) {
  const std::size_t end = text.find_first_of("\r\n", offset);
  if (end == std::string_view::npos)
    return text.size();
  return text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
}

// True when a line of form text sets the property `name`: the name first,
// after the indentation, then blanks and "=".
bool SetsProperty(std::string_view line, std::string_view name) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos || line.size() - start <= name.size())
    return false;
  std::string_view rest = line.substr(start);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(rest[i])) !=
        std::tolower(static_cast<unsigned char>(name[i])))
      return false;
  }
  rest.remove_prefix(name.size());
  const std::size_t sign = rest.find_first_not_of(" \t");
  return sign != std::string_view::npos && rest[sign] == '=';
}

}  // namespace

TObjectHeaders FindObjectHeaders(std::string_view text) {
  // The tokens are those the form walk reads, so a header is found where the
  // walk finds it and nowhere else (not in a string or a comment).
  TFormWalkScanner scanner(text);
  TFormHeaderScanner header;
  TLineCounter lines(text);
  TObjectHeaders found;
  for (;;) {
    const int code = scanner.Next(header.Reading());
    if (code == TokenEnd)
      break;
    if (header.Take(code, scanner.Token(), scanner.PrevPos()) == THeaderStep::Complete) {
      found.Lines.push_back(lines.LineAt(header.OpenerPos()));
      found.Offsets.push_back(header.OpenerPos());
    }
  }
  found.LineCount = lines.LineAt(text.size());
  return found;
}

TFormLineMap::TFormLineMap(std::vector<int> originalHeaders, std::string convertedText)
    : FOriginal(std::move(originalHeaders)),
      FConverted(FindObjectHeaders(convertedText)),
      FText(std::move(convertedText)) {}

TFormLineMap::TFormLineMap(std::vector<int> originalHeaders, TObjectHeaders convertedHeaders,
                           std::size_t headersTextSize, std::string convertedText)
    : FOriginal(std::move(originalHeaders)),
      FConverted(std::move(convertedHeaders)),
      FText(std::move(convertedText)) {
  // Given offsets that do not find their headers' keywords in the text are
  // not trusted: the text is read for them.
  if (FText.size() >= headersTextSize) {
    FOffsetShift = FText.size() - headersTextSize;
    if (std::all_of(FConverted.Offsets.begin(), FConverted.Offsets.end(),
                    [this](std::size_t offset) { return StartsHeader(offset + FOffsetShift); }))
      return;
  }
  FConverted = FindObjectHeaders(FText);
  FOffsetShift = 0;
}

// True when an object keyword ("object", "inherited", "inline") begins at
// `offset` of the text.
bool TFormLineMap::StartsHeader(std::size_t offset) const {
  const std::string_view rest = std::string_view(FText).substr(std::min(offset, FText.size()));
  return std::any_of(
      std::begin(ObjectKeywords), std::end(ObjectKeywords), [rest](std::string_view keyword) {
        return rest.size() >= keyword.size() &&
               std::equal(keyword.begin(), keyword.end(), rest.begin(), [](char k, char c) {
                 return k == std::tolower(static_cast<unsigned char>(c));
               });
      });
}

std::size_t TFormLineMap::LineAfterHeader(std::size_t index) const {
  return NextLineStart(FText, FConverted.Offsets[index] + FOffsetShift);
}

std::size_t TFormLineMap::HeaderAt(int line) const {
  const auto after = std::upper_bound(FOriginal.begin(), FOriginal.end(), line);
  const auto index = static_cast<std::size_t>(after - FOriginal.begin());
  return index == 0 || index > FConverted.Lines.size() ? std::string::npos : index - 1;
}

int TFormLineMap::LineOf(int line) const {
  const std::size_t index = HeaderAt(line);
  if (index == std::string::npos)
    return line;
  const int converted = FConverted.Lines[index] + (line - FOriginal[index]);
  const std::vector<int>& headers = FConverted.Lines;
  if (index + 1 < headers.size())
    return std::min(converted, std::max(headers[index], headers[index + 1] - 1));
  return std::min(converted, FConverted.LineCount);
}

int TFormLineMap::PropertyLine(int objectLine, std::string_view name) const {
  const std::size_t index = HeaderAt(objectLine);
  if (index == std::string::npos)
    return objectLine;
  const std::vector<int>& headers = FConverted.Lines;
  const int header = headers[index];
  const int end = index + 1 < headers.size() ? headers[index + 1] : FConverted.LineCount + 1;
  // The object's own lines, read from its header on.
  const std::string_view text = FText;
  std::size_t start = LineAfterHeader(index);
  for (int line = header + 1; line < end && start < text.size(); ++line) {
    const std::size_t next = NextLineStart(text, start);
    if (SetsProperty(text.substr(start, next - start), name))
      return line;
    start = next;
  }
  return header;
}

}  // namespace migwizard
