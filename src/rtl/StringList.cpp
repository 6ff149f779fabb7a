#include "rtl/StringList.h"

#include <cstring>

#include <algorithm>

#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

namespace migwizard {

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) {
    Assert(false, "list index out of bounds (" + std::to_string(index) + ")");
  }
}

const std::string& TStringList::Strings(int index) const {
  CheckIndex(index);
  return FItems[index].Str;
}

void TStringList::Put(int index, std::string value) {
  CheckIndex(index);
  Assert(!FSorted, "cannot put a string into a sorted list");
  FItems[index].Str = std::move(value);
}

int TStringList::InsertEntry(TEntry entry) {
  if (!FSorted) {
    FItems.push_back(std::move(entry));
    return Count() - 1;
  }
  int index = 0;
  if (Find(entry.Str, index))
    return index;
  FItems.insert(FItems.begin() + index, std::move(entry));
  return index;
}

int TStringList::Add(std::string value) {
  return InsertEntry({std::move(value), 0, nullptr});
}

int TStringList::AddObject(std::string value, std::unique_ptr<TObject> object) {
  return InsertEntry({std::move(value), 0, std::move(object)});
}

int TStringList::AddInt(std::string value, int number) {
  return InsertEntry({std::move(value), number, nullptr});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
}

void TStringList::Clear() {
  FItems.clear();
}

void TStringList::Truncate(int count) {
  if (count >= 0 && count < Count())
    FItems.resize(count);
}

int TStringList::IndexOf(std::string_view value) const {
  if (FSorted) {
    int index = 0;
    return Find(value, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i) {
    if (SameText(FItems[i].Str, value))
      return i;
  }
  return -1;
}

bool TStringList::Find(std::string_view value, int& index) const {
  int low = 0;
  int high = Count() - 1;
  bool found = false;
  while (low <= high) {
    const int mid = low + (high - low) / 2;
    const int c = CompareText(FItems[mid].Str, value);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0)
        found = true;  // keep going left: the first equal entry
    }
  }
  index = low;
  return found;
}

TObject* TStringList::Objects(int index) const {
  CheckIndex(index);
  return FItems[index].Obj.get();
}

std::unique_ptr<TObject> TStringList::ReleaseObject(int index) {
  CheckIndex(index);
  return std::move(FItems[index].Obj);
}

int TStringList::Integers(int index) const {
  CheckIndex(index);
  return FItems[index].Int;
}

void TStringList::SetInteger(int index, int number) {
  CheckIndex(index);
  FItems[index].Int = number;
}

std::string TStringList::Names(int index) const {
  const std::string& entry = Strings(index);
  const auto eq = entry.find('=');
  return eq == std::string::npos ? std::string() : entry.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& entry = Strings(index);
  const auto eq = entry.find('=');
  return eq == std::string::npos ? std::string() : entry.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& entry = FItems[i].Str;
    const auto eq = entry.find('=');
    if (eq != std::string::npos && SameText(std::string_view(entry).substr(0, eq), name)) {
      return i;
    }
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0)
      Delete(index);
    return;
  }
  std::string entry = std::string(name) + "=" + std::string(value);
  if (index < 0) {
    Add(std::move(entry));
  } else if (FSorted) {
    Delete(index);
    Add(std::move(entry));
  } else {
    FItems[index].Str = std::move(entry);
  }
}

std::string TStringList::Join(std::string_view separator) const {
  std::size_t size = 0;
  for (const auto& item : FItems)
    size += item.Str.size() + separator.size();
  std::string result;
  result.reserve(size);
  for (const auto& item : FItems) {
    result += item.Str;
    result += separator;
  }
  return result;
}

std::string TStringList::Text() const {
  return Join("\r\n");
}

namespace {

// Finds the line breaks of a text in order. The next LF is looked up once and
// remembered until the reading position passes it, so a text whose lines end
// at a lone CR (no LF anywhere ahead) is not scanned to its end for every line.
class TLineBreakFinder {
 public:
  explicit TLineBreakFinder(std::string_view text)
      : FText(text), FNextLf(Find('\n', 0, text.size())) {}

  // The offset of the first CR or LF from `from` on, or npos.
  std::size_t From(std::size_t from) {
    if (FNextLf != std::string_view::npos && FNextLf < from)
      FNextLf = Find('\n', from, FText.size());
    const std::size_t end = FNextLf != std::string_view::npos ? FNextLf : FText.size();
    const std::size_t cr = Find('\r', from, end);
    return cr != std::string_view::npos ? cr : FNextLf;
  }

 private:
  // The offset of `c` in [from, end), or npos.
  std::size_t Find(char c, std::size_t from, std::size_t end) const {
    if (from >= end)
      return std::string_view::npos;
    const auto* found = static_cast<const char*>(std::memchr(FText.data() + from, c, end - from));
    return found != nullptr ? static_cast<std::size_t>(found - FText.data())
                            : std::string_view::npos;
  }

  std::string_view FText;
  std::size_t FNextLf;  // the first LF at or after the reading position, or npos
};

}  // namespace

void TStringList::SetText(std::string_view text) {
  Clear();
  TLineBreakFinder lineBreaks(text);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lineBreak = lineBreaks.From(start);
    if (lineBreak == std::string_view::npos) {
      Add(std::string(text.substr(start)));
      return;
    }
    Add(std::string(text.substr(start, lineBreak - start)));
    const bool crlf =
        text[lineBreak] == '\r' && lineBreak + 1 < text.size() && text[lineBreak + 1] == '\n';
    start = lineBreak + (crlf ? 2 : 1);
  }
}

void TStringList::SetSorted(bool sorted) {
  if (sorted && !FSorted) {
    FSorted = true;
    Sort();
  }
  FSorted = sorted;
}

void TStringList::Sort() {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TEntry& a, const TEntry& b) { return CompareText(a.Str, b.Str) < 0; });
}

void TStringList::CustomSort(
    const std::function<bool(const std::string&, const std::string&)>& less) {
  std::stable_sort(FItems.begin(), FItems.end(),
                   [&less](const TEntry& a, const TEntry& b) { return less(a.Str, b.Str); });
}

}  // namespace migwizard
