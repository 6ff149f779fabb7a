#include "rtl/PathUtils.h"

namespace migwizard {

namespace {

bool IsNameDelim(char c, TPathStyle style) {
  return IsPathDelim(c, style) || (style == TPathStyle::psWindows && c == ':');
}

// The position just after the last separator (or drive colon), 0 when none.
std::size_t NameStart(std::string_view path, TPathStyle style) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsNameDelim(path[i - 1], style))
      return i;
  }
  return 0;
}

// The position of the extension's dot, or npos.
std::size_t ExtensionStart(std::string_view path, TPathStyle style) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos || dot < NameStart(path, style))
    return std::string_view::npos;
  return dot;
}

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

char PathDelim(TPathStyle style) {
  return style == TPathStyle::psWindows ? '\\' : '/';
}

bool IsPathDelim(char c, TPathStyle style) {
  return c == '/' || (style == TPathStyle::psWindows && c == '\\');
}

std::string NativePath(std::string_view path) {
  std::string result(path);
  for (char& c : result) {
    if (c == '\\' || c == '/')
      c = PathDelim();
  }
  return result;
}

bool IsAbsolutePath(std::string_view path, TPathStyle style) {
  if (style == TPathStyle::psPosix)
    return !path.empty() && path[0] == '/';
  const bool driveLetter = path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
  return driveLetter || path.substr(0, 2) == "\\\\";
}

std::string JoinPath(std::string_view dir, std::string_view name, TPathStyle style) {
  std::string result(dir);
  if (!result.empty() && !IsPathDelim(result.back(), style))
    result += PathDelim(style);
  if (name.size() > 1 && IsPathDelim(name.front(), style))
    name.remove_prefix(1);
  result += name;
  return result;
}

std::string ExtractFileName(std::string_view path, TPathStyle style) {
  return std::string(path.substr(NameStart(path, style)));
}

std::string ExtractFilePath(std::string_view path, TPathStyle style) {
  return std::string(path.substr(0, NameStart(path, style)));
}

std::string ExtractFileDir(std::string_view path, TPathStyle style) {
  std::size_t end = NameStart(path, style);
  // Drop the separator unless it ends a root ("/", "C:\") or follows another.
  if (end > 1 && IsPathDelim(path[end - 1], style) && !IsNameDelim(path[end - 2], style))
    --end;
  return std::string(path.substr(0, end));
}

std::string ExtractFileExt(std::string_view path, TPathStyle style) {
  const std::size_t dot = ExtensionStart(path, style);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view extension, TPathStyle style) {
  const std::size_t dot = ExtensionStart(path, style);
  std::string result(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
  result += extension;
  return result;
}

}  // namespace migwizard
