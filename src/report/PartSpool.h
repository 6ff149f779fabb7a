// TPartSpool: parts of a report kept in an anonymous temporary file as a run
// hands them over, each the part of one of the run's files (its diff, its
// converted objects), so that a large run never holds them in memory. The
// report copies in the parts of the files the run kept, in the order they
// came; the file goes with the spool.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace migwizard {

class TPartSpool {
 public:
  // `what` names the spool's contents in its errors ("the report's
  // diffs"). Throws EInOutError when no temporary file can be made.
  explicit TPartSpool(std::string what);
  ~TPartSpool();
  TPartSpool(const TPartSpool&) = delete;
  TPartSpool& operator=(const TPartSpool&) = delete;

  // Keeps `bytes` as a part of `file` (a part of its own, which Count
  // counts); empty bytes keep nothing.
  void Add(const std::string& file, std::string_view bytes);
  // A part written in pieces: Write adds to it, EndPart keeps what was
  // written since the last part ended as a part of `file` (nothing, when
  // nothing was). Parts of one file that come one after another are one.
  void Write(std::string_view bytes);
  void EndPart(const std::string& file);
  // The run left `file` as it was after all: its parts are not copied.
  void LeaveOut(const std::string& file);
  // The parts kept.
  int Count() const;
  // Hands the parts kept, in the order they came, to `write` in pieces.
  void CopyTo(const std::function<void(std::string_view)>& write) const;

 private:
  struct TPart {
    std::string File;
    long Offset = 0;
    std::size_t Size = 0;
    bool Kept = true;
  };

  [[noreturn]] void Fail(const char* what) const;

  std::string FWhat;
  std::FILE* FFile;
  // The named file used where the C library makes no anonymous one (some
  // Windows run-time libraries make it in the drive's root); deleted at the end.
  std::string FNamedFile;
  std::vector<TPart> FParts;
  // Where the part being written begins, and the file's size.
  long FPartStart = 0;
  long FSize = 0;
};

}  // namespace migwizard
