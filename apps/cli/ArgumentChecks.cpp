#include "ArgumentChecks.h"

#include <filesystem>
#include <iostream>
#include <limits>

#include "rtl/FileSystem.h"
#include "rtl/StrUtils.h"

namespace migwizard::cli {

namespace {

namespace fs = std::filesystem;

bool IsUnitName(const fs::path& name) {
  const std::string extension = UpperCase(name.extension().string());
  return extension == ".PAS" || extension == ".DPR";
}

// The units in `folder`, and in its subfolders when `recursive`, counted up
// to `enough`: a caller that asks whether there is one lists no more of the
// tree than it takes to find it.
int UnitsIn(const fs::path& folder, bool recursive, int enough) {
  int count = 0;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (count >= enough)
      break;
    std::error_code kindError;
    if (entry.is_symlink(kindError))
      continue;
    if (entry.is_directory(kindError)) {
      count += recursive ? UnitsIn(entry.path(), true, enough - count) : 0;
    } else if (entry.is_regular_file(kindError) && IsUnitName(entry.path().filename())) {
      ++count;
    }
  }
  return count;
}

// The subcommand of that name, or null.
const CLI::App* Subcommand(const CLI::App& app, const std::string& name) {
  for (const CLI::App* sub : app.get_subcommands({})) {
    if (sub->get_name() == name)
      return sub;
  }
  return nullptr;
}

// The subcommand named on the command line, or null.
const CLI::App* ChosenSubcommand(const CLI::App& app, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (const CLI::App* sub = Subcommand(app, argv[i]))
      return sub;
  }
  return nullptr;
}

// The first word that is not an option (the command's own options take no
// value), when it names no subcommand.
std::string UnknownSubcommand(const CLI::App& app, int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.empty() || word[0] == '-')
      continue;
    return Subcommand(app, word) == nullptr ? word : std::string();
  }
  return std::string();
}

// The words after the subcommand that look like options it does not have.
std::string UnknownOptions(const CLI::App& sub, int argc, const char* const* argv) {
  std::string unknown;
  bool afterSubcommand = false;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == sub.get_name())
      afterSubcommand = true;
    if (!afterSubcommand || word.size() < 2 || word[0] != '-' || word == "--")
      continue;
    const std::string name = word.substr(0, word.find('='));
    if (sub.get_option_no_throw(name) == nullptr)
      unknown += (unknown.empty() ? "" : ", ") + name;
  }
  return unknown;
}

// What a path names, following links: nothing (also when it cannot be
// looked at), a folder, or something else that can be opened as a file.
enum class TPathKind { None, Folder, File };

TPathKind KindOfPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(PathOf(path), error);
  if (error || !std::filesystem::exists(status))
    return TPathKind::None;
  return std::filesystem::is_directory(status) ? TPathKind::Folder : TPathKind::File;
}

}  // namespace

namespace {

// Accepts a path that names the `wanted` kind; the texts name the fault.
CLI::Validator ExistingKindValidator(TPathKind wanted, std::string missing, std::string otherKind,
                                     std::string typeName) {
  return CLI::Validator(
      [=](std::string& path) -> std::string {
        const TPathKind kind = KindOfPath(path);
        if (kind == wanted)
          return std::string();
        return (kind == TPathKind::None ? missing : otherKind) + path;
      },
      typeName);
}

}  // namespace

CLI::Validator ExistingFileValidator() {
  return ExistingKindValidator(TPathKind::File,
                               "File does not exist: ", "File is actually a directory: ", "FILE");
}

CLI::Validator ExistingFolderValidator() {
  return ExistingKindValidator(
      TPathKind::Folder, "Directory does not exist: ", "Directory is actually a file: ", "DIR");
}

CLI::Validator ProjectFileValidator() {
  return CLI::Validator(
      [](std::string& path) -> std::string {
        const std::string extension = UpperCase(Utf8Of(PathOf(path).extension()));
        if (extension != ".DPR" && extension != ".DPK")
          return "not a Delphi project (.dpr or .dpk): " + path;
        return std::string();
      },
      "");
}

CLI::Validator JobsValidator() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        const bool digits = !value.empty() && value.size() < 6 &&
                            value.find_first_not_of("0123456789") == std::string::npos;
        if (digits && std::stoi(value) >= 1)
          return std::string();
        return "wants a whole number of 1 or more, not \"" + value + "\"";
      },
      "N");
}

// A run over subfolders leaves nothing out, and only whether it has a unit
// matters: the tree it lists itself is not listed whole here first.
TFolderUnits CountFolderUnits(const std::string& folder, bool includeSubDirs) {
  constexpr int Unlimited = std::numeric_limits<int>::max();
  TFolderUnits count;
  count.Included = UnitsIn(folder, includeSubDirs, includeSubDirs ? 1 : Unlimited);
  count.LeftOut = includeSubDirs ? 0 : UnitsIn(folder, true, Unlimited) - count.Included;
  return count;
}

std::string FolderRunNotice(const std::string& folder, bool includeSubDirs, bool& fatal) {
  const TFolderUnits units = CountFolderUnits(folder, includeSubDirs);
  fatal = units.Included == 0;
  std::string notice;
  if (fatal)
    notice = "No unit (.pas, .dpr) to convert in the folder \"" + DisplayPath(folder) + "\".";
  if (units.LeftOut > 0) {
    notice += (fatal ? " " : "Note: ") + std::to_string(units.LeftOut) +
              (units.LeftOut == 1 ? " unit" : " units") +
              " in subfolders left out; --subdirs includes them.";
  }
  return notice;
}

bool CheckFolderRun(const std::string& folder, bool includeSubDirs, bool quiet) {
  bool fatal = false;
  const std::string notice = FolderRunNotice(folder, includeSubDirs, fatal);
  if (fatal || (!quiet && !notice.empty()))
    std::cerr << notice << "\n";
  return !fatal;
}

std::string ParseErrorMessage(const CLI::App& app, const CLI::ParseError& error, int argc,
                              const char* const* argv) {
  const CLI::App* sub = ChosenSubcommand(app, argc, argv);
  if (sub == nullptr) {
    const std::string word = UnknownSubcommand(app, argc, argv);
    const std::string what = word.empty() ? error.what() : "Unknown subcommand \"" + word + "\".";
    return what + "\nRun 'migwizard --help' for the subcommands.";
  }
  const std::string unknown = UnknownOptions(*sub, argc, argv);
  const std::string what = unknown.empty() ? error.what() : "Unknown option " + unknown + ".";
  return what + "\nRun 'migwizard " + sub->get_name() + " --help' for its options.";
}

std::string DisplayPath(const std::string& path) {
  std::error_code error;
  const fs::path absolute = fs::absolute(PathOf(path), error);
  return Utf8Of((error ? PathOf(path) : absolute).lexically_normal());
}

}  // namespace migwizard::cli
