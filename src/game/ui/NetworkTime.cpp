/*
 * Turns the answer of either time source into the number of offline seconds to pay for. Both entry
 * points hand Base a reader for their own kind of answer; Base runs it, parses the saved
 * collection time and lets BaseSeconds measure the gap. Nothing is kept between calls.
 */
#include "game/ui/NetworkTime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/platform/HttpResponse.h"

namespace {

// A text from the answer or the save as an error shows it: quoted, and cut
// short, since a server may send anything.
std::string Quoted(const std::string& text) {
  // A text of exactly 64 characters stays whole; one of 70 shows its first 64 and then "...".
  constexpr size_t most = 64;
  return "\"" + (text.size() > most ? text.substr(0, most) + "..." : text) + "\"";
}

DateTime LastCollected(const std::string& timeOfflineEarning) {
  const std::optional<DateTime> last = DateTime::Parse(timeOfflineEarning);
  if (!last) throw std::runtime_error("timeOfflineEarning " + Quoted(timeOfflineEarning) + " is not a date");
  return *last;
}

DateTime WebsiteTime(const HttpResponse& response) {
  const std::optional<std::string> header = response.Header("date");
  if (!header) throw std::runtime_error("the answer has no Date header");
  const std::optional<DateTime> now = DateTime::ParseHttpDate(*header);
  if (!now) throw std::runtime_error("the Date header " + Quoted(*header) + " is not an HTTP date");
  return *now;
}

DateTime WorldTime(const std::string& body) {
  // With exceptions turned off, malformed text comes back as a discarded value, so it ends in the
  // same error as JSON that is not an object.
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error("the answer is not a JSON object");
  const auto field = doc.find("datetime");
  if (field == doc.end() || !field->is_string()) throw std::runtime_error("the answer has no \"datetime\" text");
  const std::string text = field->get<std::string>();
  const std::optional<DateTime> now = DateTime::ParseIso8601(text);
  if (!now) throw std::runtime_error(Quoted(text) + " is not an ISO 8601 date-time");
  return *now;
}

// Any failure on the way (a date past the calendar's ends included) becomes
// one error carrying the check's prefix.
template <typename Read>
int Base(const char* prefix, const std::string& timeOfflineEarning, Read read) {
  try {
    // The answer is read before the saved date, so when both are bad the error names the answer.
    const DateTime now = read();
    return NetworkTime::BaseSeconds(LastCollected(timeOfflineEarning), now);
  } catch (const std::exception& e) {
    throw std::runtime_error(prefix + std::string(e.what()));
  }
}

}  // namespace

int NetworkTime::BaseSeconds(const DateTime& lastCollected, const DateTime& now) {
  const double seconds = std::trunc((now - lastCollected).TotalSeconds());
  constexpr double most = std::numeric_limits<int>::max();
  // Clamping comes before the cast because converting a double beyond int's range is undefined. A
  // gap of 90.9 gives 90, while 0.4 or -30 gives 1.
  return static_cast<int>(std::clamp(seconds, 1.0, most));
}

int NetworkTime::BaseFromWebsite(const HttpResponse& response, const std::string& timeOfflineEarning) {
  return Base("GetTimeError: ", timeOfflineEarning, [&response] { return WebsiteTime(response); });
}

int NetworkTime::BaseFromWorldTime(const std::string& body, const std::string& timeOfflineEarning) {
  return Base("GetWorldTimeError: ", timeOfflineEarning, [&body] { return WorldTime(body); });
}
