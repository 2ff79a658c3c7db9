#pragma once

#include <filesystem>
#include <string_view>

// A folder of the fuzzing process's own, gone when it exits, and a log that
// says nothing (the readers complain of every bad input).
class FuzzFolder {
 public:
  static const std::filesystem::path& Path();
  static void Write(const std::filesystem::path& file, std::string_view bytes);
};
