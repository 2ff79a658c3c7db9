/*
 * Reads the house ads JSON file into a checked settings struct and keeps the one shared copy the
 * ad code takes its values from. Load parses the text, then takes each value through Reader, which
 * throws at the first broken rule, so a caller gets a complete struct or none. Load does not touch
 * the shared copy: its result counts only once it is passed to SetCurrent.
 */
#include "game/services/HouseAdSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

using json = nlohmann::json;

HouseAdSettings current;

// Holds the document by reference, so it must not outlive the json it was built on.
struct Reader {
  const json& doc;
  std::string file;

  const json& Need(const char* key) const {
    auto it = doc.find(key);
    if (it == doc.end()) throw std::runtime_error(file + ": key '" + key + "' is missing");
    return *it;
  }
  [[noreturn]] void Bad(const char* key, const char* rule) const {
    throw std::runtime_error(file + ": key '" + key + "' must be " + rule);
  }
  double Number(const char* key, double lo, double hi, const char* rule) const {
    const json& v = Need(key);
    if (!v.is_number()) Bad(key, rule);
    const double d = v.get<double>();
    // Both ends are allowed, so a fillRate of exactly 0 or 1 passes. NaN compares false with
    // either bound and would slip through without the isfinite test.
    if (!std::isfinite(d) || d < lo || d > hi) Bad(key, rule);
    return d;
  }
  int Integer(const char* key) const {
    const json& v = Need(key);
    // The type is tested, not the value: 204 passes, while 204.0 is stored as a floating-point
    // number and is refused.
    if (!v.is_number_integer()) Bad(key, "a whole number");
    return v.get<int>();
  }
  bool Flag(const char* key) const {
    const json& v = Need(key);
    if (!v.is_boolean()) Bad(key, "true or false");
    return v.get<bool>();
  }
  std::vector<int> Codes(const char* key) const {
    const json& v = Need(key);
    const char* rule = "a list of one or more whole numbers";
    // An empty list is refused because a failed load has to report one of these codes.
    if (!v.is_array() || v.empty()) Bad(key, rule);
    std::vector<int> codes;
    for (const json& c : v) {
      if (!c.is_number_integer()) Bad(key, rule);
      codes.push_back(c.get<int>());
    }
    return codes;
  }
};

// Used only to spot unknown keys. A new setting needs an entry here as well as a read in Load, or
// it is read and still warned about.
const char* const kKeys[] = {"loadLatencySeconds", "fillRate",        "loadFailureCodes",        "displayFailureRate",
                             "displayFailureCode", "rewardedSeconds", "interstitialSkipSeconds", "fillNothing"};

}  // namespace

HouseAdSettings HouseAdSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + " cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off; damaged text gives a discarded value, so it ends
  // in the same kind of error as a document that is no object.
  const json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(file.string() + " is not a JSON object");

  const Reader r{doc, file.string()};
  HouseAdSettings s;
  s.loadLatencySeconds = r.Number("loadLatencySeconds", 0, 60, "a number of seconds from 0 to 60");
  s.fillRate = r.Number("fillRate", 0, 1, "a number from 0 to 1");
  s.loadFailureCodes = r.Codes("loadFailureCodes");
  s.displayFailureRate = r.Number("displayFailureRate", 0, 1, "a number from 0 to 1");
  s.displayFailureCode = r.Integer("displayFailureCode");
  s.rewardedSeconds = r.Number("rewardedSeconds", 1, 120, "a number of seconds from 1 to 120");
  s.interstitialSkipSeconds = r.Number("interstitialSkipSeconds", 0, 60, "a number of seconds from 0 to 60");
  s.fillNothing = r.Flag("fillNothing");
  // Reached only when every needed key was good: a misspelt "filRate" beside no "fillRate" throws
  // above as a missing key, without this warning.
  for (const auto& [name, value] : doc.items()) {
    bool known = false;
    for (const char* key : kKeys) known = known || name == key;
    if (!known) Log::Warning(file.string() + ": unknown key '" + name + "' ignored");
  }
  return s;
}

// A reference to the shared object, so a caller that holds on to it sees the values change at the
// next SetCurrent.
const HouseAdSettings& HouseAdSettings::Current() { return current; }

void HouseAdSettings::SetCurrent(HouseAdSettings settings) { current = std::move(settings); }
