#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/KeyValueStore.h"

// Small named values kept across runs: 32-bit integers and UTF-8 texts in one
// JSON file. A key holds one type at a time; asking for the other type gives
// the default. Values live in memory until Save().
//
// The file is replaced only through a fully written and flushed temporary
// file, and the previous good file is kept beside it as "<file>.bak". Text
// that was read and does not parse (or something that is no regular file, or
// a file past MaxFileBytes) is moved aside as
// "<file>.damaged-<yyyyMMdd-HHmmss>", never overwritten, and the backup is
// used instead. A file that exists but cannot be read (no permission, too
// many open files) is no proof of damage: it is left where it is, the backup
// is read if it can be, and nothing is saved for the rest of the run, so the
// file is never written over.
//
// Used from the game thread only.
class PrefsStore : public KeyValueStore {
 public:
  explicit PrefsStore(std::filesystem::path file);  // loads at once
  ~PrefsStore() override;                           // saves unsaved changes; never throws
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const override;
  void SetInt(const std::string& key, int value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  // Keys and texts must be valid UTF-8; anything else is refused with an error
  // and the old value kept.
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  // Writes when anything changed since the last good write. False (with an
  // error logged) when the write failed; the values stay and the next Save
  // tries again.
  bool Save() override;

  const std::filesystem::path& FilePath() const;
  // The values as the file would hold them (a replay keeps the ones a run started from).
  std::string Text() const { return Encode(); }
  // False when the file could not be read at start: then Save() refuses.
  bool CanSave() const { return unreadable_.empty(); }

  // Files larger than this are not read (nor written): a store holds a few
  // kilobytes, and an endless source must not eat the memory.
  static constexpr size_t MaxFileBytes = size_t{64} << 20;

 private:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value>;

  void Load();
  std::string Encode() const;
  bool KeepBackup();

  std::filesystem::path file_;
  std::filesystem::path tmp_;
  std::filesystem::path bak_;
  Values values_;
  bool dirty_ = false;
  std::string unreadable_;  // why the file could not be read; empty when it could
  bool refusalLogged_ = false;
};
