// The home screen's network time check, against a loopback server this test
// runs: which answer sets the offline earning's base, what each failure
// logs, and that nothing outlives the scene that asked.

#include "game/ui/NetworkTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/HttpResponse.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/MatchScene.h"
#include "support/QuickHouseAds.h"

namespace {

// The moment both time sources tell, as GMT.
const DateTime kNetworkUtc(2026, 3, 14, 9, 26, 53);
const std::string kDate = "Sat, 14 Mar 2026 09:26:53 GMT";
const std::string kWorldTime = R"({"abbreviation":"EET","datetime":"2026-03-14T11:26:53.480261+02:00","dst":false})";

// The save's last collection `seconds` before the network's moment, in local time.
std::string CollectedBefore(int seconds) { return DateTime::UtcToLocal(kNetworkUtc).AddSeconds(-seconds).ToString(); }

// The check's own lines, in order: its failures and the errors it ended with.
std::vector<std::string> CheckLines(const LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.Problems()) {
    if (line.rfind("Get Time Error: ", 0) == 0 || line.rfind("Error: ", 0) == 0 ||
        line.find("GetTimeError: ") != std::string::npos || line.find("GetWorldTimeError: ") != std::string::npos)
      out.push_back(line);
  }
  return out;
}

TEST(NetworkTimeRules, BaseIsWholeSecondsAtLeastOne) {
  const DateTime last(2026, 3, 14, 9, 0, 0);
  EXPECT_EQ(NetworkTime::BaseSeconds(last, last.AddMinutes(10)), 600);
  EXPECT_EQ(NetworkTime::BaseSeconds(last, last.AddSeconds(59.9)), 59) << "cut toward zero";
  EXPECT_EQ(NetworkTime::BaseSeconds(last, last.AddSeconds(0.5)), 1);
  EXPECT_EQ(NetworkTime::BaseSeconds(last, last.AddHours(-1)), 1) << "a clock set back";
  EXPECT_EQ(NetworkTime::BaseSeconds(DateTime(1, 1, 1), DateTime(9999, 1, 1)), 2147483647) << "held in an int";
}

// A save whose last collection does not read ends the check with the
// check's error, whichever answer came.
TEST(NetworkTimeRules, AnUnreadableSaveTimeIsTheCheckError) {
  HttpResponse site;
  site.status = 200;
  site.headers = {{"Date", kDate}};
  try {
    NetworkTime::BaseFromWebsite(site, "14/03/2026 9:00");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("GetTimeError: ", 0), 0u) << e.what();
  }
  try {
    NetworkTime::BaseFromWorldTime(kWorldTime, "");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("GetWorldTimeError: ", 0), 0u) << e.what();
  }
}

struct Case {
  const char* name;
  LoopbackHttpServer::Response site;
  LoopbackHttpServer::Response service;
  bool serverUp;
  int collectedAgo;  // seconds before the network's moment; negative: after it
  int base;          // timeEarning_Base afterwards; 0 and the flag clear when nothing was written
  // The check's log lines, each starting with (or holding) its text, in order.
  std::vector<std::string> lines;
  size_t requests;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

LoopbackHttpServer::Response Dated(const std::string& date) { return {200, {{"Date", date}}, "<html></html>"}; }
LoopbackHttpServer::Response Json(const std::string& body) {
  return {200, {{"Content-Type", "application/json"}}, body};
}
LoopbackHttpServer::Response Status(long status) { return {status, {}, "no time here"}; }
LoopbackHttpServer::Response Held() {
  LoopbackHttpServer::Response r;
  r.hold = true;
  return r;
}

class NetworkTimeCheck : public MatchScene, public ::testing::WithParamInterface<Case> {
 protected:
  // Points the check at the server (or at a port nobody listens on).
  void PointAt(const LoopbackHttpServer& server, bool up) {
    Settings s = Settings::Current();
    const std::string base = up ? server.BaseUrl() : "http://127.0.0.1:1";
    s.timeWebsite = base + "/";
    s.timeService = base + "/api/ip";
    Settings::SetCurrent(s);
  }
  // Home-screen frames, each answer landing on the frame after it came.
  void RunHome(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / HeadlessPlatform::DefaultFrameStep); ++i) {
      engine->Step();
      if (HttpClient* http = engine->FindModule<HttpClient>(); http && http->pending() > 0) http->WaitAll(10.0);
    }
  }
};

TEST_P(NetworkTimeCheck, SetsTheBaseOnlyFromATimeThatReads) {
  const Case& c = GetParam();
  LoopbackHttpServer server;
  server.Route("/", c.site);
  server.Route("/api/ip", c.service);
  PointAt(server, c.serverUp);
  UseQuickHouseAds();  // the check starts once a video is ready
  save.timeOfflineEarning = CollectedBefore(c.collectedAgo);
  LogCapture log;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  RunHome(2.5);

  EXPECT_EQ(gm()->timeEarning_Base, c.base);
  EXPECT_EQ(gm()->isCheckedEarning, c.base > 0);
  if (c.base > 0) {
    EXPECT_LE(gm()->timeEarning_Playing, 2) << "the running count starts again from the check";
  }
  const std::vector<std::string> lines = CheckLines(log);
  ASSERT_EQ(lines.size(), c.lines.size()) << ::testing::PrintToString(lines);
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(c.lines[i]), std::string::npos) << lines[i];
  EXPECT_EQ(server.RequestCount(), c.requests);
  // Done for this run of the app: a second showing asks no more.
  RunHome(1.5);
  EXPECT_EQ(server.RequestCount(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NetworkTimeCheck,
    ::testing::Values(
        Case{"DateHeader", Dated(kDate), Json(kWorldTime), true, 600, 600, {}, 1},
        Case{"NotFoundThenWorldTime", Status(404), Json(kWorldTime), true, 600, 600, {"Get Time Error: HTTP 404"}, 2},
        Case{"ServerErrorThenWorldTimeNotFound",
             Status(503),
             Status(404),
             true,
             600,
             0,
             {"Get Time Error: HTTP 503", "Error: HTTP 404"},
             2},
        // An answer that came but does not read ends the check: no second request.
        Case{"GarbageDate", Dated("soon-ish, probably"), Json(kWorldTime), true, 600, 0, {"GetTimeError: "}, 1},
        Case{"GarbageInBoth",
             Status(500),
             Json("<html>what time?</html>"),
             true,
             600,
             0,
             {"Get Time Error: HTTP 500", "GetWorldTimeError: "},
             2},
        Case{"WorldTimeWithoutDatetime",
             Status(404),
             Json(R"({"unixtime": 1773480413})"),
             true,
             600,
             0,
             {"Get Time Error: ", "GetWorldTimeError: "},
             2},
        // Bounded by its time-out, then the fallback answers.
        Case{"SiteNeverAnswers", Held(), Json(kWorldTime), true, 600, 600, {"Get Time Error: "}, 2},
        Case{"NoServer", Dated(kDate), Json(kWorldTime), false, 600, 0, {"Get Time Error: ", "Error: "}, 0},
        // The last collection after the network's moment (a clock set back before collecting).
        Case{"ClockSetBack", Dated(kDate), Json(kWorldTime), true, -3600, 1, {}, 1}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

// A scene change ends a check under way: its request is dropped, nothing
// is written, and the next home screen asks again.
TEST_F(NetworkTimeCheck, ASceneChangeEndsTheCheckAndTheNextHomeAsksAgain) {
  LoopbackHttpServer server;
  server.HoldEverything(true);
  PointAt(server, true);
  UseQuickHouseAds();
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  for (int i = 0; i < 600 && server.RequestCount() == 0; ++i) engine->Step();
  ASSERT_EQ(server.RequestCount(), 1u);
  HttpClient& http = engine->Module<HttpClient>();
  ASSERT_EQ(http.pending(), 1u);

  GUIManager* before = gui();
  before->ChangeForm(GUIManager::HomeForm());
  for (int i = 0; i < kMaxBootFrames && (gui() == before || !gui() || !gui()->formCurrent->isOpened); ++i)
    engine->Step();
  ASSERT_NE(gui(), before);
  EXPECT_EQ(http.pending(), 0u) << "the request went with its form";
  EXPECT_FALSE(gm()->isCheckedEarning);
  EXPECT_EQ(gm()->timeEarning_Base, 0);

  server.HoldEverything(false);
  server.Route("/", Dated(kDate));
  RunHome(2.5);
  EXPECT_EQ(server.RequestCount(), 2u);
  EXPECT_TRUE(gm()->isCheckedEarning);
}

}  // namespace
