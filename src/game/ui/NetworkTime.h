#pragma once

#include <string>

#include "engine/core/DateTime.h"

struct HttpResponse;

// What the network time check reads from its two answers, and the offline
// seconds the time it reads gives. The readers throw std::runtime_error
// carrying the check's own error texts, so the routine that asked ends with
// that error.
class NetworkTime {
 public:
  NetworkTime() = delete;

  static constexpr double kTimeoutSeconds = 3.0;

  // The Date header of the web site's answer, as local time, and the offline
  // seconds from `timeOfflineEarning` to it. Throws "GetTimeError: ...".
  static int BaseFromWebsite(const HttpResponse& response, const std::string& timeOfflineEarning);
  // The "datetime" field of the world-time service's JSON, as local time,
  // and the offline seconds to it. Throws "GetWorldTimeError: ...".
  static int BaseFromWorldTime(const std::string& body, const std::string& timeOfflineEarning);
  // Whole seconds from the last collection to `now`, cut toward zero, at
  // least 1 (a clock set back before collecting) and at most what an int holds.
  static int BaseSeconds(const DateTime& lastCollected, const DateTime& now);
};
