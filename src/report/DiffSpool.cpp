#include "report/DiffSpool.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/FileDiff.h"
#include "report/HtmlText.h"
#include "rtl/Exceptions.h"
#include "rtl/FileSystem.h"
#include "rtl/TempFiles.h"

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

void Fail(const char* what) {
  throw EInOutError(std::string("Cannot keep the report's diffs: ") + what);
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

TDiffSpool::TDiffSpool() : FFile(std::tmpfile()) {
  if (FFile != nullptr)
    return;
  FNamedFile = TempNameBeside(Utf8Of(std::filesystem::temp_directory_path() / "migwizard-report"));
  FFile = std::fopen(FNamedFile.c_str(), "w+b");
  if (FFile == nullptr)
    Fail("no temporary file could be made.");
}

TDiffSpool::~TDiffSpool() {
  std::fclose(FFile);
  if (!FNamedFile.empty())
    DefaultFileSystem().DeleteFile(FNamedFile);
}

void TDiffSpool::Add(const std::string& file, const std::string& label, std::string_view diff) {
  if (diff.empty())
    return;
  const std::string section = DiffSection(label, diff);
  const long offset = std::ftell(FFile);
  if (offset < 0 || std::fwrite(section.data(), 1, section.size(), FFile) != section.size())
    Fail("the temporary file cannot be written.");
  FSections.push_back({file, offset, section.size()});
}

void TDiffSpool::LeaveOut(const std::string& file) {
  for (TSection& section : FSections) {
    if (section.File == file)
      section.Kept = false;
  }
}

int TDiffSpool::Count() const {
  return static_cast<int>(
      std::count_if(FSections.begin(), FSections.end(), [](const TSection& s) { return s.Kept; }));
}

void TDiffSpool::CopyTo(const std::function<void(std::string_view)>& write) const {
  std::fflush(FFile);
  std::string buffer(64 * 1024, '\0');
  for (const TSection& section : FSections) {
    if (!section.Kept)
      continue;
    if (std::fseek(FFile, section.Offset, SEEK_SET) != 0)
      Fail("the temporary file cannot be read.");
    for (std::size_t left = section.Size; left > 0;) {
      const std::size_t read = std::fread(buffer.data(), 1, std::min(left, buffer.size()), FFile);
      if (read == 0)
        Fail("the temporary file cannot be read.");
      write(std::string_view(buffer.data(), read));
      left -= read;
    }
  }
  std::fseek(FFile, 0, SEEK_END);
}

}  // namespace migwizard
