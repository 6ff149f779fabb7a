// TLogWriter: the plain-text log of a replace job ("Wiz_Log.txt").
//
// The job opens it only when the log is wanted; every part of the job writes
// its lines unconditionally, and a writer that is not open drops them, so
// turning the log off needs no test anywhere else. The file is written through
// a TFileSystem in blocks of about 64 KiB: a run writes thousands of short
// lines, one write call each would cost more than the conversion of a small
// unit. Flush writes what is pending (the job does so before it touches the
// first original); Close and the destructor write the rest.
#pragma once

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "rtl/FileSystem.h"

namespace migwizard {

class TLogWriter {
 public:
  // `fileSystem` is borrowed and must outlive the writer.
  explicit TLogWriter(TFileSystem& fileSystem = DefaultFileSystem());
  ~TLogWriter();
  TLogWriter(const TLogWriter&) = delete;
  TLogWriter& operator=(const TLogWriter&) = delete;

  // Creates (or replaces) the file and keeps it open; writes the title line
  // when there is a title, then HeaderText, a blank and the local date and
  // time. File errors (EInOutError) leave the writer closed.
  void Open(const std::string& fileName);
  // Writes the pending lines, then closes the file; closing a closed writer
  // does nothing.
  void Close();
  // Writes the pending lines to the file.
  void Flush();
  bool IsOpen() const { return FStream != nullptr; }

  // Appends one line: a single blank is a bare line break; any other text is
  // followed by CR LF unless it already ends with CR or LF; when double
  // spaced, an empty line follows. Does nothing while the writer is closed.
  void WriteLine(std::string_view text);

  const std::string& Title() const { return FTitle; }
  void SetTitle(std::string title) { FTitle = std::move(title); }
  const std::string& HeaderText() const { return FHeaderText; }
  void SetHeaderText(std::string headerText) { FHeaderText = std::move(headerText); }
  bool DoubleSpaced() const { return FDoubleSpaced; }
  void SetDoubleSpaced(bool doubleSpaced) { FDoubleSpaced = doubleSpaced; }

 private:
  TFileSystem& FFileSystem;
  std::unique_ptr<TOutputFile> FStream;
  std::string FPending;
  std::string FTitle;
  std::string FHeaderText = "Log created at:";
  bool FDoubleSpaced = false;
};

// A moment in local time as the user's locale writes it: the short date, a
// blank and the long time (strftime "%x %X").
std::string LocalDateTimeText(std::time_t time);

}  // namespace migwizard
