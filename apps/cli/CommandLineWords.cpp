#include "CommandLineWords.h"

#include <string_view>
#include <utility>

namespace migwizard::cli {

namespace {

// A remedy as the core words it, and as the command line does.
struct TRemedyWords {
  std::string_view Core;
  std::string_view CommandLine;
};

// In order: the restore command goes round the undo file before the
// backup-folder option is added.
constexpr TRemedyWords RemedyWords[] = {
    {"Restore it first from \"", "Restore it first (migwizard restore \""},
    {"\", or choose another backup folder.", "\"), or choose another backup folder."},
    {"choose another backup folder.", "choose another backup folder (--backup-dir)."},
    {"restore again without a record.", "restore again with --no-record."},
};

}  // namespace

std::string InCommandLineWords(std::string message) {
  for (const TRemedyWords& words : RemedyWords) {
    for (std::size_t at = message.find(words.Core); at != std::string::npos;
         at = message.find(words.Core, at + words.CommandLine.size()))
      message.replace(at, words.Core.size(), words.CommandLine);
  }
  return message;
}

}  // namespace migwizard::cli
