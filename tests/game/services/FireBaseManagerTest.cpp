/*
 * Checks the analytics lines FireBaseManager writes to analytics.jsonl and how its remote
 * configuration fetch ends. Session lines come from DataLoader::LoadData, which reaches the
 * manager through DataLoader::reporter, so a manager has to be spawned before the load. Other
 * events are posted by calling the manager directly. The fixture supplies a fixed clock and
 * device, its own preference store, a one-weapon tuning and a log sink that collects warnings and
 * errors.
 */
#include "game/services/FireBaseManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/PrefsStore.h"
#include "game/data/DataLoader.h"
#include "game/data/GameTuning.h"
#include "game/services/Settings.h"
#include "support/HeadlessEngine.h"
#include "support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class FireBaseManagerTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    platform->SetDeviceIdentifier("device-1");
    platform->SetLocalNow(DateTime(2026, 3, 15, 10, 0, 0));
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
    DataLoader::Reset();
    Settings::Load(fs::path(ZANDORO_SOURCE_DIR) / "assets", folder / "data");
    WeaponData kunai;
    kunai.keyID = "w0";
    kunai.nameWeapon = "Kunai";
    // Skin 0 holds the custom colours; 1 and 2 are the free skins.
    for (int skin = 0; skin < 3; ++skin) kunai.listSkin.push_back({{Color(1, 1, 1, 1)}, ""});
    tuning.listWeapon.push_back(kunai);
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture goes.
    previousSink = Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) logged.emplace_back(text);
    });
  }
  // The build flags are static and would carry over into later tests. The store is unregistered
  // before it is freed, because SetCurrent holds a plain pointer to it.
  void TearDown() override {
    Log::SetSink(previousSink);
    Application::SetDevelopmentBuild(false);
    Application::SetEditor(false);
    DataLoader::Reset();
    HeadlessEngine::TearDown();
    PrefsStore::SetCurrent(nullptr);
    prefs.reset();
  }

  FireBaseManager& Spawn() { return GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>(); }

  // A missing file gives an empty list, because getline fails at once on a stream that did not
  // open.
  Lines Analytics() const {
    Lines lines;
    std::ifstream in(folder / "data" / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Steps frames until the fetch has ended or real seconds run out.
  void WaitForFetch(FireBaseManager& m, double seconds = 10) {
    // The limit is real time, as the fetch does not advance with the stepped frames; the short
    // sleep gives it room to run. Running out of time is not reported here, so callers check
    // is_result_fetch_result themselves.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!m.is_result_fetch_result && std::chrono::steady_clock::now() < end) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  bool Logged(const std::string& part) const {
    for (const auto& line : logged) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<PrefsStore> prefs;
  GameTuning tuning;
  Lines logged;
  Log::Sink previousSink;
};

TEST_F(FireBaseManagerTest, LoadsPostTheTypedSessionStartThenThePropertiesFromTheSave) {
  Spawn();
  DataLoader::LoadData(tuning);
  const std::string t = R"("time":"15/03/2026 10:00:00","user_id":"device-1"})";
  // The order of the lines matters too: the event first, then the four properties. Skin 1 is
  // expected because skin 0 is the custom one.
  EXPECT_EQ(
      Analytics(),
      (Lines{R"({"event":"start_session","params":{"play_time":0,"material":0,"weapon":"Kunai","skin":1},)" + t,
             R"({"user_property":"retent_type","value":"0",)" + t, R"({"user_property":"days_played","value":"1",)" + t,
             R"({"user_property":"session_count","value":"0",)" + t,
             R"({"user_property":"check_point","value":"0",)" + t}));

  // A later start, three days and a bit on, with some matches behind it.
  DataLoader::gameSave->isNew = false;
  DataLoader::gameSave->playTime = 7;
  // The save must be written before Reset drops the copy in memory; the second load then finds the
  // 7 matches in the store.
  DataLoader::SaveGame();
  DataLoader::Reset();
  platform->SetLocalNow(DateTime(2026, 3, 18, 23, 30, 0));
  // Removes the first session's lines, so that the next comparison sees the second load alone.
  fs::remove(folder / "data" / "analytics.jsonl");
  DataLoader::LoadData(tuning);
  const std::string t2 = R"("time":"18/03/2026 23:30:00","user_id":"device-1"})";
  // From 15 March 10:00 to 18 March 23:30 is 3 days and 13.5 hours, which gives retent_type 3.
  // days_played counts days with a session, so it is only 2, and check_point repeats the play time
  // of 7.
  EXPECT_EQ(Analytics(),
            (Lines{R"({"event":"start_session","params":{"play_time":7,"material":0,"weapon":"Kunai","skin":1},)" + t2,
                   R"({"user_property":"retent_type","value":"3",)" + t2,
                   R"({"user_property":"days_played","value":"2",)" + t2,
                   R"({"user_property":"session_count","value":"1",)" + t2,
                   R"({"user_property":"check_point","value":"7",)" + t2}));
}

TEST_F(FireBaseManagerTest, DevelopmentBuildAndEditorPostNothing) {
  // The passes set one flag each, development build and then editor, so either alone must be
  // enough to stop posting.
  for (bool dev : {true, false}) {
    Application::SetDevelopmentBuild(dev);
    Application::SetEditor(!dev);
    DataLoader::Reset();
    FireBaseManager& m = Spawn();
    DataLoader::LoadData(tuning);
    m.post_event_level_start("Survival");
    m.post_event_check_point(3, 10);
    m.OnSetProperty("days_played", "4");
    EXPECT_FALSE(fs::exists(folder / "data" / "analytics.jsonl")) << "dev " << dev;
    // Without this the next pass would spawn a second copy, which does not become the live one.
    DestroyImmediate(&m.gameObject());
  }
}

TEST_F(FireBaseManagerTest, EventNamesAndParameters) {
  FireBaseManager& m = Spawn();
  struct Case {
    std::function<void()> post;
    std::string line;  // empty: nothing posted
  };
  // Check points 0 and 16 post nothing while 15 does, which marks the upper end of the range. The
  // number is padded to two digits, 3 becoming 03, and a spent amount of -50 is posted as 50.
  const std::vector<Case> cases = {
      {[&] { m.post_event_check_point(0, 5); }, ""},
      {[&] { m.post_event_check_point(16, 5); }, ""},
      {[&] { m.post_event_check_point(3, 125); }, R"({"event":"check_point_03","params":{"time_stamp":125})"},
      {[&] { m.post_event_check_point(15, 9); }, R"({"event":"check_point_15","params":{"time_stamp":9})"},
      {[&] { m.post_event_ad_inters(); }, R"({"event":"ad_inter","params":{})"},
      {[&] { m.post_event_eco_gold_spent(-50, "Revive_Survival"); },
       R"({"event":"eco_gold_spent","params":{"amount":50,"spent_for":"Revive_Survival"})"},
      {[&] { m.post_event_play_zombie_end("win", 1, 4, "Kunai", "Shield"); },
       R"({"event":"play_zombie_end","params":{"result":"win","revive":1,"day":4,"weapon":"Kunai","ability":"Shield"})"},
  };
  for (const Case& c : cases) {
    fs::remove(folder / "data" / "analytics.jsonl");
    c.post();
    Lines lines = Analytics();
    if (c.line.empty()) {
      // The message after the check is evaluated only on failure, so front() is not called on an
      // empty list.
      EXPECT_TRUE(lines.empty()) << lines.front();
    } else {
      ASSERT_EQ(lines.size(), 1u) << c.line;
      // Only the beginning is compared, which leaves out the time and user id that follow.
      EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line);
    }
  }
}

TEST_F(FireBaseManagerTest, OneLiveCopyKeptAcrossLoadsAndReportingToTheLoader) {
  FireBaseManager& first = Spawn();
  GameObject& second = GameObject::Create("Copy");
  second.AddComponent<FireBaseManager>();
  // The extra copy's object is gone only after a frame has passed, and the whole object goes, not
  // just the component.
  Frames(1);
  EXPECT_EQ(FireBaseManager::me, &first);
  EXPECT_EQ(DataLoader::reporter, &first);
  EXPECT_EQ(GameObject::Find("Copy"), nullptr);
  engine->sceneManager().LoadNow("Test");
  EXPECT_EQ(FireBaseManager::me, &first);
  DestroyImmediate(&first.gameObject());
  EXPECT_EQ(FireBaseManager::me, nullptr);
  EXPECT_EQ(DataLoader::reporter, nullptr);
}

TEST_F(FireBaseManagerTest, AnalyticsWriteFailureIsLoggedOnceAndPlayGoesOn) {
  FireBaseManager& m = Spawn();
  // The folder makes opening the file for writing fail.
  fs::create_directories(folder / "data" / "analytics.jsonl");  // a folder where the file should be
  m.post_event_click_share();
  m.post_event_click_share();
  int errors = 0;
  // Each matching line adds one, so two failed posts must leave a single message.
  for (const auto& line : logged) errors += line.find("analytics.jsonl") != std::string::npos;
  EXPECT_EQ(errors, 1);
}

TEST_F(FireBaseManagerTest, RemoteConfigurationEndsInEveryCase) {
  // The key carries the version without its dots, so 1.2.3 ends in 123. The good reply has to use
  // the key of the running build to be found.
  const std::string key = FireBaseManager::RemoteConfigKey(ZANDORO_VERSION);
  EXPECT_EQ(FireBaseManager::RemoteConfigKey("1.2.3"), "android_asset_bundles_config_123");
  LoopbackHttpServer server;
  server.Route("/good", {200, {}, R"({")" + key + R"(":"v2","other":1})"});
  server.Route("/nokey", {200, {}, R"({"other":"x"})"});
  server.Route("/notjson", {200, {}, "<html>"});
  server.Hold("/never");
  std::string deadUrl;
  {
    LoopbackHttpServer gone;
    // The address outlives its server, which ends with this block, so nothing answers there.
    deadUrl = gone.Url("/good");
  }
  struct Case {
    std::string name, url;
    // Whether the key was read. This differs from is_result_fetch_result, which must turn true
    // after a failure as well, so that nothing waits for ever.
    bool read;
    std::string log;  // expected warning, empty for none
  };
  const std::vector<Case> cases = {
      {"success", server.Url("/good"), true, ""},
      {"shipped file", Settings::Current().remoteConfigUrl, true, ""},
      {"404", server.Url("/missing"), false, "fetchTask Firebase Fail"},
      {"never answers", server.Url("/never"), false, "fetchTask Firebase Fail"},
      {"no server", deadUrl, false, "fetchTask Firebase Fail"},
      {"not JSON", server.Url("/notjson"), false, "fetchTask Firebase Fail"},
      {"no key", server.Url("/nokey"), false, "xxxxxxxxxxxxxxxxxxx: "},
  };
  // A copy, because the loop replaces the current settings and they are put back at the end.
  const Settings shipped = Settings::Current();
  for (const Case& c : cases) {
    Settings s = shipped;
    s.remoteConfigUrl = c.url;
    Settings::SetCurrent(s);
    logged.clear();
    FireBaseManager& m = Spawn();
    // Can still be set after Spawn because the fetch does not finish in the first frame. The
    // server that never answers is given up after 0.5 s, well within the 10 s of WaitForFetch.
    m.fetchTimeoutSeconds = 0.5;
    Frames(1);
    EXPECT_FALSE(m.is_result_fetch_result) << c.name << ": the fetch waits a frame";
    WaitForFetch(m);
    EXPECT_TRUE(m.is_result_fetch_result) << c.name;
    EXPECT_EQ(m.is_fetch_with_firebase, c.read) << c.name;
    if (c.log.empty()) {
      EXPECT_TRUE(logged.empty()) << c.name << ": " << logged.front();
    } else {
      EXPECT_TRUE(Logged(c.log)) << c.name;
    }
    // Makes room for the next case's manager to become the live copy.
    DestroyImmediate(&m.gameObject());
  }
  Settings::SetCurrent(shipped);
}

}  // namespace
