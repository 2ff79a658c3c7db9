// `zandoro --deliver-due` and `--notifications`, the program itself, against a
// session bus of the test's own with a small notification service on it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/NotificationCenter.h"

namespace fs = std::filesystem;

namespace {

// Runs the built program as a child process and checks its exit status, its output and the
// notification file it leaves behind. The fixture writes two reminders, PrivateBus yields an
// address, NotificationService takes the well-known name at that address on a thread of its own,
// and RunProgram hands the same address to the child. In a test the service is declared after the
// bus, so it is destroyed first and closes its connection while the daemon still runs. Calls
// recorded on the service's thread are read from the test's thread under a mutex.
constexpr const char* kNotifications = "org.freedesktop.Notifications";

// A dbus-daemon of its own on a socket in `folder`, ended with the object.
class PrivateBus {
 public:
  explicit PrivateBus(const fs::path& folder) {
    const fs::path config = folder / "bus.conf";
    std::ofstream(config) << "<busconfig><type>session</type><listen>unix:path=" << (folder / "bus").string()
                          << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                             "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                             "<allow own=\"*\"/></policy></busconfig>\n";
    int out[2];
    // Leaving here keeps pid_ at -1 and the address empty, which the tests take as a bus that did
    // not start.
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      close(out[0]);
      const std::string option = "--config-file=" + config.string();
      // --nofork keeps the daemon in the process whose id fork returned, so the destructor's
      // signal and wait reach it. --print-address=1 writes to descriptor 1, which is the pipe by
      // now.
      execlp("dbus-daemon", "dbus-daemon", option.c_str(), "--nofork", "--print-address=1", nullptr);
      // _exit skips the exit handlers and buffered output that the child copied from the test
      // process.
      _exit(127);
    }
    // While the parent held this end, a daemon that died early would never show as end of file,
    // and the poll would run to its timeout.
    close(out[1]);
    // The daemon prints its address once it listens; at most five seconds.
    pollfd wait{out[0], POLLIN, 0};
    char buffer[512];
    while (address_.find('\n') == std::string::npos && poll(&wait, 1, 5000) > 0) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      address_.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    // Only a whole line counts as an address; text without its newline is dropped as a failed
    // start.
    if (const size_t end = address_.find('\n'); end != std::string::npos) {
      address_.resize(end);
    } else {
      address_.clear();
    }
  }
  ~PrivateBus() {
    // A failed fork also leaves -1 here, and kill with -1 would signal every process the user may
    // signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Reaps the daemon, so it is gone before TearDown removes the folder that holds its socket.
    waitpid(pid_, nullptr, 0);
  }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = -1;
  std::string address_;
};

// Owns org.freedesktop.Notifications on the bus and keeps what Notify was sent.
class NotificationService {
 public:
  struct Shown {
    std::string app, icon, title, text;
  };

  explicit NotificationService(const std::string& address) {
    std::promise<bool> ready;
    std::future<bool> started = ready.get_future();
    // The thread copies the address but borrows the promise from this constructor's stack. That
    // holds because the constructor waits for the result, and Serve must not use the promise after
    // setting it.
    thread_ = std::thread([this, address, &ready] { Serve(address, ready); });
    ok_ = started.get();
  }
  ~NotificationService() {
    // Has to come before the join, or the loop in Serve would go on and the join would never
    // return.
    stop_ = true;
    thread_.join();
  }
  bool ok() const { return ok_; }
  std::vector<Shown> shown() {
    std::lock_guard<std::mutex> hold(mutex_);
    return shown_;
  }

 private:
  static int OnMessage(sd_bus_message* m, void* self, sd_bus_error*) {
    // Zero tells sd-bus that the message was not handled here.
    if (!sd_bus_message_is_method_call(m, kNotifications, "Notify")) return 0;
    const char *app = nullptr, *icon = nullptr, *title = nullptr, *text = nullptr;
    uint32_t replaces = 0;
    if (int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &title, &text); r < 0) return r;
    auto* service = static_cast<NotificationService*>(self);
    std::lock_guard<std::mutex> hold(service->mutex_);
    // The strings read above belong to the message, so they are copied to outlive it. The new
    // length then serves as the notification's id: the first call is answered with 1.
    service->shown_.push_back({app, icon, title, text});
    return sd_bus_reply_method_return(m, "u", static_cast<uint32_t>(service->shown_.size()));
  }

  void Serve(const std::string& address, std::promise<bool>& ready) {
    sd_bus* bus = nullptr;
    // The chain stops at the first failure. The name is requested last, so whoever finds the
    // service by name also finds its object in place.
    bool ok = sd_bus_new(&bus) >= 0 && sd_bus_set_address(bus, address.c_str()) >= 0 &&
              sd_bus_set_bus_client(bus, 1) >= 0 && sd_bus_start(bus) >= 0 &&
              sd_bus_add_object(bus, nullptr, "/org/freedesktop/Notifications", &OnMessage, this) >= 0 &&
              sd_bus_request_name(bus, kNotifications, 0) >= 0;
    ready.set_value(ok);
    while (ok && !stop_) {
      const int r = sd_bus_process(bus, nullptr);
      if (r < 0) break;
      // Zero means nothing was left to process. The wait is in microseconds, so an idle thread
      // looks at stop_ again after at most about 50 ms.
      if (r == 0) sd_bus_wait(bus, 50'000);
    }
    sd_bus_flush_close_unref(bus);
  }

  // Started in the constructor's body, when the members declared below, which the thread uses,
  // already exist.
  std::thread thread_;
  std::atomic<bool> stop_{false};
  bool ok_ = false;
  std::mutex mutex_;
  std::vector<Shown> shown_;
};

struct ProgramRun {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// The program with these arguments and the session bus at `busAddress`.
ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& busAddress) {
  int out[2];
  if (pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    // Set after the fork, so only the child sees it and the test's own environment stays as it
    // was.
    setenv("DBUS_SESSION_BUS_ADDRESS", busAddress.c_str(), 1);
    std::string program = ZANDORO_TEST_BINARY;
    std::vector<std::string> copy = args;
    // execv wants writable strings and a null at the end. The pointers reach into `program` and
    // `copy`, so neither may change once they are taken.
    std::vector<char*> argv{program.data()};
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  ProgramRun run;
  char buffer[4096];
  // Reads to end of file before waiting: a child with more output than the pipe holds would block
  // on writing, and waiting first would then hang both.
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, so a crash cannot pass for one of the expected exit codes.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool HasDbusDaemon() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t from = 0; from <= dirs.size();) {
    // The last entry has no colon after it, so npos is cut to the length. With "/a:/b" the ends
    // are 2 and 5, and the next start, 6, is past the length and ends the loop.
    const size_t end = std::min(dirs.find(':', from), dirs.size());
    if (access((fs::path(dirs.substr(from, end - from)) / "dbus-daemon").c_str(), X_OK) == 0) return true;
    from = end + 1;
  }
  return false;
}

class NotificationDeliveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zandoro-delivery-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    // A reminder whose time has come and one that waits for years.
    NotificationCenter center(folder / "data" / NotificationCenter::kFileName);
    NotificationChannel channel;
    channel.id = "zandoro";
    ASSERT_TRUE(center.RegisterChannel(channel));
    ScheduledNotification n;
    n.channelId = "zandoro";
    n.title = "Zandoro.IO - Zandoro";
    n.text = "Have you reached Day Z in Zombie mode ?";
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    n.fireTime = DateTime(2001, 3, 11, 11, 30, 0);
    ASSERT_NE(center.Schedule(n), 0);
    n.text = "later";
    n.fireTime = DateTime(9000, 1, 1, 11, 30, 0);
    ASSERT_NE(center.Schedule(n), 0);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::vector<bool> Delivered() const {
    std::vector<bool> out;
    // Opened anew on each call, because the program changes the file from another process.
    for (const auto& n : NotificationCenter(folder / "data" / NotificationCenter::kFileName).Notifications()) {
      out.push_back(n.delivered);
    }
    return out;
  }
  std::vector<std::string> Args(const char* command) const {
    return {command, "--data-dir", (folder / "data").string()};
  }

  fs::path folder;
};

TEST_F(NotificationDeliveryTest, ADueReminderIsShownOnceThroughTheDesktopService) {
  if (!HasDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
  PrivateBus bus(folder);
  ASSERT_FALSE(bus.address().empty()) << "the private dbus-daemon did not start";
  NotificationService service(bus.address());
  ASSERT_TRUE(service.ok());

  const ProgramRun first = RunProgram(Args("--deliver-due"), bus.address());
  EXPECT_EQ(first.status, 0) << first.output;
  std::vector<NotificationService::Shown> shown = service.shown();
  ASSERT_EQ(shown.size(), 1u) << first.output;
  EXPECT_EQ(shown[0].title, "Zandoro.IO - Zandoro");
  EXPECT_EQ(shown[0].text, "Have you reached Day Z in Zombie mode ?");
  EXPECT_EQ(shown[0].icon, "small_icon");
  EXPECT_EQ(Delivered(), (std::vector<bool>{true, false}));

  const ProgramRun second = RunProgram(Args("--deliver-due"), bus.address());
  EXPECT_EQ(second.status, 0) << second.output;
  // Nothing is due any more, so the second run must be silent as well as successful.
  EXPECT_EQ(second.output, "");
  EXPECT_EQ(service.shown().size(), 1u);

  const ProgramRun list = RunProgram(Args("--notifications"), bus.address());
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.output,
            "11/03/2001 11:30:00  delivered  Zandoro.IO - Zandoro: Have you reached Day Z in Zombie mode ?\n"
            "01/01/9000 11:30:00  waiting    Zandoro.IO - Zandoro: later\n");
}

TEST_F(NotificationDeliveryTest, NoBusOrNoServiceIsAOneLineErrorAndNothingIsMarked) {
  if (!HasDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
  PrivateBus bus(folder);  // with no notification service on it
  ASSERT_FALSE(bus.address().empty()) << "the private dbus-daemon did not start";
  struct Case {
    std::string address;
    const char* message;
  };
  const Case cases[] = {
      {"unix:path=" + (folder / "no-bus-here").string(), "zandoro: --deliver-due: no session bus"},
      {bus.address(), "zandoro: --deliver-due: no desktop notification service on the session bus"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(Args("--deliver-due"), c.address);
    EXPECT_EQ(run.status, 1) << run.output;
    // rfind from position 0 matches only at the start, so this tests for a prefix.
    EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    // The second case relies on this too: the reminder must still be due after the first failure.
    EXPECT_EQ(Delivered(), (std::vector<bool>{false, false}));
  }
}

TEST(NotificationCommandLine, TheHelpNamesThemAndTheyGoOnlyWithTheDataFolder) {
  const ProgramRun help = RunProgram({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--notifications"), std::string::npos);
  EXPECT_NE(help.output.find("--deliver-due"), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--notifications", "--deliver-due"}, "--notifications and --deliver-due go one at a time"},
      {{"--deliver-due", "--headless"}, "--notifications and --deliver-due go only with --data-dir"},
      {{"--notifications", "--replays"}, "go only with --data-dir"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunProgram(c.args, "");
    // Wrong usage ends with 2, apart from the 1 of a delivery that failed.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
}

}  // namespace
