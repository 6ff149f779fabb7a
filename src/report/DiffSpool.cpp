#include "report/DiffSpool.h"

#include <string>

#include "engine/FileDiff.h"
#include "report/HtmlText.h"
#include "rtl/FileSystem.h"

namespace migwizard {

namespace {

// The class a diff line is shown with: file header, hunk, added, removed,
// or none for a line of context.
const char* LineClass(std::string_view line) {
  if (line.starts_with("+++ ") || line.starts_with("--- "))
    return "h";
  if (line.starts_with("@@"))
    return "k";
  if (line.starts_with('+'))
    return "a";
  if (line.starts_with('-'))
    return "d";
  return nullptr;
}

void AppendLine(std::string& out, std::string_view line) {
  if (const char* cls = LineClass(line)) {
    out += "<span class=\"";
    out += cls;
    out += "\">";
    AppendEscaped(out, line);
    out += "</span>\n";
    return;
  }
  AppendEscaped(out, line);
  out += '\n';
}

}  // namespace

std::string DiffLabel(const std::string& original, const std::string& baseFolder) {
  return Utf8Of(PathOf(original).lexically_relative(PathOf(baseFolder)).generic_u8string());
}

std::string ConvertedFileDiff(TFileSystem& fs, const std::string& original,
                              const std::string& output, const std::string& baseFolder) {
  return FileDiff(original, fs.ReadFile(original), fs.ReadFile(output),
                  DiffLabel(original, baseFolder));
}

std::string DiffSection(const std::string& label, std::string_view diff) {
  std::string out = "<section class=\"file\"><h3>";
  AppendEscaped(out, label);
  out += "</h3>\n<pre class=\"diff\">";
  while (!diff.empty()) {
    const std::size_t end = diff.find('\n');
    const std::string_view line = diff.substr(0, end);
    AppendLine(out, line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    diff.remove_prefix(end == std::string_view::npos ? diff.size() : end + 1);
  }
  out += "</pre></section>\n";
  return out;
}

TDiffSpool::TDiffSpool() : FSections("the report's diffs") {}

void TDiffSpool::Add(const std::string& file, const std::string& label, std::string_view diff) {
  if (!diff.empty())
    FSections.Add(file, DiffSection(label, diff));
}

void TDiffSpool::LeaveOut(const std::string& file) {
  FSections.LeaveOut(file);
}

int TDiffSpool::Count() const {
  return FSections.Count();
}

void TDiffSpool::CopyTo(const std::function<void(std::string_view)>& write) const {
  FSections.CopyTo(write);
}

}  // namespace migwizard
