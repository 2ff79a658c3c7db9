#include "engine/platform/PrefsStore.h"

#include <unistd.h>

#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DurableFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInts = "ints";
constexpr const char* kStrings = "strings";

fs::path WithSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.native() + suffix); }

std::string Quoted(const fs::path& path) {
  std::string text = path.string();
  text.insert(text.begin(), '"');
  text.push_back('"');
  return text;
}

// Long values are cut in messages so a bad save record does not flood the log.
std::string Preview(const nlohmann::json& value) {
  // The replace handler substitutes bytes that are not UTF-8, where the default one throws.
  // Refused keys are logged through here, so such bytes do arrive.
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Counted in bytes: a dump of 61 or more becomes 57 and three dots, 60 in all.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// By default dump() throws type_error on a string that is not UTF-8, so this test accepts just
// what Encode can write later.
bool IsValidUtf8(const std::string& text) {
  try {
    (void)nlohmann::json(text).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

using ReadResult = DurableFile::ReadResult;

ReadResult ReadWhole(const fs::path& path, std::string& out, std::string& error) {
  return DurableFile::Read(path, PrefsStore::MaxFileBytes, out, error);
}

// Checks the text is a store file. With `out`, also reads the values into it;
// single values of the wrong type are skipped with a warning, so one bad entry
// does not cost the rest.
bool Decode(const std::string& text, const fs::path& source, std::map<std::string, std::variant<int, std::string>>* out,
            std::string& reason) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    reason = e.what();
    return false;
  }
  if (!root.is_object()) {
    reason = "the top level is not a JSON object";
    return false;
  }
  for (const auto& [name, member] : root.items()) {
    if (name != kInts && name != kStrings) {
      reason = "unexpected member \"" + name + "\"";
      return false;
    }
    if (!member.is_object()) {
      reason = "\"" + name + "\" is not a JSON object";
      return false;
    }
  }
  if (!out) return true;

  out->clear();
  if (auto ints = root.find(kInts); ints != root.end()) {
    for (const auto& [key, value] : ints->items()) {
      bool fits = false;
      if (value.is_number_unsigned()) {
        fits = value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
      } else if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
      }
      if (fits) {
        out->emplace(key, static_cast<int>(value.get<int64_t>()));
      } else {
        Log::Warning("Preference \"" + key + "\" in " + Quoted(source) + " is not a 32-bit integer (" + Preview(value) +
                     "); skipped it");
      }
    }
  }
  if (auto strings = root.find(kStrings); strings != root.end()) {
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) {
        Log::Warning("Preference \"" + key + "\" in " + Quoted(source) + " is not a text (" + Preview(value) +
                     "); skipped it");
      } else if (out->count(key)) {
        Log::Warning("Preference \"" + key + "\" in " + Quoted(source) +
                     " is both an integer and a text; kept the integer, skipped the text " + Preview(value));
      } else {
        out->emplace(key, value.get<std::string>());
      }
    }
  }
  return true;
}

// Moves a damaged file out of the way under a name with the local time,
// without replacing any earlier one. Logs either way.
bool MoveAsideDamaged(const fs::path& path, const std::string& reason) {
  const fs::path target = DurableFile::AsideName(path);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("Preferences file " + Quoted(path) + " is damaged (" + reason + ") and could not be moved aside to " +
               Quoted(target) + ": " + ec.message() + "; left it in place");
    return false;
  }
  Log::Error("Preferences file " + Quoted(path) + " is damaged (" + reason + "); moved it aside to " + Quoted(target));
  return true;
}

// A temporary file left by a writer that died is not the truth; the file it
// was meant to replace still is.
void RemoveLeftover(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(path, ec))) return;
  if (fs::remove(path, ec)) {
    Log::Info("Removed the unfinished preferences write " + Quoted(path));
  } else if (ec) {
    Log::Warning("Could not remove the unfinished preferences write " + Quoted(path) + ": " + ec.message());
  }
}

// Makes room for a file of the store's own at `path` (the temporary file or
// the backup): a folder, FIFO, device node or link there would block every
// save. An empty folder or a link goes; anything else is moved aside whole.
// True when the way is clear (or held a regular file, which is replaced).
bool ClearWay(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (!fs::exists(status) || fs::is_regular_file(status)) return true;
  const bool folder = fs::is_directory(status);
  if (folder ? ::rmdir(path.c_str()) == 0 : ::unlink(path.c_str()) == 0) {
    Log::Warning("Removed " + std::string(folder ? "an empty folder" : "a link or special file") + " in the way of " +
                 Quoted(path));
    return true;
  }
  const fs::path target = DurableFile::AsideName(path);
  fs::rename(path, target, ec);
  if (ec) {
    Log::Error("Something that is not a file blocks " + Quoted(path) +
               " and could not be moved aside: " + ec.message());
    return false;
  }
  Log::Warning("Moved what was in the way of " + Quoted(path) + " aside to " + Quoted(target));
  return true;
}

std::string WhyNotRead(ReadResult result, const std::string& error, const std::string& reason) {
  switch (result) {
    case ReadResult::NotAFile: return "it is " + error + ", not a file";
    case ReadResult::TooLarge: return "it is " + error;
    case ReadResult::Failed: return "could not read it: " + error;
    default: return reason;
  }
}

}  // namespace

PrefsStore::PrefsStore(fs::path file)
    : file_(std::move(file)), tmp_(WithSuffix(file_, ".tmp")), bak_(WithSuffix(file_, ".bak")) {
  Load();
}

PrefsStore::~PrefsStore() {
  if (!dirty_) return;
  try {
    Save();
  } catch (...) {
    // Nothing can be done this late; Save already logged what it could.
  }
}

void PrefsStore::Load() {
  RemoveLeftover(tmp_);
  RemoveLeftover(WithSuffix(bak_, ".tmp"));

  std::string text, error, reason;
  ReadResult main = ReadWhole(file_, text, error);
  if (main == ReadResult::Ok && Decode(text, file_, &values_, reason)) return;
  if (main == ReadResult::Failed) {
    // Not proof of damage: the file stays as it is, and is never written over.
    unreadable_ = error;
    Log::Error("Preferences file " + Quoted(file_) + " could not be read (" + error +
               "); it is left as it is and nothing will be saved this run");
  } else if (main != ReadResult::Missing) {
    MoveAsideDamaged(file_, WhyNotRead(main, error, reason));
  }

  ReadResult backup = ReadWhole(bak_, text, error);
  if (backup == ReadResult::Ok && Decode(text, bak_, &values_, reason)) {
    if (main == ReadResult::Missing) {
      Log::Warning("Preferences file " + Quoted(file_) + " is missing; loaded the backup " + Quoted(bak_));
    } else {
      Log::Info("Loaded the preferences backup " + Quoted(bak_));
    }
    // Puts the main file back on the next Save.
    dirty_ = true;
    return;
  }
  values_.clear();
  if (backup != ReadResult::Missing && backup != ReadResult::Failed) {
    MoveAsideDamaged(bak_, WhyNotRead(backup, error, reason));
  }
  if (main != ReadResult::Missing) {
    Log::Error("No good preferences backup beside " + Quoted(file_) + "; starting with none");
  }
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  if (!IsValidUtf8(key)) {
    Log::Error("Preference key " + Preview(nlohmann::json(key)) + " is not valid UTF-8; the value was not set");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(key, value);
  dirty_ = true;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  if (!IsValidUtf8(key)) {
    Log::Error("Preference key " + Preview(nlohmann::json(key)) + " is not valid UTF-8; the value was not set");
    return;
  }
  if (!IsValidUtf8(value)) {
    Log::Error("Preference \"" + key + "\" was not set: the text is not valid UTF-8");
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end()) {
    const std::string* old = std::get_if<std::string>(&it->second);
    if (old && *old == value) return;
  }
  values_.insert_or_assign(key, value);
  dirty_ = true;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void PrefsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

const fs::path& PrefsStore::FilePath() const { return file_; }

std::string PrefsStore::Encode() const {
  // nlohmann's objects are ordered maps, so keys come out sorted and the file
  // only changes where a value did.
  nlohmann::json ints = nlohmann::json::object();
  nlohmann::json strings = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  nlohmann::json root = nlohmann::json::object();
  // Both groups are written even when empty, as empty objects, which Decode accepts.
  root[kInts] = std::move(ints);
  root[kStrings] = std::move(strings);
  return root.dump(2) + "\n";
}

// Makes the current file the backup, but only when it is a good one: a
// damaged file is moved aside instead, and the old backup stays.
bool PrefsStore::KeepBackup() {
  std::string current, error, reason;
  ReadResult read = ReadWhole(file_, current, error);
  if (read == ReadResult::Missing) return true;
  if (read == ReadResult::Failed) {
    // It may well be good: write nothing now, and try again next time.
    Log::Error("Could not save preferences: " + Quoted(file_) + " could not be read to keep it as the backup (" +
               error + "); it is unchanged");
    return false;
  }
  if (read != ReadResult::Ok || !Decode(current, file_, nullptr, reason)) {
    return MoveAsideDamaged(file_, WhyNotRead(read, error, reason));
  }

  // A hard link keeps the file in place the whole time; where links are not
  // supported, a flushed copy of the bytes just checked does the same job.
  const fs::path bakTmp = WithSuffix(bak_, ".tmp");
  if (!ClearWay(bakTmp) || !ClearWay(bak_)) {
    Log::Error("Could not save preferences: the backup's place is blocked; " + Quoted(file_) + " is unchanged");
    return false;
  }
  ::unlink(bakTmp.c_str());
  if (::link(file_.c_str(), bakTmp.c_str()) != 0 && !DurableFile::WriteFresh(bakTmp, current, error)) {
    Log::Error("Could not save preferences: keeping the backup " + Quoted(bakTmp) + " failed: " + error + "; " +
               Quoted(file_) + " is unchanged");
    return false;
  }
  std::error_code ec;
  fs::rename(bakTmp, bak_, ec);
  if (ec) {
    ::unlink(bakTmp.c_str());
    Log::Error("Could not save preferences: replacing the backup " + Quoted(bak_) + " failed: " + ec.message() + "; " +
               Quoted(file_) + " is unchanged");
    return false;
  }
  return true;
}

bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (!unreadable_.empty()) {
    if (!refusalLogged_) {
      Log::Error("Preferences not saved: " + Quoted(file_) + " could not be read at start (" + unreadable_ +
                 ") and is kept as it was; restart the game once it can be read");
      refusalLogged_ = true;
    }
    return false;
  }
  std::string text;
  try {
    text = Encode();
  } catch (const std::exception& e) {
    Log::Error("Could not save preferences to " + Quoted(file_) + ": " + e.what());
    return false;
  }
  if (text.size() > MaxFileBytes) {
    // It could not be read back.
    Log::Error("Could not save preferences to " + Quoted(file_) + ": the values come to more than " +
               std::to_string(MaxFileBytes >> 20) + " MB");
    return false;
  }

  std::string error;
  if (!ClearWay(tmp_)) {
    Log::Error("Could not save preferences: " + Quoted(tmp_) + " is blocked; " + Quoted(file_) + " is unchanged");
    return false;
  }
  if (!DurableFile::WriteFresh(tmp_, text, error)) {
    Log::Error("Could not save preferences: writing " + Quoted(tmp_) + " failed: " + error + "; " + Quoted(file_) +
               " is unchanged");
    return false;
  }
  if (!KeepBackup()) {
    ::unlink(tmp_.c_str());
    return false;
  }
  std::error_code ec;
  fs::rename(tmp_, file_, ec);
  if (ec) {
    ::unlink(tmp_.c_str());
    Log::Error("Could not save preferences: renaming " + Quoted(tmp_) + " to " + Quoted(file_) +
               " failed: " + ec.message() + "; " + Quoted(file_) + " is unchanged");
    return false;
  }
  dirty_ = false;
  // The new file is complete either way; only how soon the rename is durable
  // is in doubt.
  if (!DurableFile::SyncFolder(file_, error)) {
    Log::Warning("Could not flush the folder of " + Quoted(file_) + ": " + error);
  }
  return true;
}
