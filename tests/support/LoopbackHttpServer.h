#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A small HTTP/1.1 server on 127.0.0.1 for tests of the network code. It
// listens on a free port from the constructor on, answers scripted routes
// from its own thread, closes each connection after one answer, and stops in
// its destructor (held connections are closed then).
//
//   LoopbackHttpServer server;
//   server.Route("/time", {200, {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}}, "{}"});
//   server.Hold("/slow");                 // accepted, read, never answered
//   client.Get(server.Url("/time"), ...);
//
// A path without a route gets 404 "not found". Routes may be changed while
// the server runs.
class LoopbackHttpServer {
 public:
  struct Response {
    long status = 200;
    std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
    std::string body;
    bool hold = false;  // read the request, then never answer
  };

  struct Request {
    std::string method;
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Case-insensitive look-up; empty when absent.
    std::string Header(const std::string& name) const;
  };

  LoopbackHttpServer();  // throws std::runtime_error when it cannot listen
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Answers requests for `path` (the target up to any '?', or the whole target).
  void Route(const std::string& path, Response response);
  // Accepts requests for `path` and never answers them.
  void Hold(const std::string& path);
  // Every request from now on is held, whatever its path.
  void HoldEverything(bool hold);

  int port() const { return port_; }
  std::string BaseUrl() const;  // "http://127.0.0.1:PORT"
  std::string Url(const std::string& path) const { return BaseUrl() + path; }

  // Requests read so far, in arrival order.
  std::vector<Request> Requests() const;
  size_t RequestCount() const;

  static const char* ReasonPhrase(long status);

 private:
  struct Connection {
    int fd = -1;
    std::string input;
    bool held = false;
  };

  void Serve();
  // True when the connection is done (answered or broken).
  bool ReadFrom(Connection& c);
  Response Answer(const Request& request);
  void Send(int fd, const Response& response);

  int listenFd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  bool holdEverything_ = false;
  std::vector<Request> requests_;
  std::thread thread_;
};
