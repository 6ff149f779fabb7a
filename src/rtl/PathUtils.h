// Path text: building paths and taking them apart, without touching the disk.
//
// Paths use the platform's separator: "/" with the POSIX root "/" playing the
// part of a drive root, or "\" with drive letters on Windows. Every function
// takes a TPathStyle (the native one by default) so that both sets of rules
// can be exercised on any platform.
#pragma once

#include <string>
#include <string_view>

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

// True when a path names its own root, so that it does not depend on a
// current folder: on POSIX a leading "/", in Windows style a drive letter
// with a colon or a network share ("\\server").
bool IsAbsolutePath(std::string_view path, TPathStyle style = NativePathStyle);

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

}  // namespace migwizard
