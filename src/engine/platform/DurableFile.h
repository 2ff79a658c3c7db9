#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

// Whole-file reads and writes for the stores that keep their truth in one
// file of the data folder (preferences, the notification schedule): a crash
// or a full disk at any moment leaves either the old file or the new one,
// never half of either.
class DurableFile {
 public:
  // Failed: the file is there but could not be read, which says nothing about
  // its contents. NotAFile and TooLarge: what is there is no file of ours.
  enum class ReadResult { Ok, Missing, Failed, NotAFile, TooLarge };

  // Reads a regular file whole, at most `maxBytes`, trying a few more times
  // when the error may pass by itself. `error` says why on any result but Ok
  // and Missing. A FIFO at the path never makes it wait.
  static ReadResult Read(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string& error);
  // Writes and flushes `text` to a fresh file at `path`; a link left there is
  // removed, never written through. On failure a partly written file is removed.
  static bool WriteFresh(const std::filesystem::path& path, const std::string& text, std::string& error);
  // Flushes the folder holding `file`, so that a rename into it lasts.
  static bool SyncFolder(const std::filesystem::path& file, std::string& error);
  // Puts `text` in place of `path` through "<path>.tmp": written, flushed and
  // renamed over the old file, then the folder flushed. On failure the old
  // file stays whole. A folder that cannot be flushed is no failure: the new
  // file is complete, only how soon the rename lasts is in doubt.
  static bool Replace(const std::filesystem::path& path, const std::string& text, std::string& error);
  // "<path>.damaged-yyyyMMdd-HHmmss" in local time, with a number added when
  // that is taken, so that no earlier copy is ever replaced.
  static std::filesystem::path AsideName(const std::filesystem::path& path);
};
