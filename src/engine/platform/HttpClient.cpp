/*
 * Runs curl transfers on a worker thread and hands their results back on the thread that uses the
 * client. Get records the callback, queues a job under the worker's mutex and wakes its loop; the
 * loop starts the job, drives curl and publishes a result, which Deliver later matches to the
 * callback by id. Requests refused early wait in refused_ and leave through Deliver as well. The
 * callback table is not touched by the worker, so it needs no lock, and an answer whose id is no
 * longer in it is dropped.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace {

// curl's global set-up must happen once, before any handle, whichever thread asks first.
bool CurlReady() {
  // The outcome sits in a function-local static, so a failed start is remembered and not tried
  // again. The clean-up runs at program exit, and only if the set-up worked.
  struct Global {
    CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    ~Global() {
      if (code == CURLE_OK) curl_global_cleanup();
    }
  };
  static Global global;
  return global.code == CURLE_OK;
}

std::string SchemeOf(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// An address as it may appear in messages and logs: a user name, a password,
// a query or a fragment is where keys travel, so they are left out.
std::string Shown(const std::string& url) {
  const size_t cut = url.find_first_of("?#");
  std::string shown = url.substr(0, cut);
  size_t start = shown.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  const size_t end = std::min(shown.find('/', start), shown.size());
  const size_t at = shown.rfind('@', end == 0 ? 0 : end - 1);
  if (at != std::string::npos && at >= start && at < end) shown.erase(start, at + 1 - start);
  if (cut != std::string::npos) shown += "?...";
  return shown;
}

// curl reads a file: address to its end without minding the time-out, so a
// pipe or a device there would hold the worker, and the shutdown, for good.
// Returns why the address is refused; empty when curl may go on (a missing
// file or an address it cannot parse is left to curl to report).
std::string FileProblem(const std::string& url) {
  std::string problem;
  CURLU* u = curl_url();
  char* path = nullptr;
  if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_PATH, &path, CURLU_URLDECODE) == CURLUE_OK) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // status() follows links, so a link to a plain file passes, while a folder, pipe or device is
    // refused.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      problem = "not a regular file: " + std::string(path);
    }
  }
  curl_free(path);
  curl_url_cleanup(u);
  return problem;
}

// Servers speaking HTTP/2 send no reason phrase; these cover the usual ones.
const char* KnownReason(long status) {
  switch (status) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

// One request while curl works on it. curl keeps raw pointers to this object and to errorText, so
// it must stay at one address until its handle is cleaned up; hence the unique_ptr in the worker's
// list.
struct Transfer {
  HttpClient::RequestId id = 0;
  bool file = false;
  CURL* easy = nullptr;
  HttpResponse response;
  std::string reason;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  // Tested before the append, so the body never grows past the limit: 16u << 20 is 16777216 bytes,
  // and an answer of exactly that size still passes.
  if (t.response.body.size() + n > HttpClient::kMaxBodyBytes) {
    t.tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  t.response.body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  auto& headers = t.response.headers;
  if (line.starts_with("HTTP/")) {
    // A new status line: a redirect or an interim answer came before; keep only the last one's.
    headers.clear();
    // The reason follows the second space: "HTTP/1.1 404 Not Found" has spaces at 8 and 12, which
    // leaves "Not Found". "HTTP/2 404" has only one, so the reason stays empty and Finish turns to
    // KnownReason.
    size_t sp = line.find(' ');
    sp = sp == std::string_view::npos ? sp : line.find(' ', sp + 1);
    t.reason = sp == std::string_view::npos ? "" : Trim(line.substr(sp + 1));
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    if (!headers.empty()) {  // a folded value goes on the header before it
      std::string& value = headers.back().second;
      value.push_back(' ');
      value.append(Trim(line));
    }
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    headers.emplace_back(std::string(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
  return n;
}

}  // namespace

// The worker thread and what it shares with the main thread. Everything under
// `mutex` is shared; `transfers` and `multi` belong to the worker once it runs.
struct HttpClient::Worker {
  struct Job {
    RequestId id;
    std::string url;
    double timeoutSeconds;
  };

  CURLM* multi = nullptr;
  std::thread thread;

  std::mutex mutex;
  std::condition_variable finishedChanged;
  bool stop = false;
  std::vector<Job> jobs;
  std::vector<RequestId> cancels;
  std::vector<std::pair<RequestId, HttpResponse>> finished;
  size_t unfinished = 0;  // handed to the worker, result not yet in `finished`

  std::vector<std::unique_ptr<Transfer>> transfers;

  Worker() {
    multi = curl_multi_init();
    if (!multi) throw std::runtime_error("curl_multi_init failed");
    // Started in the body, when the members declared after `thread` are constructed too; Run uses
    // them at once.
    thread = std::thread([this] { Run(); });
  }

  // After the join this thread alone touches `transfers` and `multi`. The handles must leave the
  // multi before it is cleaned up. Jobs still queued are discarded without a result.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    for (auto& t : transfers) Drop(*t);
    transfers.clear();
    curl_multi_cleanup(multi);
  }

  // Needs no mutex: curl_multi_wakeup is the one multi call that curl allows from another thread.
  void Wake() { curl_multi_wakeup(multi); }

  void Run() {
    for (;;) {
      std::vector<Job> newJobs;
      std::vector<RequestId> newCancels;
      {
        std::lock_guard lock(mutex);
        if (stop) return;
        // Swapping empties the shared lists in one step, so the lock is free while curl works.
        newJobs.swap(jobs);
        newCancels.swap(cancels);
      }
      // Jobs go before cancels: a request made and cancelled between two rounds is in both lists,
      // and a cancel handled first would find nothing and leave the transfer running.
      for (Job& job : newJobs) Start(job);
      for (RequestId id : newCancels) CancelTransfer(id);

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
      }
      // Sleeps until there is socket activity, a curl timer, a wake-up or one second gone. A
      // wake-up sent before the poll begins still makes it return at once, so a job queued in
      // between is not held up.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }

  // Each way out either publishes a result or puts the transfer in the list for Finish or
  // CancelTransfer. Without that `unfinished` would not get back to 0 and WaitAll would sit out
  // its whole time.
  void Start(const Job& job) {
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->file = SchemeOf(job.url) == "file";
    t->response.fromFile = t->file;
    if (t->file) {
      if (std::string problem = FileProblem(job.url); !problem.empty()) {
        HttpResponse r;
        r.networkError = true;
        r.error = std::move(problem);
        Publish(std::move(r), job.id);
        return;
      }
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
      t->response.networkError = true;
      t->response.error = "curl_easy_init failed";
      Publish(std::move(t->response), job.id);
      return;
    }
    CURL* e = t->easy;
    // Held at 1 or more because curl reads a 0 in CURLOPT_TIMEOUT_MS as no limit: 0.0002 s rounds
    // to 0 and becomes 1, 2.5 s gives 2500.
    const long ms = std::max(1L, static_cast<long>(std::llround(job.timeoutSeconds * 1000.0)));
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");  // a site must not send us to a local file
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zandoro/" ZANDORO_VERSION);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (CURLMcode mc = curl_multi_add_handle(multi, e); mc != CURLM_OK) {
      HttpResponse r;
      r.networkError = true;
      r.error = curl_multi_strerror(mc);
      curl_easy_cleanup(e);
      Publish(std::move(r), job.id);
      return;
    }
    transfers.push_back(std::move(t));
  }

  // An HTTP error such as 404 arrives here as CURLE_OK, so its body and headers are kept and only
  // the error text is added. Any other code means the transfer itself failed.
  void Finish(CURL* easy, CURLcode code) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->easy == easy; });
    if (it == transfers.end()) return;
    std::unique_ptr<Transfer> t = std::move(*it);
    transfers.erase(it);
    HttpResponse& r = t->response;
    if (code == CURLE_OK) {
      long status = 0;
      if (!t->file) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      r.status = status;
      if (status >= 400) {
        std::string reason = t->reason.empty() ? KnownReason(status) : t->reason;
        r.error = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
      }
    } else {
      // No usable answer: what came before the failure is dropped with it.
      std::string text = t->errorText[0] ? t->errorText : curl_easy_strerror(code);
      r = HttpResponse{};
      r.networkError = true;
      r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      // Asked first, because the stop made by OnBody comes back as a plain write error that does
      // not mention the size.
      if (t->tooLarge) {
        r.error = "answer larger than " + std::to_string(kMaxBodyBytes) + " bytes";
      } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        r.error = "unsupported address: " + text;
      } else {
        r.error = text;
      }
    }
    Drop(*t);
    Publish(std::move(r), t->id);
  }

  void CancelTransfer(RequestId id) {
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->id == id; });
    if (it == transfers.end()) return;  // already finished
    Drop(**it);
    transfers.erase(it);
    std::lock_guard lock(mutex);
    --unfinished;
    finishedChanged.notify_all();
  }

  void Drop(Transfer& t) {
    curl_multi_remove_handle(multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }

  // The result is stored and the count lowered under one lock, so once WaitAll sees 0, Deliver
  // finds every published result in `finished`.
  void Publish(HttpResponse r, RequestId id) {
    std::lock_guard lock(mutex);
    finished.emplace_back(id, std::move(r));
    --unfinished;
    finishedChanged.notify_all();
  }
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  // The worker stops and cleans up its transfers; the callbacks go unheard.
  worker_.reset();
}

HttpClient::RequestId HttpClient::Get(const std::string& url, double timeoutSeconds, Callback done) {
  const RequestId id = nextId_++;
  // Recorded before any check, since Deliver drops answers without an entry here, and that would
  // include those Fail makes below.
  callbacks_[id] = Waiting{Shown(url), std::move(done)};
  // This comes before the address checks, so on such a platform even a malformed address just
  // stays pending until Supply.
  if (const Platform* platform = Platform::Current(); platform && !platform->ReachesNetwork()) return id;
  const std::string scheme = SchemeOf(url);
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    Fail(id, "unsupported address: '" + Shown(url) + "' (only http, https and file)");
    return id;
  }
  // NaN and infinity must stop here: llround in Start has no defined result for them.
  if (!std::isfinite(timeoutSeconds) || timeoutSeconds <= 0) {
    Fail(id, "bad time-out for '" + Shown(url) + "': " + std::to_string(timeoutSeconds) + " s");
    return id;
  }
  if (!worker_) {
    if (!CurlReady()) {
      Fail(id, "web requests are unavailable: curl did not start");
      return id;
    }
    try {
      worker_ = std::make_unique<Worker>();
    } catch (const std::exception& e) {
      Fail(id, std::string("web requests are unavailable: ") + e.what());
      return id;
    }
  }
  {
    std::lock_guard lock(worker_->mutex);
    worker_->jobs.push_back(Worker::Job{id, url, timeoutSeconds});
    // Raised in the same lock as the push; otherwise the worker could finish the job first and
    // take the unsigned count below 0.
    ++worker_->unfinished;
  }
  worker_->Wake();
  return id;
}

void HttpClient::Fail(RequestId id, std::string error) {
  HttpResponse r;
  r.networkError = true;
  r.error = std::move(error);
  refused_.emplace_back(id, std::move(r));
}

// Erasing the entry is what makes the cancel final. The worker hears of it later, and a result
// already on its way finds no callback in Deliver.
bool HttpClient::Cancel(RequestId id) {
  if (callbacks_.erase(id) == 0) return false;
  if (worker_) {
    {
      std::lock_guard lock(worker_->mutex);
      worker_->cancels.push_back(id);
    }
    worker_->Wake();
  }
  return true;
}

void HttpClient::BeginFrame() { Deliver(); }

void HttpClient::WaitAll(double seconds) {
  if (worker_) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(std::max(0.0, seconds)));
    // The lock ends with this block, because Deliver takes the same non-recursive mutex.
    std::unique_lock lock(worker_->mutex);
    worker_->finishedChanged.wait_until(lock, deadline, [&] { return worker_->unfinished == 0; });
  }
  Deliver();
}

// Results already there are delivered first, so only requests still open get the failure. The ids
// are copied because Deliver changes callbacks_. If a real result comes in meanwhile it loses:
// Deliver puts refused_ ahead of `finished`, and a second answer for the same id is skipped.
void HttpClient::GiveUpAll(const std::string& why) {
  Deliver();
  if (callbacks_.empty()) return;
  std::vector<RequestId> ids;
  for (const auto& [id, waiting] : callbacks_) ids.push_back(id);
  if (worker_) {
    {
      std::lock_guard lock(worker_->mutex);
      worker_->cancels.insert(worker_->cancels.end(), ids.begin(), ids.end());
    }
    worker_->Wake();
  }
  for (RequestId id : ids) {
    HttpResponse r;
    r.timedOut = true;
    r.error = why;
    refused_.emplace_back(id, std::move(r));
  }
  Deliver();
}

// Gathers the answers in a local list and frees the mutex before any callback runs, as callbacks
// may call Get or Cancel, which lock it. What a callback adds to refused_ waits for the next
// Deliver.
void HttpClient::Deliver() {
  std::vector<std::pair<RequestId, HttpResponse>> ready;
  ready.swap(refused_);
  if (worker_) {
    std::lock_guard lock(worker_->mutex);
    for (auto& f : worker_->finished) ready.push_back(std::move(f));
    worker_->finished.clear();
  }
  for (auto& [id, response] : ready) {
    // A callback may cancel or start others, so look each one up as it comes.
    auto it = callbacks_.find(id);
    if (it == callbacks_.end()) continue;
    // Taken out before the call, so inside its own callback the request no longer counts as
    // pending and Cancel on it returns false.
    Waiting waiting = std::move(it->second);
    callbacks_.erase(it);
    if (Platform* platform = Platform::Current()) platform->AnswerDelivered(id, response);
    if (!waiting.done) continue;
    try {
      waiting.done(response);
    } catch (const std::exception& e) {
      Log::Error("Callback of the web request to " + waiting.url + " failed: " + e.what());
    } catch (...) {
      Log::Error("Callback of the web request to " + waiting.url + " failed: unknown error");
    }
  }
}
