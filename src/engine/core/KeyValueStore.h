#pragma once

#include <string>

// Small named values kept across runs: 32-bit integers and UTF-8 texts. A key
// holds one type at a time; asking for the other type gives the default.
// Changes are kept in memory until Save(). The platform's PrefsStore is the
// one the program runs with.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  // Writes what changed; false when the write failed.
  virtual bool Save() = 0;

  // The store of the running game, set by the program at start-up.
  static KeyValueStore* Current() { return current_; }
  static void SetCurrent(KeyValueStore* store) { current_ = store; }

 private:
  static inline KeyValueStore* current_ = nullptr;
};
