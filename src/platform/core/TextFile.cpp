/*
 * Reads a regular file whole into a string, up to a byte limit. Failures return nullopt with the
 * reason in error, which is left untouched on success, and Descriptor closes the file on each way
 * out.
 */
#include "platform/core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace lamplight {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, size_t maxBytes, std::string& error) {
  // Non-blocking, so opening a FIFO with no writer returns at once instead of waiting.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  // Asks about the open descriptor, not the path, so the checks apply to the very file that is
  // read.
  if (::fstat(file.fd, &info) != 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return std::nullopt;
  }
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    error = tooLarge;
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came, so try again.
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      return std::nullopt;
    }
    // Checked again because the file may have grown since fstat; exactly maxBytes is still
    // accepted.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      error = tooLarge;
      return std::nullopt;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace lamplight
