// Standard error held in an anonymous memory file, then sifted for the program's own lines.
#include "platform/rtl/standard_error_hold.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>

namespace rtl {
namespace {

// Puts a memory file in place of standard error while the object lives, then restores it and
// replays the lines that begin with the program's name. A failed swap leaves held_ at -1, and the
// destructor then does nothing.
std::string ReadFrom(int fd) {
  std::string text;
  char block[4096];
  // Writes through the duplicate descriptor moved the shared offset to the end.
  lseek(fd, 0, SEEK_SET);
  for (ssize_t got; (got = read(fd, block, sizeof block)) > 0;) text.append(block, got);
  return text;
}

}  // namespace

StandardErrorHold::StandardErrorHold() {
  held_ = memfd_create("held standard error", MFD_CLOEXEC);
  if (held_ < 0) return;
  std::fflush(stderr);
  terminal_ = dup(STDERR_FILENO);
  if (terminal_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
    if (terminal_ >= 0) close(terminal_);
    close(held_);
    held_ = terminal_ = -1;
  }
}

StandardErrorHold::~StandardErrorHold() {
  if (held_ < 0) return;
  // Anything still buffered must reach the memory file before the terminal returns.
  std::fflush(stderr);
  dup2(terminal_, STDERR_FILENO);
  close(terminal_);
  const std::string own = std::string(program_invocation_short_name) + ": ";
  std::istringstream lines(ReadFrom(held_));
  close(held_);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(own)) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace rtl
