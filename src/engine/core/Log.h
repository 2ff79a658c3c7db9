#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// One log for the whole program. Texts are written exactly as given; the
// level goes in front of them, never into them.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Appends to this file from now on (the folder is created). Empty path closes it.
  // A file already past kMaxFileBytes is first moved to "<path>.1".
  static bool SetFile(const std::filesystem::path& path);
  static constexpr uintmax_t kMaxFileBytes = 4u << 20;
  static std::filesystem::path File();
  static void SetMinLevel(LogLevel level);
  static void SetEcho(bool toStderr);
  // Extra listener, used by tests to read what was logged. Returns the previous one.
  static Sink SetSink(Sink sink);

  static const char* LevelName(LogLevel level);
};
