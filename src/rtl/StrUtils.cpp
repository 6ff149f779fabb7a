#include "rtl/StrUtils.h"

#include <charconv>

#include "rtl/Exceptions.h"

namespace migwizard {

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = UpCaseChar(c);
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    c = LowCaseChar(c);
  return result;
}

int CompareText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(UpCaseChar(a[i]));
    const auto cb = static_cast<unsigned char>(UpCaseChar(b[i]));
    if (ca != cb)
      return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size())
    return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::size_t FindText(std::string_view haystack, std::string_view needle, std::size_t from) {
  if (needle.size() > haystack.size())
    return std::string::npos;
  for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i) {
    if (SameText(haystack.substr(i, needle.size()), needle))
      return i;
  }
  return std::string::npos;
}

bool EndsText(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && SameText(text.substr(text.size() - suffix.size()), suffix);
}

namespace {

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string Shortened(std::string_view text, std::size_t limit) {
  if (text.size() <= limit)
    return std::string(text);
  std::size_t head = limit * 2 / 3;
  std::size_t tail = text.size() - limit / 3;
  while (head > 0 && IsUtf8Continuation(text[head]))
    --head;
  while (tail < text.size() && IsUtf8Continuation(text[tail]))
    ++tail;
  return std::string(text.substr(0, head)) + "..." + std::string(text.substr(tail)) + " (" +
         std::to_string(text.size()) + " bytes)";
}

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string result;
  auto arg = args.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const bool placeholder =
        format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd');
    if (placeholder && arg != args.end()) {
      result += *arg++;
      ++i;
    } else {
      result += format[i];
    }
  }
  return result;
}

std::string RemoveAmpersands(std::string_view caption) {
  std::string result;
  result.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&')
      result += caption[i];
    else if (i + 1 < caption.size() && caption[i + 1] == '&')
      result += caption[++i];
  }
  return result;
}

int StrToInt(std::string_view text) {
  std::string_view digits = text;
  // One sign at most: a "+" is dropped, and a "-" after it is not a number.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-')
      digits = {};
  }
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  }
  return value;
}

int StrToIntDef(std::string_view text, int fallback) {
  try {
    return StrToInt(text);
  } catch (const EConvertError&) {
    return fallback;
  }
}

}  // namespace migwizard
