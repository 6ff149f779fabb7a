#include "engine/LogWriter.h"

#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "rtl/ScopeExit.h"

namespace migwizard {

namespace {

const char* const LineBreak = "\r\n";

std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();  // the environment names a locale that is not installed
  }
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  return local;
}

}  // namespace

std::string LocalDateTimeText(std::time_t time) {
  const std::tm local = LocalTime(time);
  std::ostringstream text;
  text.imbue(UserLocale());
  text << std::put_time(&local, "%x %X");
  return text.str();
}

namespace {

constexpr std::size_t PendingLimit = 64 << 10;

// Hands the pending lines to `stream`; they are gone from the writer also
// when the write fails, so a failed block is never written twice.
void WritePending(std::string& pending, TOutputFile& stream) {
  std::string block;
  block.swap(pending);
  if (!block.empty())
    stream.Write(block);
}

}  // namespace

TLogWriter::TLogWriter(TFileSystem& fileSystem) : FFileSystem(fileSystem) {}

TLogWriter::~TLogWriter() {
  try {
    Close();
  } catch (const std::exception&) {
    // A destructor cannot report; the lines written so far are in the file.
  }
}

void TLogWriter::Open(const std::string& fileName) {
  Close();
  FStream = FFileSystem.OpenForWriting(fileName);
  TScopeExit dropStream([this] { FStream.reset(); });
  if (!FTitle.empty())
    WriteLine(FTitle);
  WriteLine(FHeaderText + " " + LocalDateTimeText(std::time(nullptr)));
  Flush();
  dropStream.Release();
}

void TLogWriter::Close() {
  if (!FStream)
    return;
  const std::unique_ptr<TOutputFile> stream = std::move(FStream);
  WritePending(FPending, *stream);
  stream->Close();
}

void TLogWriter::Flush() {
  if (FStream)
    WritePending(FPending, *FStream);
}

void TLogWriter::WriteLine(std::string_view text) {
  if (!FStream)
    return;
  if (text == " ") {
    FPending += LineBreak;
  } else {
    FPending += text;
    if (text.empty() || (text.back() != '\r' && text.back() != '\n'))
      FPending += LineBreak;
  }
  if (FDoubleSpaced)
    FPending += LineBreak;
  if (FPending.size() >= PendingLimit)
    Flush();
}

}  // namespace migwizard
