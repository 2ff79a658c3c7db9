/*
 * Reads whole files under a size cap and replaces them through a temporary file. Replace chains
 * the write side: WriteFresh writes and flushes the temporary, rename swaps it in, and SyncFolder
 * flushes the folder entry. The order matters: renaming before the data is flushed could leave the
 * final name on incomplete contents after a crash. On the read side, ReadOnce makes one attempt
 * and passes errno back, from which Read decides whether to try again.
 */
#include "engine/platform/DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Errors that may pass by themselves (descriptors or memory short for a moment).
bool MayPass(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM || error == EAGAIN; }

// `code` is set only when a system call failed; for the other results it keeps the caller's value.
// `out` is left alone until the path proves to be a regular file, and may hold a part of it when a
// later read fails.
DurableFile::ReadResult ReadOnce(const fs::path& path, size_t maxBytes, std::string& out, std::string& error,
                                 int& code) {
  using ReadResult = DurableFile::ReadResult;
  // Without O_NONBLOCK opening a FIFO would wait for a writer for ever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    code = errno;
    // ENOTDIR means a parent in the path is not a folder, so nothing can exist at the path either.
    if (code == ENOENT || code == ENOTDIR) return ReadResult::Missing;
    error = ErrnoText(code);
    return ReadResult::Failed;
  }
  struct stat info {};
  // Asking the open descriptor, not the path, means the file checked is the one read, even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0) {
    code = errno;
    error = ErrnoText(code);
    ::close(fd);
    return ReadResult::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    error = KindOf(info.st_mode);
    ::close(fd);
    return ReadResult::NotAFile;
  }
  // A retry starts from nothing instead of adding to what an earlier attempt had read.
  out.clear();
  // The cap is tested before each read, so `out` can pass it by at most one buffer. With a cap of
  // 100000, a file that grows to 131072 bytes while being read is refused after two full reads;
  // one of exactly 100000 is accepted.
  char buffer[64 * 1024];
  for (;;) {
    // A file can grow while it is read: the cap holds for what is read.
    if (static_cast<uint64_t>(info.st_size) > maxBytes || out.size() > maxBytes) {
      error = "larger than " + std::to_string(maxBytes >> 20) + " MB";
      ::close(fd);
      return ReadResult::TooLarge;
    }
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      code = errno;
      error = ErrnoText(code);
      ::close(fd);
      return ReadResult::Failed;
    }
  }
  ::close(fd);
  return ReadResult::Ok;
}

}  // namespace

DurableFile::ReadResult DurableFile::Read(const fs::path& path, size_t maxBytes, std::string& out, std::string& error) {
  ReadResult result = ReadResult::Failed;
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The waits are 50, 100 and 150 ms, so a lasting shortage delays the caller by about 0.3 s
    // before Failed is returned.
    if (attempt > 0) ::usleep(50000u * static_cast<unsigned>(attempt));
    int code = 0;
    result = ReadOnce(path, maxBytes, out, error, code);
    if (result != ReadResult::Failed || !MayPass(code)) break;
  }
  return result;
}

bool DurableFile::WriteFresh(const fs::path& path, const std::string& text, std::string& error) {
  ::unlink(path.c_str());
  // O_EXCL makes the open fail if anything is still at the path or has come back since the unlink,
  // which is why the unlink's own result can be ignored.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  const char* data = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    // write may take fewer bytes than asked for; the loop goes on with the rest.
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  // errno still belongs to the write or fsync that failed, as no other call has run since. It must
  // be read before close can change it.
  if (!ok) error = ErrnoText(errno);
  // Some file systems report a write error only at close. An earlier error keeps its message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = ErrnoText(errno);
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool DurableFile::SyncFolder(const fs::path& file, std::string& error) {
  fs::path folder = file.parent_path();
  // A bare file name has no parent part and lies in the working folder.
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = ErrnoText(errno);
  ::close(fd);
  return ok;
}

bool DurableFile::Replace(const fs::path& path, const std::string& text, std::string& error) {
  // The suffix is appended to the full path, which keeps the temporary in the target's own folder:
  // rename cannot move a file across file systems.
  const fs::path tmp(path.native() + ".tmp");
  if (!WriteFresh(tmp, text, error)) return false;
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    error = ErrnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  std::string why;
  if (!SyncFolder(path, why)) Log::Warning("Could not flush the folder of \"" + path.string() + "\": " + why);
  return true;
}

fs::path DurableFile::AsideName(const fs::path& path) {
  DateTime now = DateTime::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  const std::string base = path.native() + ".damaged-" + stamp;
  fs::path target = base;
  std::error_code ec;
  // symlink_status looks at a link itself, so a dangling link also counts as taken. The names
  // tried are the base, then base-2, base-3 and so on. The name is only chosen here, not reserved.
  for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
  return target;
}
