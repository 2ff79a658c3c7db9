#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Leaves -1 behind, so closing the same descriptor again does nothing.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// Names compare without regard to case; the first match wins, and an absent header reads as empty.
std::string LoopbackHttpServer::Request::Header(const std::string& name) const {
  for (const auto& [n, v] : headers) {
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return v;
  }
  return "";
}

LoopbackHttpServer::LoopbackHttpServer() {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  wakeRead_ = pipeFds[0];
  wakeWrite_ = pipeFds[1];

  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port; getsockname below reads back which one, for BaseUrl.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listenFd_, 16) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // The error text is taken before the closes, which may change errno. The destructor does not
    // run when a constructor throws, so the descriptors are released here.
    std::string why = std::strerror(errno);
    CloseFd(listenFd_);
    CloseFd(wakeRead_);
    CloseFd(wakeWrite_);
    throw std::runtime_error("loopback server cannot listen: " + why);
  }
  port_ = ntohs(addr.sin_port);
  // Started last, since the thread uses the descriptors set up above.
  thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // The flag goes up before the byte is written, so the woken thread sees it. Without the byte, a
  // poll with no timeout could sleep on and the join would never return. The descriptors close
  // only after the join, as the thread polls them until then.
  stop_ = true;
  char byte = 1;
  (void)!::write(wakeWrite_, &byte, 1);
  if (thread_.joinable()) thread_.join();
  CloseFd(listenFd_);
  CloseFd(wakeRead_);
  CloseFd(wakeWrite_);
}

void LoopbackHttpServer::Route(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

void LoopbackHttpServer::Hold(const std::string& path) {
  Response r;
  r.hold = true;
  Route(path, std::move(r));
}

// Affects requests answered from now on; turning it off does not release connections already held.
void LoopbackHttpServer::HoldEverything(bool hold) {
  std::lock_guard lock(mutex_);
  holdEverything_ = hold;
}

std::string LoopbackHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t LoopbackHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

const char* LoopbackHttpServer::ReasonPhrase(long status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

void LoopbackHttpServer::Serve() {
  std::vector<Connection> connections;
  while (!stop_) {
    std::vector<pollfd> fds;
    fds.push_back({wakeRead_, POLLIN, 0});
    fds.push_back({listenFd_, POLLIN, 0});
    for (const Connection& c : connections) fds.push_back({c.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (stop_) break;
    // Connections first: their indices match the poll list before any accept.
    std::vector<Connection> kept;
    for (size_t i = 0; i < connections.size(); ++i) {
      Connection& c = connections[i];
      // Entries 0 and 1 are the pipe and the listener, so connection i sits at i + 2. ReadFrom
      // returns true when the connection is finished with.
      if (fds[i + 2].revents == 0 || !ReadFrom(c)) {
        kept.push_back(std::move(c));
      } else {
        CloseFd(c.fd);
      }
    }
    connections = std::move(kept);
    if (fds[1].revents & POLLIN) {
      int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) connections.push_back(Connection{fd, {}, false});
    }
  }
  for (Connection& c : connections) CloseFd(c.fd);
}

// Returns true when the caller should close the connection, false to keep it for more bytes or
// because it is held.
bool LoopbackHttpServer::ReadFrom(Connection& c) {
  char buffer[4096];
  ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
  if (n <= 0) return true;  // the client went away (or broke): drop it
  // Bytes after a held request are read and dropped; the connection stays until the client leaves
  // or the server stops.
  if (c.held) return false;
  c.input.append(buffer, static_cast<size_t>(n));

  size_t end = c.input.find("\r\n\r\n");
  if (end == std::string::npos) return false;
  Request request;
  size_t lineEnd = c.input.find("\r\n");
  std::string line = c.input.substr(0, lineEnd);
  size_t sp1 = line.find(' ');
  size_t sp2 = line.find(' ', sp1 == std::string::npos ? 0 : sp1 + 1);
  if (sp1 == std::string::npos || sp2 == std::string::npos) {
    Send(c.fd, Response{400, {}, "bad request line", false});
    return true;
  }
  request.method = line.substr(0, sp1);
  request.target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  size_t contentLength = 0;
  for (size_t pos = lineEnd + 2; pos < end;) {
    size_t next = c.input.find("\r\n", pos);
    std::string header = c.input.substr(pos, next - pos);
    pos = next + 2;
    size_t colon = header.find(':');
    if (colon == std::string::npos) continue;
    std::string name = header.substr(0, colon);
    std::string value = Trim(header.substr(colon + 1));
    if (strcasecmp(name.c_str(), "Content-Length") == 0) contentLength = std::strtoul(value.c_str(), nullptr, 10);
    request.headers.emplace_back(std::move(name), std::move(value));
  }
  // The 4 is the blank line's CR LF CR LF: with end at 50 and a Content-Length of 10, 64 bytes
  // must have arrived.
  if (c.input.size() < end + 4 + contentLength) return false;  // body still coming
  request.body = c.input.substr(end + 4, contentLength);

  Response response = Answer(request);
  if (response.hold) {
    c.held = true;
    return false;
  }
  Send(c.fd, response);
  return true;
}

LoopbackHttpServer::Response LoopbackHttpServer::Answer(const Request& request) {
  std::lock_guard lock(mutex_);
  // Recorded before the lookup, so held and unrouted requests count too.
  requests_.push_back(request);
  if (holdEverything_) return Response{0, {}, "", true};
  auto it = routes_.find(request.target);
  // An exact target wins, query included; otherwise "/a?x=1" falls back to the route "/a".
  if (it == routes_.end()) it = routes_.find(request.target.substr(0, request.target.find('?')));
  if (it == routes_.end()) return Response{404, {{"Content-Type", "text/plain"}}, "not found", false};
  return it->second;
}

void LoopbackHttpServer::Send(int fd, const Response& response) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  out += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
  out += response.body;
  size_t sent = 0;
  while (sent < out.size()) {
    // A send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished client
    // into an error return instead of a SIGPIPE that would end the process.
    ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    sent += static_cast<size_t>(n);
  }
}
