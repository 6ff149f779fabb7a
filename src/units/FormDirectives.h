// The form files a unit's resource directives name ("{$R *.dfm}",
// "{$R Main.dfm}"), found on disk without regard to case. The unit rewriter
// queues them for the job; the alias pass reads those of units a run does not
// convert.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rtl/FileSystem.h"
#include "rtl/FolderUtils.h"

namespace migwizard {

// A comment that is a resource directive; `upper` is the comment in upper case.
bool IsResourceDirective(std::string_view upper);

// The form file a resource directive names and where it lies. `Named` is ""
// when the directive names no form; `OnDisk` is "" when no file of that name
// is found. `Shown` is the name as UTF-8 text, for the log and the lists.
struct TDirectiveForm {
  std::string Named;
  std::string OnDisk;
  std::string Shown;
};

// Looks for the form of a resource directive beside the unit at `sourcePath`.
// `comment` is the directive as written, `upper` the same in upper case;
// `utf8` tells that the unit's text is held as UTF-8. An 8-bit unit's name is
// first taken as the system reads 8-bit file names and, when that file is
// not there, as Windows-1252 text in UTF-8, the form a tree copied from
// Windows to a UTF-8 file system has.
TDirectiveForm FindDirectiveForm(TFileSystem& fileSystem, const std::string& comment,
                                 const std::string& upper, const std::string& sourcePath, bool utf8,
                                 TFolderListings* listings);

// The form files that the resource directives of a unit's text name and
// that are found on disk, in the order the directives come.
std::vector<std::string> FormFilesOfUnit(TFileSystem& fileSystem, std::string_view text,
                                         const std::string& sourcePath, bool utf8,
                                         TFolderListings* listings);

}  // namespace migwizard
