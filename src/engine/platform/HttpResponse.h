#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a web request brought back. An HTTP error (status 400 and up) is an
// answer: its body and headers are kept, only ok() is false.
struct HttpResponse {
  bool networkError = false;  // no HTTP answer: refused, DNS, bad address, time-out, file missing
  bool timedOut = false;
  long status = 0;        // HTTP status; 0 when there was no answer (and for file: addresses)
  bool fromFile = false;  // a file: address that was read
  std::string error;      // curl's text, "HTTP 404 Not Found" or "unsupported address: ..."; empty on success
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // as received, names as sent

  // No network error and a 2xx status, or a file: address read.
  bool ok() const;
  // First header of that name, ignoring case; the value trimmed.
  std::optional<std::string> Header(std::string_view name) const;
};
