#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The desktop stand-in of the remote-configuration SDK. A fetch downloads a
// JSON object of key -> value from an address; Activate makes the fetched
// values the ones read by GetString.
//
// What counts as what:
// - a failed fetch (nothing new is kept): no server, a network error, a
//   time-out, an HTTP status outside 200..299, a body that is not a JSON
//   object, an unreadable local file;
// - a failed read (GetString throws): the key is absent, or its value is null.
// Strings read as they are; numbers, booleans, arrays and objects as their
// compact JSON text.
class RemoteConfig {
 public:
  struct FetchResult {
    bool succeeded = false;
    std::string error;  // why it failed
  };
  using FetchDone = std::function<void(const FetchResult&)>;

  // Starts a fetch of `url` (http, https or file). `done` runs on the main
  // thread in a later frame. Throws std::invalid_argument for an empty address.
  void FetchAsync(const std::string& url, double timeoutSeconds, FetchDone done);
  // The fetched values become the active ones (nothing happens before a good fetch).
  void Activate();
  // The active value of `key` as text; std::runtime_error when it cannot be read.
  std::string GetString(const std::string& key) const;

  // The body as key -> value text (null values kept as nullopt); nullopt
  // with the reason when it is not a JSON object.
  using Values = std::map<std::string, std::optional<std::string>>;
  static std::optional<Values> ParseBody(const std::string& body, std::string& why);

 private:
  // Held by the pending fetch weakly, so a fetch that ends after its owner
  // is gone changes nothing.
  struct State {
    Values fetched;
    bool hasFetched = false;
    Values active;
  };
  static void Finish(State& state, const std::string& body, const FetchDone& done);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
