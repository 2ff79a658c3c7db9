/*
 * Checks the lines AppFlyerService writes to attribution.jsonl: a start line built from the
 * settings, then one for an event sent while the service lives. Clock and device identifier are
 * fixed first, so whole lines can be compared.
 */
#include "game/services/AppFlyerService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/services/Settings.h"
#include "support/HeadlessEngine.h"

namespace {

class AppFlyerServiceTest : public HeadlessEngine {
 protected:
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(folder / "data" / "attribution.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(AppFlyerServiceTest, StartsOnceWithTheSettingsAndRecordsTheAdEvents) {
  platform->SetDeviceIdentifier("device-1");
  platform->SetLocalNow(DateTime(2026, 3, 15, 10, 0, 0));
  const Settings& s = Settings::Load(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets", folder / "data");
  AppFlyerService::SendEvent("show_inter");  // no service yet: dropped

  AppFlyerService& service = GameObject::Create("AppFlyerService").AddComponent<AppFlyerService>();
  // Neither this second copy nor the scene load may replace the first service or write another
  // start line.
  GameObject::Create("Copy").AddComponent<AppFlyerService>();
  Frames(1);
  engine->sceneManager().LoadNow("Test");
  EXPECT_EQ(AppFlyerService::me, &service);
  AppFlyerService::SendEvent("show_rewarded");

  // Both lines end in this tail. Comparing the full list also catches a repeated start or the
  // dropped show_inter.
  const std::string tail = R"(,"time":"15/03/2026 10:00:00","device_id":"device-1"})";
  EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"start":")" + s.appIdentifier + R"(","callback_object":")" +
                                                   s.attributionCallbackObject + "\"" + tail,
                                               R"({"event":"show_rewarded")" + tail}));
  DestroyImmediate(&service.gameObject());
  EXPECT_EQ(AppFlyerService::me, nullptr);
}

}  // namespace
