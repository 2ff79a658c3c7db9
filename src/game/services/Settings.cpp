/*
 * Builds the settings from the shipped file, lays the data folder's overrides on top, and turns
 * the remote configuration address into a URL. One table ties each key name to its member, its
 * check and the rule quoted in messages, so both files are held to the same rules. The result is
 * put in use only at the end of Load, so a Load that throws leaves the earlier values in place.
 */
#include "game/services/Settings.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using json = nlohmann::json;

Settings current;
bool loaded = false;

// Empty text passes, as there is nothing to reject, so callers that need content test the size
// themselves. Taking bytes as unsigned char matters: the cctype functions are undefined for
// negative values, which a plain char above 127 can give.
bool AllOf(const std::string& s, const std::function<bool(unsigned char)>& ok) {
  for (unsigned char c : s) {
    if (!ok(c)) return false;
  }
  return true;
}

bool IsAdSdkKey(const std::string& s) {
  return s.size() == 86 && AllOf(s, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}
bool IsAdUnit(const std::string& s) {
  return s.size() == 16 && AllOf(s, [](unsigned char c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); });
}
bool IsDevKey(const std::string& s) {
  return s.size() == 22 && AllOf(s, [](unsigned char c) { return std::isalnum(c) != 0; });
}
bool IsDigits(const std::string& s) {
  return !s.empty() && AllOf(s, [](unsigned char c) { return std::isdigit(c) != 0; });
}
bool IsNotEmpty(const std::string& s) { return !s.empty(); }

// Reverse-domain package id: two or more dot-separated parts, each a letter
// followed by letters, digits or "_".
bool IsPackageId(const std::string& s) {
  int parts = 0;
  size_t start = 0;
  // The `<=` lets a trailing dot yield one more, empty part: for "io." the last start is 3, the
  // size, and the empty part is refused. "io.example.game" counts three parts and passes; "game"
  // counts one and fails.
  while (start <= s.size()) {
    size_t dot = s.find('.', start);
    std::string part = s.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0])) ||
        !AllOf(part, [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
      return false;
    }
    ++parts;
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

bool HasPrefix(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
bool IsWebAddress(const std::string& s) {
  // The prefixes are 8 and 7 characters long, so the size tests ask for at least one character
  // after the slashes.
  return (HasPrefix(s, "https://") && s.size() > 8) || (HasPrefix(s, "http://") && s.size() > 7);
}

// A scheme is letters, digits, "+", "-", "." before ":", at least two long so
// that a drive letter is not taken for one.
bool HasScheme(const std::string& s) {
  size_t colon = s.find(':');
  // "C:/x" has its colon at index 1 and so counts as a path. A colon at 2 or later also guarantees
  // that s[0] exists.
  if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (size_t i = 0; i < colon; ++i) {
    unsigned char c = s[i];
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Where the remote configuration may come from: a web or file address, or a
// path with no scheme (taken in the assets folder). Any other scheme (ftp:,
// gopher:, dict: ...) has no business being fetched, whoever wrote the file.
bool IsConfigAddress(const std::string& s) {
  if (s.empty()) return false;
  // Only the form is judged here; whether the file exists is not looked at.
  if (!HasScheme(s)) return true;
  const size_t colon = s.find(':');
  std::string scheme = s.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool known = scheme == "http" || scheme == "https" || scheme == "file";
  return known && s.compare(colon, 3, "://") == 0 && s.size() > colon + 3;
}

// One row of the settings table. `field` is a pointer to member, so the same row can write into
// whichever Settings object is being built.
struct Key {
  const char* name;
  std::variant<std::string Settings::*, double Settings::*> field;
  std::function<bool(const json&)> valid;
  const char* rule;
};

// Adds the demand that the JSON value is a string, so "123" can pass for iosStoreId but the number
// 123 cannot. The type test must come first, because get<std::string> throws on another type.
std::function<bool(const json&)> Text(bool (*check)(const std::string&)) {
  return [check](const json& v) { return v.is_string() && check(v.get<std::string>()); };
}

// Built on the first call and kept for the whole run, so pointers to its rows stay valid. Load
// requires each row's key in the shipped file, so a new row needs a new entry there too.
const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"adSdkKey", &Settings::adSdkKey, Text(IsAdSdkKey), "86 letters, digits, '-' or '_'"},
      {"adUnitInterstitialAndroid", &Settings::adUnitInterstitialAndroid, Text(IsAdUnit), "16 lower-case hex digits"},
      {"adUnitRewardedAndroid", &Settings::adUnitRewardedAndroid, Text(IsAdUnit), "16 lower-case hex digits"},
      {"adUnitBannerAndroid", &Settings::adUnitBannerAndroid, Text(IsAdUnit), "16 lower-case hex digits"},
      {"adUnitInterstitialIos", &Settings::adUnitInterstitialIos, Text(IsAdUnit), "16 lower-case hex digits"},
      {"adUnitRewardedIos", &Settings::adUnitRewardedIos, Text(IsAdUnit), "16 lower-case hex digits"},
      {"adUnitBannerIos", &Settings::adUnitBannerIos, Text(IsAdUnit), "16 lower-case hex digits"},
      {"attributionDevKey", &Settings::attributionDevKey, Text(IsDevKey), "22 letters or digits"},
      {"attributionCallbackObject", &Settings::attributionCallbackObject, Text(IsNotEmpty), "a non-empty text"},
      {"appIdentifier", &Settings::appIdentifier, Text(IsPackageId), "a package id such as io.example.game"},
      {"iosStoreId", &Settings::iosStoreId, Text(IsDigits), "digits only"},
      {"timeWebsite", &Settings::timeWebsite, Text(IsWebAddress), "an http:// or https:// address"},
      {"timeService", &Settings::timeService, Text(IsWebAddress), "an http:// or https:// address"},
      {"remoteConfigAddress", &Settings::remoteConfigAddress, Text(IsConfigAddress),
       "an http://, https:// or file:// address, or a path relative to the assets folder"},
  };
  return keys;
}

// The member's type picks the conversion. `v` must have passed key.valid first, since get throws
// on a value of the wrong type.
void Assign(Settings& s, const Key& key, const json& v) {
  if (auto* text = std::get_if<std::string Settings::*>(&key.field)) {
    s.*(*text) = v.get<std::string>();
  } else {
    s.*(std::get<double Settings::*>(key.field)) = v.get<double>();
  }
}

// The file's JSON object; nullopt with the reason when it is missing or damaged.
std::optional<json> ReadObject(const std::filesystem::path& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot be read";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    why = "is not valid JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "is not a JSON object";
    return std::nullopt;
  }
  return doc;
}

// Null for an unknown name. The comparison is exact, so case matters.
const Key* FindKey(const std::string& name) {
  for (const Key& k : Keys()) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

// Works byte by byte and keeps slashes, so the folder structure survives. A space, 0x20, splits
// into 2 and 0 and becomes "%20"; a character of several UTF-8 bytes becomes several such groups.
std::string PercentEncodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

const Settings& Settings::Load(const std::filesystem::path& assetsFolder, const std::filesystem::path& dataFolder) {
  const std::filesystem::path shipped = assetsFolder / "settings.json";
  std::string why;
  std::optional<json> base = ReadObject(shipped, why);
  if (!base) throw std::runtime_error(shipped.string() + " " + why);

  Settings s;
  s.assetsFolder = assetsFolder;
  // Walking the table rather than the file is what finds missing keys; the loop after it walks the
  // file to find unknown ones. The first broken key in table order is the one reported.
  for (const Key& key : Keys()) {
    auto it = base->find(key.name);
    if (it == base->end()) throw std::runtime_error(shipped.string() + ": key '" + key.name + "' is missing");
    if (!key.valid(*it)) {
      throw std::runtime_error(shipped.string() + ": key '" + key.name + "' must be " + key.rule);
    }
    Assign(s, key, *it);
  }
  for (const auto& [name, value] : base->items()) {
    if (!FindKey(name)) Log::Warning(shipped.string() + ": unknown key '" + name + "' ignored");
  }

  if (!dataFolder.empty()) {
    const std::filesystem::path local = dataFolder / "settings.json";
    std::error_code ec;
    // With the error code, a location that cannot be examined counts as having no override instead
    // of throwing.
    if (std::filesystem::exists(local, ec)) {
      std::optional<json> over = ReadObject(local, why);
      if (!over) {
        Log::Error(local.string() + " " + why + "; it is ignored and left as it is");
      } else {
        for (const auto& [name, value] : over->items()) {
          const Key* key = FindKey(name);
          if (!key) {
            Log::Warning(local.string() + ": unknown key '" + name + "' ignored");
          } else if (!key->valid(value)) {
            Log::Error(local.string() + ": key '" + name + "' must be " + key->rule + "; the shipped value is kept");
          } else {
            // Only keys that pass reach this point, so one bad entry does not cost the user the
            // others.
            Assign(s, *key, value);
          }
        }
      }
    }
  }

  // Must come after the overrides so that an overridden address counts. A relative path is taken
  // from the assets folder even when it came from the data folder's file.
  s.remoteConfigUrl = ResolveAddress(s.remoteConfigAddress, assetsFolder);
  // The one static object is overwritten in place, so references handed out earlier by Load or
  // Current now show the new values.
  current = std::move(s);
  loaded = true;
  return current;
}

const Settings& Settings::Current() { return current; }

bool Settings::IsLoaded() { return loaded; }

void Settings::SetCurrent(Settings settings) {
  current = std::move(settings);
  loaded = true;
}

std::string Settings::ResolveAddress(const std::string& address, const std::filesystem::path& folder) {
  if (address.empty() || HasScheme(address)) return address;
  std::filesystem::path p = std::filesystem::path(address);
  if (p.is_relative()) p = folder / p;
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(p, ec);
  if (!ec) p = absolute;
  // lexically_normal removes "." and ".." from the text alone, without consulting the disk.
  return "file://" + PercentEncodePath(p.lexically_normal().generic_string());
}
