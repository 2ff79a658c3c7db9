/*
 * Points the logger at a temporary file and checks what reaches that file and the sink, and how an
 * oversized file is set aside when opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

TEST(Log, WritesTextsExactlyToTheFileAndTheSink) {
  auto file = std::filesystem::temp_directory_path() / "zandoro-log-test" / "zandoro.log";
  std::filesystem::remove_all(file.parent_path());
  auto previous = Log::File();
  // The folder was just removed, so SetFile has to create it.
  ASSERT_TRUE(Log::SetFile(file));
  Log::SetEcho(false);
  std::string seen;
  auto old = Log::SetSink([&](LogLevel, std::string_view text) { seen = text; });
  Log::Error("gameSave bị null, backup thành công");
  Log::Debug("below the level");  // not written, still heard by the sink
  Log::SetSink(old);
  Log::SetEcho(true);
  Log::SetFile(previous);
  // The sink gets the bare text; the "[error] " prefix and the newline belong to the file.
  EXPECT_EQ(seen, "below the level");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[error] gameSave bị null, backup thành công\n");
  std::filesystem::remove_all(file.parent_path());
}

TEST(Log, AFullLogFileIsMovedAsideAtOpen) {
  auto folder = std::filesystem::temp_directory_path() / "zandoro-log-rotate";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  auto file = folder / "zandoro.log";
  {
    // The inner scope closes the stream, so the full size is on disk before SetFile looks.
    std::ofstream big(file);
    big << std::string(Log::kMaxFileBytes + 1, 'x');
  }
  auto previous = Log::File();
  ASSERT_TRUE(Log::SetFile(file));
  Log::SetFile(previous);
  EXPECT_EQ(std::filesystem::file_size(folder / "zandoro.log.1"), Log::kMaxFileBytes + 1);
  EXPECT_EQ(std::filesystem::file_size(file), 0u);
  std::filesystem::remove_all(folder);
}
