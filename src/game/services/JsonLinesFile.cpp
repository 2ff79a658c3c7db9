/*
 * Opens the file afresh for each record, so no handle stays open between appends.
 */
#include "game/services/JsonLinesFile.h"

#include <fstream>
#include <utility>

#include "engine/core/Log.h"

JsonLinesFile::JsonLinesFile(std::filesystem::path file, std::string label)
    : file_(std::move(file)), label_(std::move(label)) {}

void JsonLinesFile::Append(const std::string& line) {
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  if (out) {
    out << line << '\n';
    // Forces the write out now, so that a full disk shows in the stream state tested next.
    out.flush();
  }
  if (!out) {
    if (!failureLogged_) {
      Log::Error(label_ + ": cannot write " + file_.string() + "; events are dropped until it can be written");
      failureLogged_ = true;
    }
    return;
  }
  failureLogged_ = false;
}
