/*
 * Writes levelled lines to stderr and an optional file, and passes each text on to an optional
 * sink. All settings sit in one state object behind one mutex, so threads can log while the
 * settings change.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::filesystem::path path;
  LogLevel minLevel = LogLevel::Info;
  bool echo = true;
  Log::Sink sink;
};

LogState& State() {
  // Built on first use, so logging works even from the initialisers of other static objects.
  static LogState state;
  return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  Sink sink;
  {
    // Web requests finish on worker threads and may log, so the file is guarded.
    std::lock_guard lock(s.mutex);
    if (level >= s.minLevel) {
      const char* name = LevelName(level);
      if (s.echo) {
        // The precision bounds the text, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
      }
      if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", name, static_cast<int>(text.size()), text.data());
        // Flushed line by line, so the last messages survive a crash.
        std::fflush(s.file);
      }
    }
    sink = s.sink;
  }
  // Called on a copy after the lock is released, so a sink may itself use Log without deadlocking
  // on the mutex. It receives every level, including those below minLevel.
  if (sink) sink(level, text);
}

bool Log::SetFile(const std::filesystem::path& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  // Stays empty if opening fails, so File() names a file only while one is open.
  s.path.clear();
  if (path.empty()) return true;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // One earlier generation is kept, so a long-lived install never fills the disk with logs.
  auto size = std::filesystem::file_size(path, ec);
  // A missing file sets ec and skips the move. The size is checked only here, not while writing.
  if (!ec && size > kMaxFileBytes) {
    std::filesystem::path old = path;
    old += ".1";
    std::filesystem::rename(path, old, ec);
  }
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) return false;
  s.path = path;
  return true;
}

std::filesystem::path Log::File() {
  std::lock_guard lock(State().mutex);
  return State().path;
}

void Log::SetMinLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minLevel = level;
}

void Log::SetEcho(bool toStderr) {
  std::lock_guard lock(State().mutex);
  State().echo = toStderr;
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  Sink old = std::move(State().sink);
  State().sink = std::move(sink);
  return old;
}
