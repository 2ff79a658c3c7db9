#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/platform/HttpResponse.h"

// Web requests (http, https and file addresses, the last only to plain files)
// run on one worker thread so the frame never waits on the network; each
// answer goes back to its callback on the main thread at the start of a later
// frame. Addresses in error texts and logs leave out credentials and queries.
// Get it with Engine::Current().Module<HttpClient>().
//
// A callback may capture objects that die before the answer comes: hold them
// through Ref<T>, or Cancel the request when its owner goes.
class HttpClient : public EngineModule {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  using RequestId = uint64_t;

  // Redirects followed before giving up, and the largest body kept.
  static constexpr long kMaxRedirects = 5;
  static constexpr size_t kMaxBodyBytes = 16u << 20;

  HttpClient();
  ~HttpClient() override;  // cancels what is still running; no callback runs after this
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts an asynchronous GET. The time-out (seconds, above 0) covers the
  // connection and the whole transfer. `done` runs on the main thread, in
  // BeginFrame of a later frame, never inside this call, even for an address
  // refused at once.
  RequestId Get(const std::string& url, double timeoutSeconds, Callback done);
  // Stops a request; its callback never runs. False when it is not pending.
  bool Cancel(RequestId id);
  // Requests whose callbacks have not run yet.
  size_t pending() const { return callbacks_.size(); }

  // Hands finished results to their callbacks.
  void BeginFrame() override;
  // On a platform that reaches no network (a replay) no request goes out:
  // the answers come from Supply, each handed over at the next BeginFrame or
  // DeliverNow, as they were recorded. Every answer handed over is shown to
  // the platform (Platform::AnswerDelivered) first.
  void Supply(RequestId id, HttpResponse response) { refused_.emplace_back(id, std::move(response)); }
  void DeliverNow() { Deliver(); }
  // Blocks until every request has finished or `seconds` pass, then delivers what finished.
  void WaitAll(double seconds);
  // Stops every request still running and delivers each a timed-out
  // failure saying `why`, now: for a loop that waits no longer.
  void GiveUpAll(const std::string& why);

 private:
  struct Worker;
  struct Waiting {
    std::string url;  // as logs may show it: no credentials, no query
    Callback done;
  };

  void Deliver();
  void Fail(RequestId id, std::string error);

  std::unique_ptr<Worker> worker_;  // started with the first request that needs it
  std::unordered_map<RequestId, Waiting> callbacks_;
  std::vector<std::pair<RequestId, HttpResponse>> refused_;  // failed before reaching the worker
  RequestId nextId_ = 1;
};
