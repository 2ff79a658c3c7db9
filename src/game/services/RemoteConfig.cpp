/*
 * Downloads a JSON object and keeps it in two stages: a good fetch fills `fetched`, and Activate
 * copies that into `active`, the map GetString reads. Values in use therefore stay the same until
 * Activate is called after a fetch. A failed fetch leaves both maps as they were and hands the
 * reason to the callback.
 */
#include "game/services/RemoteConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/HttpClient.h"

void RemoteConfig::FetchAsync(const std::string& url, double timeoutSeconds, FetchDone done) {
  if (url.empty()) throw std::invalid_argument("no remote configuration address");
  std::weak_ptr<State> weak = state_;
  Engine::Current().Module<HttpClient>().Get(url, timeoutSeconds,
                                             [weak, done = std::move(done)](const HttpResponse& r) {
                                               std::shared_ptr<State> state = weak.lock();
                                               // With the owner gone, `done` is not called either,
                                               // so a caller must not count on hearing back.
                                               if (!state) return;
                                               if (!r.ok()) {
                                                 // The client's own error text comes first; without
                                                 // one, a status of 404 reads "HTTP 404".
                                                 std::string why = r.error;
                                                 if (why.empty())
                                                   why = r.timedOut ? "timed out" : "HTTP " + std::to_string(r.status);
                                                 if (done) done({false, why});
                                                 return;
                                               }
                                               Finish(*state, r.body, done);
                                             });
}

void RemoteConfig::Finish(State& state, const std::string& body, const FetchDone& done) {
  std::string why;
  std::optional<Values> values = ParseBody(body, why);
  if (!values) {
    if (done) done({false, why});
    return;
  }
  // The whole map is replaced, so a key missing from the new body is gone. It is stored before
  // `done` runs, so the callback may call Activate at once.
  state.fetched = std::move(*values);
  state.hasFetched = true;
  if (done) done({true, {}});
}

void RemoteConfig::Activate() {
  if (state_->hasFetched) state_->active = state_->fetched;
}

std::string RemoteConfig::GetString(const std::string& key) const {
  auto it = state_->active.find(key);
  if (it == state_->active.end()) throw std::runtime_error("no value for key '" + key + "'");
  if (!it->second) throw std::runtime_error("the value of key '" + key + "' is null");
  return *it->second;
}

std::optional<RemoteConfig::Values> RemoteConfig::ParseBody(const std::string& body, std::string& why) {
  // With exceptions off, bad input comes back as a discarded value.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  if (doc.is_discarded()) {
    why = "the answer is not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "the answer is not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_null()) {
      values[key] = std::nullopt;
    } else if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else {
      // An indent of -1 gives one compact line: true becomes "true", [1, 2] becomes "[1,2]".
      values[key] = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
  }
  return values;
}
