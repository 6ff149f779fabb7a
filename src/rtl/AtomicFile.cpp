#include "rtl/AtomicFile.h"

#include <filesystem>
#include <optional>

#include "rtl/Exceptions.h"
#include "rtl/ScopeExit.h"
#include "rtl/TempFiles.h"

namespace migwizard {

namespace {

// Gives a file the permission bits `permissions` (when there are any) unless
// it has them already: a file made with the usual bits keeps them without a
// write to the file system.
void GivePermissions(TFileSystem& fileSystem, const std::string& path,
                     const std::optional<TFilePermissions>& permissions) {
  if (permissions && fileSystem.GetPermissions(path) != permissions)
    fileSystem.SetPermissions(path, *permissions);
}

// Gives a finished temporary file the target's permission bits (when it had
// any) and renames it over the target; a temporary file that cannot take the
// target's place is deleted. False when the rename failed, whose reason
// stays the file system's last error.
bool PutInPlace(TFileSystem& fileSystem, const std::string& temporary, const std::string& target,
                const std::optional<TFilePermissions>& permissions) {
  GivePermissions(fileSystem, temporary, permissions);
  // The temporary file was made here, exclusively: it is not looked at again.
  if (fileSystem.RenameOver(temporary, target))
    return true;
  fileSystem.DeleteFile(temporary);
  return false;
}

// Makes a new temporary file beside `final` (a regular file or nothing,
// never a link) with `make`, runs the last look and puts the new file in
// place with `permissions`. False when making it or the rename failed.
bool PutNewVersionInPlace(TFileSystem& fileSystem, const std::string& final,
                          const std::optional<TFilePermissions>& permissions,
                          const TLastLook& lastLook,
                          const std::function<bool(const std::string&)>& make) {
  const std::string temporary = TempNameBeside(final);
  if (!make(temporary))
    return false;
  if (lastLook) {
    TScopeExit removeTemporary([&] { fileSystem.DeleteFile(temporary); });
    lastLook();
    removeTemporary.Release();
  }
  return PutInPlace(fileSystem, temporary, final, permissions);
}

}  // namespace

std::string FinalTarget(TFileSystem& fileSystem, const std::string& path) {
  if (fileSystem.KindOf(path) != TFileKind::fkLink)
    return path;
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(PathOf(path), ec);
  return ec ? std::string() : Utf8Of(target);
}

void WriteFileAtomically(TFileSystem& fileSystem, const std::string& path, std::string_view bytes) {
  const TFileKind kind = fileSystem.KindOf(path);
  if (kind != TFileKind::fkNone && kind != TFileKind::fkRegular)
    throw EInOutError("Cannot write file \"" + path + "\". It is not a regular file.");
  const std::string temporary = TempNameBeside(path);
  fileSystem.CreateNewFile(temporary, bytes);
  if (!PutInPlace(fileSystem, temporary, path, fileSystem.GetPermissions(path)))
    throw EInOutError("Cannot write file \"" + path + "\". " + fileSystem.LastError());
}

void WriteFileThroughLinks(TFileSystem& fileSystem, const std::string& path,
                           std::string_view bytes) {
  if (fileSystem.KindOf(path) != TFileKind::fkLink) {
    WriteFileAtomically(fileSystem, path, bytes);
    return;
  }
  const std::string final = FinalTarget(fileSystem, path);
  if (final.empty())
    throw EInOutError("Cannot write file \"" + path + "\". It is a link that leads nowhere.");
  if (fileSystem.KindOf(final) != TFileKind::fkRegular) {
    throw EInOutError("Cannot write file \"" + path + "\". It is a link to \"" + final +
                      "\", which is not a regular file.");
  }
  WriteFileAtomically(fileSystem, final, bytes);
}

bool ReplaceFileAtomically(TFileSystem& fileSystem, const std::string& source,
                           const std::string& target, const TLastLook& lastLook) {
  const std::string final = FinalTarget(fileSystem, target);
  if (final.empty())
    return false;
  return PutNewVersionInPlace(
      fileSystem, final, fileSystem.GetPermissions(final), lastLook,
      [&](const std::string& temporary) { return fileSystem.CopyFile(source, temporary); });
}

bool ReplaceRegularFileWith(TFileSystem& fileSystem, std::string_view bytes,
                            const std::string& target, TFilePermissions permissions,
                            const TLastLook& lastLook) {
  return PutNewVersionInPlace(
      fileSystem, target, permissions, lastLook,
      [&](const std::string& temporary) { return fileSystem.WriteNewFile(temporary, bytes); });
}

bool MoveFileOver(TFileSystem& fileSystem, const std::string& source, const std::string& target,
                  const TLastLook& lastLook) {
  const std::string final = FinalTarget(fileSystem, target);
  if (final.empty())
    return false;
  GivePermissions(fileSystem, source, fileSystem.GetPermissions(final));
  if (lastLook)
    lastLook();
  if (fileSystem.RenameFile(source, final))
    return true;
  return ReplaceFileAtomically(fileSystem, source, final, lastLook);
}

}  // namespace migwizard
