/*
 * Turns each reported game moment into an enumerated event name plus a parameter list, and passes
 * both through the two Post overloads to AnalyticsLog with the current user id. Awake has to run
 * first, since it creates that log and registers the live instance with DataLoader; until then
 * posts are silently dropped. User properties take a parallel path through OnSetProperty. Apart
 * from events, Start launches one remote configuration fetch, whose outcome lands in the two
 * public flags. The suppression test guards posting and properties but not that fetch.
 */
#include "game/services/FireBaseManager.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "game/data/DataLoader.h"
#include "game/services/Settings.h"

using DenfinitionTEST::FireBaseEvent;
using DenfinitionTEST::FireBaseParams;
using P = DenfinitionTEST::FireBaseParams;

// A duplicate returns before anything is registered, so `me`, the loader's reporter and the open
// log keep belonging to the first instance. Its own analytics_ stays null, which Post and
// OnSetProperty check for.
void FireBaseManager::Awake() {
  if (me != nullptr && me != this) {
    Destroy(&gameObject());
    return;
  }
  me = this;
  DataLoader::reporter = this;
  SceneManager::DontDestroyOnLoad(gameObject());
  analytics_ = std::make_unique<AnalyticsLog>(AnalyticsLog::DefaultFile());
}

// Start can still be reached by a copy that Awake turned away; the test keeps it from fetching the
// configuration a second time.
void FireBaseManager::Start() {
  if (me != this) return;
  StartCoroutine(FetchAfterOneFrame());
}

// A rejected copy is destroyed too, and must not clear the pointers of the live instance. Once the
// live one has gone, `me` is null and a later instance can take over in Awake.
void FireBaseManager::OnDestroy() {
  if (me != this) return;
  me = nullptr;
  // Cleared only while it still points here, so a reporter installed by someone else since Awake
  // is left in place.
  if (DataLoader::reporter == this) DataLoader::reporter = nullptr;
}

// Only dots are dropped: "1.4.2" gives "android_asset_bundles_config_142", while a suffix such as
// "-rc" would stay. An empty version gives the bare prefix.
std::string FireBaseManager::RemoteConfigKey(const std::string& appVersion) {
  std::string key = "android_asset_bundles_config_";
  for (char c : appVersion) {
    if (c != '.') key += c;
  }
  return key;
}

// Asked again on each post rather than cached, so callers of the post_event methods need no check
// of their own.
bool FireBaseManager::IsSuppressed() { return Application::isDevelopmentBuild() || Application::isEditor(); }

// Empty while no save is loaded, so events posted that early go out with an empty id instead of
// failing. The id is looked up anew for each post and follows a change of save.
std::string FireBaseManager::UserId() {
  const GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
  return save ? save->user_id : std::string();
}

// The explicit std::string selects the overload below, which does the real work; the enumerator's
// spelling becomes the event name unchanged.
void FireBaseManager::Post(FireBaseEvent event, std::initializer_list<Param> params) {
  Post(std::string(DenfinitionTEST::ToString(event)), params);
}

void FireBaseManager::Post(const std::string& eventName, std::initializer_list<Param> params) {
  if (IsSuppressed() || !analytics_) return;
  // The parameters are copied into a vector with their names as text, in the order the caller
  // listed them. The initializer list itself lives only for the duration of the call.
  std::vector<AnalyticsParam> list;
  list.reserve(params.size());
  for (const Param& p : params) list.push_back({std::string(DenfinitionTEST::ToString(p.name)), p.value});
  analytics_->LogEvent(eventName, list, UserId());
}

// --- user properties ---

void FireBaseManager::OnSetUserProperty() {
  // This comes before the checks that throw, so a suppressed build needs neither a loaded save nor
  // valid dates.
  if (IsSuppressed()) return;
  const GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
  if (!save) throw std::runtime_error("no save loaded");
  // Both stamps are parsed and checked before the first property is set, so a bad date leaves all
  // four untouched rather than half updated.
  std::optional<DateTime> install = DateTime::Parse(save->timeInstall);
  std::optional<DateTime> last = DateTime::Parse(save->time);
  if (!install) throw std::runtime_error("timeInstall is not a date: '" + save->timeInstall + "'");
  if (!last) throw std::runtime_error("time is not a date: '" + save->time + "'");
  // Days between install and the last recorded day, not today: a save installed on the 1st and
  // last stamped exactly three days later sends "3".
  OnSetProperty("retent_type", std::to_string((*last - *install).Days()));
  OnSetProperty("days_played", std::to_string(save->daysPlayed));
  OnSetProperty("session_count", std::to_string(save->sessionCount));
  // The value sent as check_point is the save's playTime, not the number taken by
  // post_event_check_point.
  OnSetProperty("check_point", std::to_string(save->playTime));
}

// Unlike OnSetUserProperty, which lets its exceptions reach the caller, this swallows whatever the
// log throws, including types not derived from std::exception. One failed property therefore
// doesn't stop the ones after it.
void FireBaseManager::OnSetProperty(const std::string& key, const std::string& value) {
  if (IsSuppressed() || !analytics_) return;
  try {
    analytics_->SetUserProperty(key, value, UserId());
  } catch (...) {
    // A property lost is not worth a crash.
  }
}

// --- remote configuration ---

Routine FireBaseManager::FetchAfterOneFrame() {
  // The coroutine gives up the rest of the start-up frame; the request goes out when it is resumed
  // on the next one.
  co_await NextFrame();
  FetchDataAsync();
}

void FireBaseManager::FetchDataAsync() {
  try {
    // With no platform the version is empty and the key is the bare prefix. The key is fixed here
    // and captured by value, because this local is gone if the callback runs later.
    std::string key = RemoteConfigKey(Platform::Current() ? Platform::Current()->AppVersion() : std::string());
    // The callback holds a Ref instead of a raw `this`, since the component may be destroyed while
    // the request is under way.
    Ref<FireBaseManager> self(this);
    remoteConfig_.FetchAsync(Settings::Current().remoteConfigUrl, fetchTimeoutSeconds,
                             [self, key](const RemoteConfig::FetchResult& result) {
                               // A null Ref means the component has gone, and the result is then
                               // dropped without touching any member.
                               if (FireBaseManager* m = self.get()) m->FetchComplete(result, key);
                             });
  } catch (const std::exception& e) {
    Log::Error(std::string("Remote configuration fetch could not start: ") + e.what());
  }
}

// Ends the fetch on both outcomes. After a failure is_result_fetch_result is true and
// is_fetch_with_firebase keeps its false default, so code that waits should watch the first flag
// and use the second to tell whether the key was read.
void FireBaseManager::FetchComplete(const RemoteConfig::FetchResult& result, const std::string& key) {
  if (!result.succeeded) {
    Log::Warning("fetchTask Firebase Fail");
    Log::Info("Remote configuration: " + result.error);
  } else {
    // As in Firebase Remote Config, fetched values take effect on activation, so this has to
    // precede GetString.
    remoteConfig_.Activate();
    try {
      std::string value = remoteConfig_.GetString(key);
      (void)value;  // nothing in the game reads it yet
      // Reached only if GetString did not throw. When it does, the warning is logged and the fetch
      // still counts as ended, but not as read.
      is_result_fetch_result = true;
      is_fetch_with_firebase = true;
    } catch (const std::exception& e) {
      Log::Warning(std::string("xxxxxxxxxxxxxxxxxxx: ") + e.what());
    }
  }
  is_result_fetch_result = true;
}

// --- events ---

void FireBaseManager::post_event_start_session(int playTime, int material, const std::string& weapon, int skin) {
  Post(FireBaseEvent::start_session,
       {{P::play_time, playTime}, {P::material, material}, {P::weapon, weapon}, {P::skin, skin}});
}

// Sends the four parameters of the session start again, so the two events can be compared, and
// adds rank, gold and the session's own play time. playTime and playTime_Session travel under
// separate names, play_time and play_time_session; both are ints, so swapped arguments would
// compile.
void FireBaseManager::post_event_end_session(int playTime, int material, const std::string& weapon, int skin,
                                             int rank_user, int gold, int playTime_Session) {
  Post(FireBaseEvent::end_session, {{P::play_time, playTime},
                                    {P::material, material},
                                    {P::weapon, weapon},
                                    {P::skin, skin},
                                    {P::rank_user, rank_user},
                                    {P::gold, gold},
                                    {P::play_time_session, playTime_Session}});
}

void FireBaseManager::post_event_level_start(const std::string& mode) {
  Post(FireBaseEvent::level_start, {{P::mode, mode}});
}

void FireBaseManager::post_event_level_end(int playTime, const std::string& mode, const std::string& weapon, int top,
                                           int amount_kill, int rank_user) {
  Post(FireBaseEvent::level_end, {{P::play_time, playTime},
                                  {P::mode, mode},
                                  {P::weapon, weapon},
                                  {P::top, top},
                                  {P::amount_kill, amount_kill},
                                  {P::rank_user, rank_user}});
}

// The result is a number here and in the survival event, but text in the zombie event, though all
// three use the same parameter name.
void FireBaseManager::post_event_play_battle_end(int result, int amount_kill, const std::string& weapon) {
  Post(FireBaseEvent::play_battle_end, {{P::result, result}, {P::amount_kill, amount_kill}, {P::weapon, weapon}});
}

void FireBaseManager::post_event_play_survival_end(int result, int revive, int amount_kill, const std::string& weapon,
                                                   int map) {
  Post(FireBaseEvent::play_survival_end,
       {{P::result, result}, {P::revive, revive}, {P::amount_kill, amount_kill}, {P::weapon, weapon}, {P::map, map}});
}

void FireBaseManager::post_event_play_zombie_end(const std::string& result, int revive, int day,
                                                 const std::string& weapon, const std::string& ability) {
  Post(FireBaseEvent::play_zombie_end,
       {{P::result, result}, {P::revive, revive}, {P::day, day}, {P::weapon, weapon}, {P::ability, ability}});
}

void FireBaseManager::post_event_check_point(int n, int time_stamp) {
  if (n < 1 || n > 15) return;
  // The enumerator is found by offset: n = 1 gives check_point_01 and n = 15 adds 14 to reach
  // check_point_15. This relies on the fifteen check points standing together and in order in
  // ZANDORO_FIREBASE_EVENTS; inserting a name among them would shift the events posted.
  auto event = static_cast<FireBaseEvent>(static_cast<int>(FireBaseEvent::check_point_01) + n - 1);
  Post(event, {{P::time_stamp, time_stamp}});
}

// Each map unlock is an event of its own with no parameters, whereas play_survival_end carries the
// map as a number.
void FireBaseManager::post_event_play_survival_unlock_map2() { Post(FireBaseEvent::play_survival_unlock_map2); }
void FireBaseManager::post_event_play_survival_unlock_map3() { Post(FireBaseEvent::play_survival_unlock_map3); }
void FireBaseManager::post_event_unlock_zombie_city_by_ads() { Post(FireBaseEvent::unlock_zombie_city_by_ads); }

void FireBaseManager::post_event_zombie_upgrade(const std::string& ability, int level) {
  Post(FireBaseEvent::zombie_upgrade, {{P::ability, ability}, {P::level, level}});
}

void FireBaseManager::post_event_eco_gold_earned(int amount, const std::string& source) {
  // Callers may pass a signed change of balance: -50 and 50 both post 50. llabs works on a long
  // long, so even the lowest int has a positive result that fits.
  Post(FireBaseEvent::eco_gold_earned, {{P::amount, static_cast<int64_t>(std::llabs(amount))}, {P::source, source}});
}

void FireBaseManager::post_event_eco_gold_spent(int amount, const std::string& spent_for) {
  Post(FireBaseEvent::eco_gold_spent,
       {{P::amount, static_cast<int64_t>(std::llabs(amount))}, {P::spent_for, spent_for}});
}

void FireBaseManager::post_event_weapon_purchase(const std::string& weapon) {
  Post(FireBaseEvent::weapon_purchase, {{P::weapon, weapon}});
}

void FireBaseManager::post_event_weapon_unlock(const std::string& weapon, const std::string& type) {
  Post(FireBaseEvent::weapon_unlock, {{P::weapon, weapon}, {P::type, type}});
}

// The skin is an index here and a name in post_event_skin_char_unlock, yet both go out as the
// parameter `skin`.
void FireBaseManager::post_event_skin_weapon_unlock(const std::string& weapon, int skin) {
  Post(FireBaseEvent::skin_weapon_unlock, {{P::weapon, weapon}, {P::skin, skin}});
}

void FireBaseManager::post_event_skin_char_unlock(const std::string& skin, const std::string& type) {
  Post(FireBaseEvent::skin_char_unlock, {{P::skin, skin}, {P::type, type}});
}

// Events without details rely on Post's default empty list, so the log gets the event name and
// user id with no parameters.
void FireBaseManager::post_event_ad_inters() { Post(FireBaseEvent::ad_inter); }
void FireBaseManager::post_event_ad_inter_finish() { Post(FireBaseEvent::ad_inter_finish); }

void FireBaseManager::post_event_ad_video(const std::string& type) { Post(FireBaseEvent::ad_video, {{P::type, type}}); }

// The type is passed on as given; for a finish to be matched with its ad_video event, the caller
// must use the same text for both.
void FireBaseManager::post_event_ad_video_finish(const std::string& type) {
  Post(FireBaseEvent::ad_video_finish, {{P::type, type}});
}

void FireBaseManager::post_event_show_skin_offer() { Post(FireBaseEvent::show_skin_offer); }
void FireBaseManager::post_event_show_skin_weapon_offer() { Post(FireBaseEvent::show_skin_weapon_offer); }
void FireBaseManager::post_event_show_skin_offer_click_ads() { Post(FireBaseEvent::show_skin_offer_click_ads); }
void FireBaseManager::post_event_show_skin_weapon_offer_click() { Post(FireBaseEvent::show_skin_weapon_offer_click); }
void FireBaseManager::post_event_show_survival_revive() { Post(FireBaseEvent::show_survival_revive); }
void FireBaseManager::post_event_show_zombie_revive() { Post(FireBaseEvent::show_zombie_revive); }
void FireBaseManager::post_event_show_survival_revive_click_ads() {
  Post(FireBaseEvent::show_survival_revive_click_ads);
}
void FireBaseManager::post_event_show_zombie_revive_click_ads() { Post(FireBaseEvent::show_zombie_revive_click_ads); }
void FireBaseManager::post_event_show_survival_revive_click_gold() {
  Post(FireBaseEvent::show_survival_revive_click_gold);
}
void FireBaseManager::post_event_show_zombie_revive_click_gold() { Post(FireBaseEvent::show_zombie_revive_click_gold); }
void FireBaseManager::post_event_show_earning_offer() { Post(FireBaseEvent::show_earning_offer); }
void FireBaseManager::post_event_show_earning_offer_click() { Post(FireBaseEvent::show_earning_offer_click); }
void FireBaseManager::post_event_show_x3_battle() { Post(FireBaseEvent::show_x3_battle); }
void FireBaseManager::post_event_show_x3_battle_click() { Post(FireBaseEvent::show_x3_battle_click); }
void FireBaseManager::post_event_show_x3_survival() { Post(FireBaseEvent::show_x3_survival); }
void FireBaseManager::post_event_show_x3_survival_click() { Post(FireBaseEvent::show_x3_survival_click); }
void FireBaseManager::post_event_show_x3_zombie() { Post(FireBaseEvent::show_x3_zombie); }
void FireBaseManager::post_event_show_x3_zombie_click() { Post(FireBaseEvent::show_x3_zombie_click); }
void FireBaseManager::post_event_show_ability_offer() { Post(FireBaseEvent::show_ability_offer); }
void FireBaseManager::post_event_show_ability_offer_click() { Post(FireBaseEvent::show_ability_offer_click); }
void FireBaseManager::post_event_show_ability_offer_change() { Post(FireBaseEvent::show_ability_offer_change); }
void FireBaseManager::post_event_click_share() { Post(FireBaseEvent::click_share); }

// Sent as `time`, a different parameter from the check points' `time_stamp`.
void FireBaseManager::post_event_first_play_zombie(int time) {
  Post(FireBaseEvent::first_play_zombie, {{P::time, time}});
}
