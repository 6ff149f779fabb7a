#include <windows.h>

#include "rtl/WideText.h"
#include "testing/PlantedFiles.h"

namespace migwizard::testkit {

bool MakeFifo(const std::string&) {
  return false;
}

bool MakeLink(const std::string& target, const std::string& link) {
  const std::wstring wideTarget = WideFromUtf8(target);
  const DWORD attributes = GetFileAttributesW(wideTarget.c_str());
  DWORD flags = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  const std::wstring wideLink = WideFromUtf8(link);
  if (!CreateSymbolicLinkW(wideLink.c_str(), wideTarget.c_str(), flags))
    return false;
  // Wine makes a link of its host system, which Windows calls do not show as
  // one: such a link cannot stand for a Windows link in a test.
  const DWORD made = GetFileAttributesW(wideLink.c_str());
  if (made != INVALID_FILE_ATTRIBUTES && (made & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
    return true;
  if ((flags & SYMBOLIC_LINK_FLAG_DIRECTORY) != 0)
    RemoveDirectoryW(wideLink.c_str());
  else
    DeleteFileW(wideLink.c_str());
  return false;
}

}  // namespace migwizard::testkit
