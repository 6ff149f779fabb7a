#include "testing/FaultyFileSystem.h"

#include "rtl/Exceptions.h"

namespace migwizard {

namespace {

[[noreturn]] void RaiseInjected(const char* action, const std::string& path) {
  throw EInOutError(std::string("Cannot ") + action + " file \"" + path + "\". Injected fault");
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// True when `path` is `folder` or names something below it.
bool IsAtOrBelow(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0)
    return false;
  return path.size() == folder.size() || IsSeparator(folder.back()) ||
         IsSeparator(path[folder.size()]);
}

// A file open for writing whose writes can be made to fail.
class TFaultyOutputFile : public TOutputFile {
 public:
  TFaultyOutputFile(TFaultyFileSystem& owner, std::string path, std::unique_ptr<TOutputFile> inner)
      : FOwner(owner), FPath(std::move(path)), FInner(std::move(inner)) {}

  void Write(std::string_view bytes) override {
    if (FOwner.ShouldFail(TFileOperation::foWriteStream, FPath))
      RaiseInjected("write to", FPath);
    FInner->Write(bytes);
  }
  void Close() override { FInner->Close(); }

 private:
  TFaultyFileSystem& FOwner;
  std::string FPath;
  std::unique_ptr<TOutputFile> FInner;
};

}  // namespace

void TFaultyFileSystem::FailCall(TFileOperation operation, int n) {
  Assert(n >= 1, "the failing call is counted from 1");
  const std::lock_guard<std::mutex> lock(FLock);
  FFaults.push_back({operation, FCalls[Index(operation)] + n, std::string()});
}

void TFaultyFileSystem::BeforeCall(TFileOperation operation, int n, std::function<void()> action) {
  Assert(n >= 1, "the call is counted from 1");
  const std::lock_guard<std::mutex> lock(FLock);
  FHooks.push_back({operation, FCalls[Index(operation)] + n, std::move(action)});
}

void TFaultyFileSystem::FailPath(TFileOperation operation, std::string path) {
  Assert(!path.empty(), "a path fault needs a path");
  const std::lock_guard<std::mutex> lock(FLock);
  FFaults.push_back({operation, 0, std::move(path)});
}

void TFaultyFileSystem::ClearFaults() {
  const std::lock_guard<std::mutex> lock(FLock);
  FFaults.clear();
}

int TFaultyFileSystem::Calls(TFileOperation operation) const {
  const std::lock_guard<std::mutex> lock(FLock);
  return FCalls[Index(operation)];
}

int TFaultyFileSystem::Failures() const {
  const std::lock_guard<std::mutex> lock(FLock);
  return FFailures;
}

bool TFaultyFileSystem::Matches(const TFault& fault, const std::string& path,
                                const std::string& secondPath) const {
  if (fault.CallNumber != 0)
    return fault.CallNumber == FCalls[Index(fault.Operation)];
  return IsAtOrBelow(path, fault.Path) || IsAtOrBelow(secondPath, fault.Path);
}

bool TFaultyFileSystem::ShouldFail(TFileOperation operation, const std::string& path,
                                   const std::string& secondPath) {
  // A hook runs outside the lock: it may call this file system itself.
  if (std::function<void()> action = TakeHook(operation))
    action();
  const std::lock_guard<std::mutex> lock(FLock);
  for (const TFault& fault : FFaults) {
    if (fault.Operation == operation && Matches(fault, path, secondPath)) {
      ++FFailures;
      FLastFailed = true;
      return true;
    }
  }
  return false;
}

// Counts the call and hands out the hook due at it, if any.
std::function<void()> TFaultyFileSystem::TakeHook(TFileOperation operation) {
  const std::lock_guard<std::mutex> lock(FLock);
  const int call = ++FCalls[Index(operation)];
  for (auto hook = FHooks.begin(); hook != FHooks.end(); ++hook) {
    if (hook->Operation == operation && hook->CallNumber == call) {
      std::function<void()> action = std::move(hook->Action);
      FHooks.erase(hook);
      return action;
    }
  }
  return nullptr;
}

std::string TFaultyFileSystem::ReadFile(const std::string& path) {
  if (ShouldFail(TFileOperation::foReadFile, path))
    RaiseInjected("open", path);
  return FInner.ReadFile(path);
}

void TFaultyFileSystem::WriteFile(const std::string& path, std::string_view bytes) {
  if (ShouldFail(TFileOperation::foWriteFile, path))
    RaiseInjected("create", path);
  FInner.WriteFile(path, bytes);
}

void TFaultyFileSystem::CreateNewFile(const std::string& path, std::string_view bytes) {
  if (ShouldFail(TFileOperation::foCreateNewFile, path))
    RaiseInjected("create", path);
  FInner.CreateNewFile(path, bytes);
}

std::unique_ptr<TOutputFile> TFaultyFileSystem::OpenForWriting(const std::string& path) {
  if (ShouldFail(TFileOperation::foOpenForWriting, path))
    RaiseInjected("create", path);
  return std::make_unique<TFaultyOutputFile>(*this, path, FInner.OpenForWriting(path));
}

bool TFaultyFileSystem::CopyFile(const std::string& source, const std::string& target) {
  if (ShouldFail(TFileOperation::foCopyFile, source, target))
    return false;
  return FInner.CopyFile(source, target);
}

bool TFaultyFileSystem::RenameFile(const std::string& source, const std::string& target) {
  if (ShouldFail(TFileOperation::foRenameFile, source, target))
    return false;
  return FInner.RenameFile(source, target);
}

bool TFaultyFileSystem::DeleteFile(const std::string& path) {
  if (ShouldFail(TFileOperation::foDeleteFile, path))
    return false;
  return FInner.DeleteFile(path);
}

TCreateFolderResult TFaultyFileSystem::CreateFolder(const std::string& path) {
  if (ShouldFail(TFileOperation::foCreateFolder, path))
    return TCreateFolderResult::crFailed;
  return FInner.CreateFolder(path);
}

bool TFaultyFileSystem::RemoveFolder(const std::string& path) {
  if (ShouldFail(TFileOperation::foRemoveFolder, path))
    return false;
  return FInner.RemoveFolder(path);
}

bool TFaultyFileSystem::FileExists(const std::string& path) {
  if (ShouldFail(TFileOperation::foFileExists, path))
    return false;
  return FInner.FileExists(path);
}

bool TFaultyFileSystem::FolderExists(const std::string& path) {
  if (ShouldFail(TFileOperation::foFolderExists, path))
    return false;
  return FInner.FolderExists(path);
}

std::vector<TFolderEntry> TFaultyFileSystem::ReadFolder(const std::string& path) {
  if (ShouldFail(TFileOperation::foListFolder, path))
    throw EInOutError("Cannot read folder \"" + path + "\". Injected fault");
  return FInner.ReadFolder(path);
}

std::unique_ptr<TFolderLock> TFaultyFileSystem::LockFolder(const std::string& path) {
  if (ShouldFail(TFileOperation::foLockFolder, path))
    throw EInOutError("Cannot lock folder \"" + path + "\". Injected fault");
  return FInner.LockFolder(path);
}

// The injected fault's reason when the last Boolean call was made to fail.
std::string TFaultyFileSystem::LastError() {
  return FLastFailed ? std::string("Injected fault") : FInner.LastError();
}

std::string TFaultyFileSystem::TempFolder() {
  if (ShouldFail(TFileOperation::foTempFolder, std::string()))
    return std::string();
  return FInner.TempFolder();
}

std::optional<TFilePermissions> TFaultyFileSystem::GetPermissions(const std::string& path) {
  if (ShouldFail(TFileOperation::foGetPermissions, path))
    return std::nullopt;
  return FInner.GetPermissions(path);
}

bool TFaultyFileSystem::SetPermissions(const std::string& path, TFilePermissions permissions) {
  if (ShouldFail(TFileOperation::foSetPermissions, path))
    return false;
  return FInner.SetPermissions(path, permissions);
}

}  // namespace migwizard
