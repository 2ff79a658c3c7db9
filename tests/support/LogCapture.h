#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

// Takes the log's lines while it lives (or until Stop), then gives the log
// back to whoever had it, also when a test leaves early by a failed assert
// or an exception.
class LogCapture {
 public:
  LogCapture() {
    old_ =
        Log::SetSink([this](LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  }
  ~LogCapture() { Stop(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Stop() {
    if (stopped_) return;
    stopped_ = true;
    Log::SetSink(std::move(old_));
  }

  int Count(LogLevel level) const {
    int n = 0;
    for (const auto& line : lines) n += line.first == level;
    return n;
  }

  // The texts of the lines at exactly this level, in order.
  std::vector<std::string> Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& [l, text] : lines) {
      if (l == level) out.push_back(text);
    }
    return out;
  }

  // The warnings and errors, in order.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const auto& [l, text] : lines) {
      if (l == LogLevel::Warning || l == LogLevel::Error) out.push_back(text);
    }
    return out;
  }

  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  Log::Sink old_;
  bool stopped_ = false;
};
