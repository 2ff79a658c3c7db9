#pragma once

#include <filesystem>
#include <string>

// A file that grows by one line of JSON per record, as the desktop stand-ins
// of the SDKs keep them. A write that fails is logged once per outage; play
// goes on and later lines are tried again.
class JsonLinesFile {
 public:
  // `label` starts the error line ("Analytics", "Attribution").
  JsonLinesFile(std::filesystem::path file, std::string label);

  void Append(const std::string& line);
  const std::filesystem::path& path() const { return file_; }

 private:
  std::filesystem::path file_;
  std::string label_;
  bool failureLogged_ = false;
};
