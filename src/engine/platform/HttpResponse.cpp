/*
 * Answers two questions about a finished response: whether it succeeded, and what a named header
 * holds, whatever the letter case.
 */
#include "engine/platform/HttpResponse.h"

#include <cctype>

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool HttpResponse::ok() const {
  if (networkError) return false;
  // A file read has no status, so a missing network error is enough; otherwise 200 to 299 counts.
  return fromFile || (status >= 200 && status < 300);
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [n, v] : headers) {
    // With repeated headers the first one wins.
    if (SameName(n, name)) return std::string(Trimmed(v));
  }
  return std::nullopt;
}
