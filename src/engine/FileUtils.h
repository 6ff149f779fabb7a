// File-system utilities of the engine: building paths, and the folder
// operations of the replace job (its temporary folder, backups, copy back).
//
// Paths use the platform's separator: "/" with the POSIX root "/" playing the
// part of a drive root, or "\" with drive letters on Windows. The path logic
// takes a TPathStyle (the native one by default) so that both sets of rules
// can be exercised on any platform. The folder operations work through a
// TFileSystem and report failure through their result, never by an error.
#pragma once

#include <string>
#include <string_view>

#include "rtl/FileSystem.h"

namespace migwizard {

enum class TPathStyle {
  psPosix,    // "/" separates; "/" is the root
  psWindows,  // "\" (or "/") separates; "C:\" is a drive root
};

#ifdef _WIN32
inline constexpr TPathStyle NativePathStyle = TPathStyle::psWindows;
#else
inline constexpr TPathStyle NativePathStyle = TPathStyle::psPosix;
#endif

// The separator the style writes.
char PathDelim(TPathStyle style = NativePathStyle);
bool IsPathDelim(char c, TPathStyle style = NativePathStyle);

// Turns the separators of a path written the Windows way (as Delphi project
// files write them) into the native separator.
std::string NativePath(std::string_view path);

// Dir and Name with exactly one separator between them: a separator is added
// to a non-empty Dir that lacks one, and a leading separator of a Name longer
// than one character is dropped. An empty Name gives Dir with a trailing
// separator; an empty Dir gives Name.
std::string JoinPath(std::string_view dir, std::string_view name,
                     TPathStyle style = NativePathStyle);

// The name after the last separator (or drive colon).
std::string ExtractFileName(std::string_view path, TPathStyle style = NativePathStyle);
// The folder part with its trailing separator ("" for a bare name).
std::string ExtractFilePath(std::string_view path, TPathStyle style = NativePathStyle);
// The folder part without a trailing separator, except for a root ("/", "C:\").
std::string ExtractFileDir(std::string_view path, TPathStyle style = NativePathStyle);
// The extension of the file name part with its dot, or "".
std::string ExtractFileExt(std::string_view path, TPathStyle style = NativePathStyle);
// The path with its extension replaced by `extension` (added when there is none).
std::string ChangeFileExt(std::string_view path, std::string_view extension,
                          TPathStyle style = NativePathStyle);

// The name of a file's backup copy: a tilde before the extension, whose case
// is kept (Unit1.pas gives Unit1.~pas; no extension or a lone dot gives ".~").
std::string BackupFileName(std::string_view fileName, TPathStyle style = NativePathStyle);

// Deletes everything inside a folder, depth first; entries that cannot be
// deleted stay (and so does their folder). False for an empty path (nothing is
// touched) or when anything stayed.
bool DeleteFolderContents(TFileSystem& fs, const std::string& dir);
// Deletes a folder with everything in it; true when the folder itself is gone.
// False for an empty path, which touches nothing.
bool DeleteFolder(TFileSystem& fs, const std::string& dir);

// Creates a new folder in the system's temporary folder named by the first
// three characters of `prefix` and a hexadecimal number, starting at
// `firstNumber` and counting up past names that are taken ("$DS1", "$DS2"...).
// Returns the folder's path, or "" when no folder could be created.
std::string CreateTempFolder(TFileSystem& fs, std::string_view prefix, int firstNumber);

// Creates a folder and every missing folder above it. A name that exists
// already (even as a file) counts as created. A root ("/", or "C:\" on
// Windows) is true without creating anything; a Windows-style path that
// begins with "\" fails.
bool CreateFolderPath(TFileSystem& fs, std::string_view path, TPathStyle style = NativePathStyle);

// The path of an existing file as it is spelled on disk: `path` itself when
// it exists (on Windows, which finds any spelling, with the file's name as the
// folder spells it), otherwise the entry of its folder whose name matches without
// regard to case (folders on the way are matched the same way), or "" when
// there is none. A bare name is only looked up as written. Delphi projects
// come from case-insensitive file systems and spell names loosely.
std::string FindFileNoCase(TFileSystem& fs, const std::string& path);

}  // namespace migwizard

namespace migwizard {

// True when a path names its own root: on POSIX a leading "/", in Windows
// style a drive letter with a colon or a network share ("\\server").
bool HasDrivePart(std::string_view path, TPathStyle style = NativePathStyle);

// The effective backup folder for the text a user gave: the text itself when
// it has a drive part, otherwise the text below `baseFolder` (an empty text
// gives the base folder with a trailing separator).
std::string ResolveBackupDir(std::string_view baseFolder, std::string_view text,
                             TPathStyle style = NativePathStyle);

}  // namespace migwizard
