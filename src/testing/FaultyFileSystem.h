// TFaultyFileSystem: a file system for tests that forwards every call to
// another one and fails the calls a test picks, to show that the engine
// survives a copy that fails, a file that cannot be opened or a full disk.
//
// A fault is an operation plus a condition: the n-th call of the operation
// from the moment the fault is added, or every call whose path (either path
// of a copy or rename) is a given path or lies below it. A failing call does
// what the real one does on failure: the whole-file and stream operations
// throw EInOutError naming the file, the others return false, crFailed, no
// entries or no permissions. A failing call is not forwarded. Calls may come
// from several threads at once; the n-th call is then the n-th to arrive.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "rtl/FileSystem.h"

namespace migwizard {

enum class TFileOperation {
  foReadFile,
  foWriteFile,
  foCreateNewFile,
  foOpenForWriting,
  foWriteStream,  // a Write on a file returned by OpenForWriting
  foCopyFile,
  foRenameFile,
  foDeleteFile,
  foCreateFolder,
  foRemoveFolder,
  foFileExists,
  foFolderExists,
  foListFolder,  // a ReadFolder (ListFolder goes through it)
  foTempFolder,
  foGetPermissions,
  foSetPermissions,
  foLockFolder,
};
inline constexpr int FileOperationCount = static_cast<int>(TFileOperation::foLockFolder) + 1;

class TFaultyFileSystem : public TFileSystem {
 public:
  // `inner` is borrowed and must outlive this object.
  explicit TFaultyFileSystem(TFileSystem& inner) : FInner(inner) {}

  // Fails the n-th call (1-based) of `operation` counted from now, once.
  void FailCall(TFileOperation operation, int n);
  // Fails every call of `operation` on `path` or on a path below it.
  void FailPath(TFileOperation operation, std::string path);
  // Runs `action` once, just before the n-th call (1-based) of `operation`
  // counted from now is forwarded: a test's way to change the tree at an
  // exact moment of a run (an edit between a file's conversion and its copy
  // back, a second run between another's checks and its writes).
  void BeforeCall(TFileOperation operation, int n, std::function<void()> action);
  // Removes every fault; the call counts stay.
  void ClearFaults();

  // Calls of an operation so far, failed ones included.
  int Calls(TFileOperation operation) const;
  // Calls that were made to fail.
  int Failures() const;

  std::string ReadFile(const std::string& path) override;
  void WriteFile(const std::string& path, std::string_view bytes) override;
  void CreateNewFile(const std::string& path, std::string_view bytes) override;
  std::unique_ptr<TOutputFile> OpenForWriting(const std::string& path) override;
  bool CopyFile(const std::string& source, const std::string& target) override;
  bool RenameFile(const std::string& source, const std::string& target) override;
  bool DeleteFile(const std::string& path) override;
  TCreateFolderResult CreateFolder(const std::string& path) override;
  bool RemoveFolder(const std::string& path) override;
  bool FileExists(const std::string& path) override;
  bool FolderExists(const std::string& path) override;
  std::vector<TFolderEntry> ReadFolder(const std::string& path) override;
  TFileKind KindOf(const std::string& path) override { return FInner.KindOf(path); }
  std::unique_ptr<TFolderLock> LockFolder(const std::string& path) override;
  bool IsReadOnly(const std::string& path) override { return FInner.IsReadOnly(path); }
  std::optional<TFileIdentity> IdentityOf(const std::string& path) override {
    return FInner.IdentityOf(path);
  }
  std::string LastError() override;
  std::string TempFolder() override;
  std::optional<TFilePermissions> GetPermissions(const std::string& path) override;
  bool SetPermissions(const std::string& path, TFilePermissions permissions) override;

  // Counts a call and tells whether it must fail; used by the open files too.
  bool ShouldFail(TFileOperation operation, const std::string& path,
                  const std::string& secondPath = std::string());

 private:
  struct TFault {
    TFileOperation Operation;
    int CallNumber;    // the call that fails, or 0 for a path fault
    std::string Path;  // the path fault's folder or file
  };

  struct THook {
    TFileOperation Operation;
    int CallNumber;
    std::function<void()> Action;
  };

  static int Index(TFileOperation operation) { return static_cast<int>(operation); }
  std::function<void()> TakeHook(TFileOperation operation);
  bool Matches(const TFault& fault, const std::string& path, const std::string& secondPath) const;

  TFileSystem& FInner;
  mutable std::mutex FLock;
  std::vector<TFault> FFaults;
  std::vector<THook> FHooks;
  std::array<int, FileOperationCount> FCalls{};
  int FFailures = 0;
  std::atomic<bool> FLastFailed = false;
};

}  // namespace migwizard
