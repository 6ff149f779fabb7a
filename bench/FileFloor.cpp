// file-floor: the file work of a conversion without the conversion, as the
// floor a run cannot go below. For every regular file of a tree: read it,
// write its bytes to a new file beside it (created exclusively, its writing
// out started), hash what was written, copy the original into a backup
// folder, and rename the new file over the original. Work is spread over
// every hardware thread, as a run's is; the renames are done in order on
// one thread at the end, as a run's copy back does.
//
// Usage: file-floor FOLDER BACKUP_FOLDER
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "rtl/Sha256.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw std::runtime_error("cannot open " + path.string());
  std::string bytes;
  char buffer[1 << 16];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return bytes;
}

void WriteNew(const fs::path& path, const std::string& bytes, bool startWritingOut) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    throw std::runtime_error("cannot create " + path.string());
  if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write " + path.string());
#ifdef __linux__
  if (startWritingOut)
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)startWritingOut;
#endif
  ::close(fd);
}

void WorkOn(const fs::path& file, const fs::path& root, const fs::path& backups) {
  const std::string bytes = ReadAll(file);
  const fs::path output = file.string() + ".~new";
  WriteNew(output, bytes, true);
  if (migwizard::Sha256Hex(bytes).empty())
    throw std::runtime_error("no digest");
  const fs::path backup = backups / fs::relative(file, root);
  fs::create_directories(backup.parent_path());
  WriteNew(backup, bytes, false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: file-floor FOLDER BACKUP_FOLDER\n";
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path backups = argv[2];
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files.push_back(entry.path());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned n = 0; n < std::max(1u, std::thread::hardware_concurrency()); ++n) {
    workers.emplace_back([&] {
      for (std::size_t at; (at = next++) < files.size();)
        WorkOn(files[at], root, backups);
    });
  }
  for (std::thread& worker : workers)
    worker.join();
  for (const fs::path& file : files)
    fs::rename(file.string() + ".~new", file);
  std::cout << files.size() << " files\n";
  return 0;
}
