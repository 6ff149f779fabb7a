#include "forms/FormHeaderLines.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "forms/FormHeaderScanner.h"
#include "forms/FormWalkScanner.h"
#include "rtl/LineBreak.h"

namespace migwizard {

namespace {

// The offset where each line begins; lines end at LF, CR LF or a lone CR,
// as TLineCounter counts them.
std::vector<std::size_t> LineStarts(std::string_view text) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    if (text[i] == '\r' || text[i] == '\n')
      starts.push_back(i + 1);
  }
  return starts;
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

std::vector<int> ObjectHeaderLines(std::string_view text) {
  // The tokens are those the form walk reads, so a header is found where the
  // walk finds it and nowhere else (not in a string or a comment).
  TFormWalkScanner scanner(text);
  TFormHeaderScanner header;
  TLineCounter lines(text);
  std::vector<int> found;
  for (;;) {
    const int code = scanner.Next(header.Reading());
    if (code == TokenEnd)
      return found;
    if (header.Take(code, scanner.Token(), scanner.PrevPos()) == THeaderStep::Complete)
      found.push_back(lines.LineAt(header.OpenerPos()));
  }
}

TFormLineMap::TFormLineMap(std::vector<int> originalHeaders, std::string convertedText)
    : FOriginal(std::move(originalHeaders)),
      FConverted(ObjectHeaderLines(convertedText)),
      FText(std::move(convertedText)),
      FLineStarts(LineStarts(FText)) {}

std::size_t TFormLineMap::HeaderAt(int line) const {
  const auto after = std::upper_bound(FOriginal.begin(), FOriginal.end(), line);
  const auto index = static_cast<std::size_t>(after - FOriginal.begin());
  return index == 0 || index > FConverted.size() ? std::string::npos : index - 1;
}

int TFormLineMap::LineOf(int line) const {
  const std::size_t index = HeaderAt(line);
  if (index == std::string::npos)
    return line;
  const int converted = FConverted[index] + (line - FOriginal[index]);
  if (index + 1 < FConverted.size())
    return std::min(converted, std::max(FConverted[index], FConverted[index + 1] - 1));
  return std::min(converted, static_cast<int>(FLineStarts.size()));
}

int TFormLineMap::PropertyLine(int objectLine, std::string_view name) const {
  const std::size_t index = HeaderAt(objectLine);
  if (index == std::string::npos)
    return objectLine;
  const int header = FConverted[index];
  const int end = index + 1 < FConverted.size() ? FConverted[index + 1]
                                                : static_cast<int>(FLineStarts.size()) + 1;
  for (int line = header + 1; line < end; ++line) {
    if (SetsProperty(LineText(line), name))
      return line;
  }
  return header;
}

std::string_view TFormLineMap::LineText(int line) const {
  const auto index = static_cast<std::size_t>(line - 1);
  if (index >= FLineStarts.size())
    return {};
  const std::size_t start = FLineStarts[index];
  const std::size_t end = index + 1 < FLineStarts.size() ? FLineStarts[index + 1] : FText.size();
  return std::string_view(FText).substr(start, end - start);
}

}  // namespace migwizard
