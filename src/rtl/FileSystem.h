// TFileSystem: the narrow interface through which the engine reaches files
// and folders, so that tests can wrap it and make any one operation fail.
//
// Two kinds of operations: whole-file reads and writes (and the open-for-
// writing stream of the log) throw EInOutError naming the file; the folder
// and copy helpers report through a Boolean (or TCreateFolderResult), as the
// file utilities built on them do. Paths are UTF-8 strings in the platform's
// own form (drive letters, "\" and UNC names on Windows).
//
// TDiskFileSystem works on the system's own calls (DiskFileSystemPosix.cpp,
// DiskFileSystemWindows.cpp); DefaultFileSystem() is the one
// instance the product uses. Tests wrap it in TFaultyFileSystem
// (testing/FaultyFileSystem.h) to make chosen calls fail.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace migwizard {

// One entry of a folder. IsFolder is true only for a real folder: a symbolic
// link is reported as a non-folder, so that deleting or copying a tree never
// walks into the folder a link points to.
struct TFolderEntry {
  std::string Name;
  bool IsFolder = false;

  bool operator==(const TFolderEntry&) const = default;
};

enum class TCreateFolderResult {
  crCreated,  // the folder did not exist and was created
  crExists,   // something (a folder or a file) of that name exists already
  crFailed,   // the folder could not be created
};

using TFilePermissions = std::filesystem::perms;

// What a path itself names, a final symbolic link not followed.
enum class TFileKind {
  fkNone,     // nothing of that name (or it cannot be examined)
  fkRegular,  // a regular file
  fkFolder,   // a folder
  fkLink,     // a symbolic link, whatever it points to
  fkOther,    // a FIFO, socket or device
};

// What tells one version of a file from another without reading it: its
// size, its last modification time and the file itself (device and inode
// where the system has them, zero otherwise). A file written in place, or
// replaced by another through a rename, gets another identity.
struct TFileIdentity {
  std::uintmax_t Size = 0;
  std::int64_t ModifiedNs = 0;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;

  bool operator==(const TFileIdentity&) const = default;
};

// What one look at a file tells: its kind and, for a regular file, its
// permission bits and identity (nothing where they cannot be read).
struct TFileStatus {
  TFileKind Kind = TFileKind::fkNone;
  std::optional<TFilePermissions> Permissions;
  std::optional<TFileIdentity> Identity;
};

// An exclusive lock on a folder, held until the object is destroyed. The
// system releases it when the process ends, so a killed run never blocks
// the next one.
class TFolderLock {
 public:
  virtual ~TFolderLock() = default;
};

// A file open for writing. Every Write is appended and handed to the
// operating system before it returns; errors throw EInOutError naming the file.
class TOutputFile {
 public:
  virtual ~TOutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Closes the file; closing a closed file does nothing.
  virtual void Close() = 0;
};

// An output held in memory: a converted file is built whole before anything
// is written, so that an unchanged one is never written at all and a changed
// one is written once, with no reading back.
class TMemoryOutput : public TOutputFile {
 public:
  void Write(std::string_view bytes) override { FBytes += bytes; }
  void Close() override {}
  std::string& Bytes() { return FBytes; }

 private:
  std::string FBytes;
};

class TFileSystem {
 public:
  virtual ~TFileSystem() = default;

  // The whole content of a regular file (a link to one is followed). Anything
  // else (a FIFO, a device, a socket) is refused without being opened for
  // reading, so a run never waits on it.
  virtual std::string ReadFile(const std::string& path) = 0;
  // ReadFile, and what the file read was when it was opened: its identity
  // and permission bits, and the kind fkLink when `path` is a symbolic link
  // (the file read is the one it leads to), fkRegular otherwise. This
  // version looks at the path before reading it; a system that can tells it
  // from the open file.
  virtual std::string ReadFileWithStatus(const std::string& path, TFileStatus& status);
  // Creates or replaces a file with the given content; a symbolic link at
  // `path` is refused, never written through.
  virtual void WriteFile(const std::string& path, std::string_view bytes) = 0;
  // Creates a file that does not exist yet; a name that is taken (by a file,
  // a link or anything else) is an error, so nothing is ever overwritten.
  virtual void CreateNewFile(const std::string& path, std::string_view bytes) = 0;
  // CreateNewFile reporting as CopyFile does: false, with the reason in
  // LastError, when the file could not be made whole (nothing is left then).
  virtual bool WriteNewFile(const std::string& path, std::string_view bytes);
  // Creates or replaces a file and keeps it open for writing; a symbolic
  // link or anything but a regular file at `path` is refused.
  virtual std::unique_ptr<TOutputFile> OpenForWriting(const std::string& path) = 0;
  // Creates a file that does not exist yet, as CreateNewFile does, and keeps
  // it open for writing: a large file of the tool's own is written in blocks
  // rather than built whole first. This version creates the file empty and
  // opens it again; a system that can do both at once does.
  virtual std::unique_ptr<TOutputFile> CreateNewForWriting(const std::string& path);

  // Copies a regular file to a new file; false when the source is not a
  // regular file or the target's name is taken (nothing is overwritten).
  virtual bool CopyFile(const std::string& source, const std::string& target) = 0;
  // As CopyFile, for a copy that nothing will ever write in place (a backup
  // of a file that is only ever replaced whole): where it can, the new name
  // is a second link to the source's own file instead of a copy of its bytes.
  // A source with other names already, or that is a link, is copied.
  virtual bool CopyOrLinkFile(const std::string& source, const std::string& target) {
    return CopyFile(source, target);
  }
  // Renames (moves) a file, replacing an existing target file.
  virtual bool RenameFile(const std::string& source, const std::string& target) = 0;
  // RenameFile for a source the caller wrote itself (never a folder) over a
  // target it has just looked at: the source is not looked at again.
  virtual bool RenameOver(const std::string& source, const std::string& target) {
    return RenameFile(source, target);
  }
  // Makes `target` (a name not taken) a second name of the file `source`
  // names, when that is a regular file (not a link) with no other name that
  // is still the file `identity` tells: a backup that holds what was read,
  // made and checked in one go. False, with nothing left at `target`,
  // otherwise; the caller then copies as CopyOrLinkFile does. This version
  // never links.
  virtual bool LinkUnchanged(const std::string& /*source*/, const std::string& /*target*/,
                             const TFileIdentity& /*identity*/) {
    return false;
  }
  // A hint that a file just written will later replace another by a rename:
  // its data starts on its way to the disk now, on the calling thread, where
  // otherwise the rename itself would wait for that (Linux file systems
  // write a file out before it replaces another). Does nothing elsewhere or
  // when the file cannot be opened; the rename stays correct either way.
  virtual void StartWritingOut(const std::string& /*path*/) {}
  // WriteFile, then gives the file `permissions` (when there are any) and
  // (with `startWritingOut`) calls StartWritingOut; a file system that can
  // do all through one open file does. Throws EInOutError as WriteFile does.
  virtual void WriteOutputFile(const std::string& path, std::string_view bytes,
                               bool startWritingOut,
                               const std::optional<TFilePermissions>& permissions);
  // Whether two existing paths lie on the same volume, where one can be
  // renamed over the other without a copy; false when either is missing or
  // it cannot be told.
  virtual bool OnSameVolume(const std::string& /*first*/, const std::string& /*second*/) {
    return false;
  }
  // Removes a file (or a symbolic link); never a folder.
  virtual bool DeleteFile(const std::string& path) = 0;

  // Creates one folder; its parent must exist.
  virtual TCreateFolderResult CreateFolder(const std::string& path) = 0;
  // Removes one empty folder.
  virtual bool RemoveFolder(const std::string& path) = 0;

  // True for an existing file (anything but a folder).
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool FolderExists(const std::string& path) = 0;
  // The entries of a folder without "." and "..", sorted by name so that
  // every run sees the same order. Throws EInOutError naming the folder and
  // the system's reason when it cannot be read.
  virtual std::vector<TFolderEntry> ReadFolder(const std::string& path) = 0;
  // As ReadFolder, but empty when the folder cannot be read: for clean-up
  // and look-ups where a missing folder simply holds nothing.
  std::vector<TFolderEntry> ListFolder(const std::string& path);
  // What `path` itself names, a final link not followed.
  virtual TFileKind KindOf(const std::string& path) = 0;
  // What `path` itself names, a final link not followed, with a regular
  // file's permission bits and identity. This version asks KindOf,
  // GetPermissions and IdentityOf; a system that can looks once.
  virtual TFileStatus StatusOf(const std::string& path);
  // Takes the exclusive lock of a run on a folder; null when another run
  // holds it. Throws EInOutError when the folder cannot be opened. On a
  // POSIX system the folder itself is locked (flock). A folder cannot be
  // locked on Windows: there the lock is the file LockFileName in the
  // folder, created anew (never over an existing file), opened for this
  // process alone and removed by the system when the lock ends or the
  // process dies; a file of that name that no run holds is an error.
  virtual std::unique_ptr<TFolderLock> LockFolder(const std::string& path) = 0;
  // True when the file may not be written: no write permission bit is set,
  // or the system refuses this process write access.
  virtual bool IsReadOnly(const std::string& path) = 0;
  // IsReadOnly of a file whose permission bits were just read: only what
  // the bits cannot tell is asked of the system.
  virtual bool IsReadOnlyWith(const std::string& path, TFilePermissions /*permissions*/) {
    return IsReadOnly(path);
  }
  // The system's reason for the last Boolean operation of this thread that
  // failed ("Permission denied"), or "" when none is known.
  virtual std::string LastError() = 0;

  // The system's folder for temporary files.
  virtual std::string TempFolder() = 0;

  // A file's permission bits, or nothing when they cannot be read.
  virtual std::optional<TFilePermissions> GetPermissions(const std::string& path) = 0;
  virtual bool SetPermissions(const std::string& path, TFilePermissions permissions) = 0;

  // The identity of the regular file a path names (a link followed), or
  // nothing when there is none. This version knows size and time only; the
  // disk file system adds the file's own number where the system has one.
  virtual std::optional<TFileIdentity> IdentityOf(const std::string& path);
};

// The name of the lock file of a run on Windows (see LockFolder).
inline constexpr const char* LockFileName = ".migwizard.lock";

// The real file system.
class TDiskFileSystem : public TFileSystem {
 public:
  std::string ReadFile(const std::string& path) override;
  void WriteFile(const std::string& path, std::string_view bytes) override;
#ifndef _WIN32
  std::string ReadFileWithStatus(const std::string& path, TFileStatus& status) override;
  void WriteOutputFile(const std::string& path, std::string_view bytes, bool startWritingOut,
                       const std::optional<TFilePermissions>& permissions) override;
#endif
  void CreateNewFile(const std::string& path, std::string_view bytes) override;
  bool WriteNewFile(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<TOutputFile> OpenForWriting(const std::string& path) override;
#ifndef _WIN32
  std::unique_ptr<TOutputFile> CreateNewForWriting(const std::string& path) override;
#endif
  bool CopyFile(const std::string& source, const std::string& target) override;
  bool CopyOrLinkFile(const std::string& source, const std::string& target) override;
  bool RenameFile(const std::string& source, const std::string& target) override;
#ifndef _WIN32
  bool RenameOver(const std::string& source, const std::string& target) override;
  bool LinkUnchanged(const std::string& source, const std::string& target,
                     const TFileIdentity& identity) override;
#endif
  void StartWritingOut(const std::string& path) override;
  bool OnSameVolume(const std::string& first, const std::string& second) override;
  bool DeleteFile(const std::string& path) override;
  TCreateFolderResult CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  std::vector<TFolderEntry> ReadFolder(const std::string& path) override;
  TFileKind KindOf(const std::string& path) override;
#ifndef _WIN32
  TFileStatus StatusOf(const std::string& path) override;
#endif
  std::unique_ptr<TFolderLock> LockFolder(const std::string& path) override;
  bool IsReadOnly(const std::string& path) override;
#ifndef _WIN32
  bool IsReadOnlyWith(const std::string& path, TFilePermissions permissions) override;
#endif
  std::string LastError() override;
  // $TMPDIR, or /tmp when it is not set (the platform's folder on Windows).
  std::string TempFolder() override;
  std::optional<TFilePermissions> GetPermissions(const std::string& path) override;
  bool SetPermissions(const std::string& path, TFilePermissions permissions) override;
#ifndef _WIN32
  std::optional<TFileIdentity> IdentityOf(const std::string& path) override;
#endif

 private:
  // Records the reason of a failed Boolean operation for LastError; false.
  static bool Failed(std::error_code error);
};

// The process-wide disk file system.
TFileSystem& DefaultFileSystem();

// A path from a UTF-8 file name, and back: the file system's paths are UTF-8
// on every platform, while std::filesystem reads a narrow string in the
// system's code page on Windows.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace migwizard
