#include "engine/platform/HttpClient.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/HeadlessEngine.h"
#include "support/LoopbackHttpServer.h"

namespace {

class HttpClientTest : public HeadlessEngine {
 protected:
  HttpClient& client() { return Engine::Current().Module<HttpClient>(); }

  // One request, waited for outside the frame loop.
  HttpResponse Fetch(const std::string& url, double timeout = 3.0) {
    std::optional<HttpResponse> got;
    client().Get(url, timeout, [&](const HttpResponse& r) { got = r; });
    client().WaitAll(timeout + 5.0);
    if (!got) {
      ADD_FAILURE() << "no answer for " << url;
      return {};
    }
    return *got;
  }

  LoopbackHttpServer server;
};

TEST_F(HttpClientTest, AnswersCarryStatusHeadersAndBody) {
  server.Route("/time", {200,
                         {{"Date", "Tue, 15 Nov 1994 08:12:31 GMT"}, {"X-Pad", "  padded  "}},
                         R"({"datetime":"1994-11-15T08:12:31+00:00"})"});
  server.Route("/old", {302, {{"Location", "/time"}}, "moved"});
  server.Route("/broken", {500, {}, "oops"});

  HttpResponse r = Fetch(server.Url("/time"));
  EXPECT_TRUE(r.ok());
  EXPECT_FALSE(r.networkError);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.body, R"({"datetime":"1994-11-15T08:12:31+00:00"})");
  EXPECT_EQ(r.Header("date"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_EQ(r.Header("DATE"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_EQ(r.Header("x-pad"), "padded");
  EXPECT_EQ(r.Header("Missing"), std::nullopt);
  EXPECT_EQ(server.Requests().at(0).Header("User-Agent"), std::string("Zandoro/") + ZANDORO_VERSION);

  struct Case {
    const char* path;
    long status;
    bool ok;
    const char* error;
    const char* body;
  };
  const Case cases[] = {
      {"/old", 200, true, "", R"({"datetime":"1994-11-15T08:12:31+00:00"})"},  // redirect followed
      {"/missing", 404, false, "HTTP 404 Not Found", "not found"},
      {"/broken", 500, false, "HTTP 500 Internal Server Error", "oops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse a = Fetch(server.Url(c.path));
    EXPECT_FALSE(a.networkError);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.ok(), c.ok);
    EXPECT_EQ(a.error, c.error);
    EXPECT_EQ(a.body, c.body);
  }
  // The redirect's own headers are not mixed into the final answer's.
  EXPECT_EQ(Fetch(server.Url("/old")).Header("Location"), std::nullopt);
}

TEST_F(HttpClientTest, RequestsWithoutAnAnswerAreNetworkErrors) {
  server.Hold("/never");
  server.Route("/to-file", {302, {{"Location", "file:///etc/hostname"}}, ""});
  int closedPort;
  {
    LoopbackHttpServer gone;
    closedPort = gone.port();
  }

  HttpResponse late = Fetch(server.Url("/never"), 0.5);
  EXPECT_TRUE(late.networkError);
  EXPECT_TRUE(late.timedOut);
  EXPECT_EQ(late.status, 0);
  EXPECT_FALSE(late.ok());
  EXPECT_NE(late.error, "");

  struct Case {
    std::string url;
    double timeout;
    std::string errorStart;  // empty: any curl text
  };
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/", 3.0, ""},
      {"http://", 3.0, ""},
      {"ftp://127.0.0.1/file", 3.0, "unsupported address"},
      {server.Url("/to-file"), 3.0, "unsupported address"},  // a site may not lead us to local files
      {"127.0.0.1/no-scheme", 3.0, "unsupported address"},
      {"", 3.0, "unsupported address"},
      {server.Url("/never"), 0.0, "bad time-out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpResponse r = Fetch(c.url, c.timeout);
    EXPECT_TRUE(r.networkError);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error, "");
    EXPECT_EQ(r.error.substr(0, c.errorStart.size()), c.errorStart);
  }
}

TEST_F(HttpClientTest, ReadsFileAddresses) {
  std::filesystem::create_directories(folder);
  const auto file = folder / "remote.json";
  std::ofstream(file) << R"({"key":1})";

  HttpResponse r = Fetch("file://" + file.string());
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.body, R"({"key":1})");

  HttpResponse missing = Fetch("file://" + (folder / "nothing.json").string());
  EXPECT_TRUE(missing.networkError);
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error, "");

  // A pipe never ends and curl minds no time-out on files: refused at once,
  // or the worker and the shutdown would wait on it for good.
  const auto pipe = folder / "remote.fifo";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  HttpResponse fromPipe = Fetch("file://" + pipe.string(), 0.5);
  EXPECT_TRUE(fromPipe.networkError);
  EXPECT_FALSE(fromPipe.ok());
  EXPECT_EQ(fromPipe.error.rfind("not a regular file", 0), 0u) << fromPipe.error;
  // Should a reader be stuck on it anyway, end its wait so the test ends.
  if (int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
}

TEST_F(HttpClientTest, CallbacksRunOnTheMainThreadInsideALaterFrame) {
  server.Route("/a", {200, {}, "a"});
  const auto mainThread = std::this_thread::get_id();
  int calls = 0;
  bool inFrame = false;
  bool onMain = false;
  auto done = [&](const HttpResponse&) {
    ++calls;
    inFrame = engine->inFrame();
    onMain = std::this_thread::get_id() == mainThread;
  };
  client().Get(server.Url("/a"), 3.0, done);
  client().Get("gopher://nowhere", 3.0, done);  // refused at once, still answered later
  EXPECT_EQ(client().pending(), 2u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(calls, 0);  // finished or not, nothing is delivered between frames

  for (auto start = std::chrono::steady_clock::now();
       calls < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5);) {
    engine->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(inFrame);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(client().pending(), 0u);
}

TEST_F(HttpClientTest, FailingCallbacksAreLoggedAndOthersStillRun) {
  server.Route("/a", {200, {}, "a"});
  std::vector<std::string> errors;
  auto old = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  bool secondRan = false;
  // Keys travel in credentials and queries: the log names the address without them.
  const std::string withKey = "http://user:s3cret@127.0.0.1:" + std::to_string(server.port()) + "/a?key=s3cret";
  client().Get(withKey, 3.0, [](const HttpResponse&) { throw std::runtime_error("boom"); });
  client().Get(server.Url("/a"), 3.0, [&](const HttpResponse&) { secondRan = true; });
  std::string refused;
  client().Get("gopher://user:s3cret@host/x?key=s3cret#s3cret", 3.0, [&](const HttpResponse& r) { refused = r.error; });
  client().WaitAll(5.0);
  Log::SetSink(old);
  EXPECT_TRUE(secondRan);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("boom"), std::string::npos);
  EXPECT_NE(errors[0].find("127.0.0.1:" + std::to_string(server.port()) + "/a"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("s3cret"), std::string::npos) << errors[0];
  EXPECT_NE(refused.find("gopher://host/x"), std::string::npos) << refused;
  EXPECT_EQ(refused.find("s3cret"), std::string::npos) << refused;
}

TEST_F(HttpClientTest, CancelledAndAbandonedRequestsNeverCallBack) {
  server.Hold("/never");
  bool called = false;
  auto done = [&](const HttpResponse&) { called = true; };
  {
    HttpClient own;
    auto id = own.Get(server.Url("/never"), 30.0, done);
    EXPECT_TRUE(own.Cancel(id));
    EXPECT_FALSE(own.Cancel(id));
    EXPECT_EQ(own.pending(), 0u);
    own.WaitAll(5.0);  // the cancelled transfer no longer counts
    own.Get(server.Url("/never"), 30.0, done);
    own.Get(server.Url("/never"), 30.0, done);
  }  // destroyed with two requests held by the server
  EXPECT_FALSE(called);
}

}  // namespace

TEST_F(HttpClientTest, ManyRunAtOnceAndCallbacksMayStartOrCancelOthers) {
  server.Hold("/held");
  server.Route("/a", {200, {}, "a"});
  std::vector<HttpClient::RequestId> held;
  bool heldAnswered = false;
  for (int i = 0; i < 20; ++i) {
    held.push_back(client().Get(server.Url("/held"), 30.0, [&](const HttpResponse&) { heldAnswered = true; }));
  }
  // All twenty reach the server while none is answered: they do not queue behind each other.
  for (auto start = std::chrono::steady_clock::now();
       server.RequestCount() < 20 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5);) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(server.RequestCount(), 20u);

  bool outer = false, inner = false, cancelled = false;
  client().Get(server.Url("/a"), 3.0, [&](const HttpResponse& r) {
    outer = r.ok();
    cancelled = client().Cancel(held[0]);
    client().Get(server.Url("/a"), 3.0, [&](const HttpResponse& again) { inner = again.ok(); });
  });
  for (auto start = std::chrono::steady_clock::now();
       !inner && std::chrono::steady_clock::now() - start < std::chrono::seconds(5);) {
    engine->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(outer);
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(inner);
  EXPECT_EQ(client().pending(), 19u);
  for (HttpClient::RequestId id : held) client().Cancel(id);
  EXPECT_EQ(client().pending(), 0u);
  EXPECT_FALSE(heldAnswered);
}
