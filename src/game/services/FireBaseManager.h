#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/SessionReporter.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/DenfinitionTEST.h"
#include "game/services/RemoteConfig.h"

// The one way the game reports to analytics: one post_event_<event> per
// event, user properties after each load of the save, and the remote
// configuration fetched once at start-up. Lives in the start-up scene and is
// kept across loads; a second copy destroys its own object.
//
// Development builds and the editor post nothing and set no property.
class FireBaseManager : public Component, public SessionReporter {
 public:
  static inline FireBaseManager* me = nullptr;

  bool is_result_fetch_result = false;  // the fetch has ended, either way
  bool is_fetch_with_firebase = false;  // the configuration key was read
  // How long the fetch may take before it counts as failed.
  double fetchTimeoutSeconds = 10.0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // "android_asset_bundles_config_" + the version with its dots removed.
  static std::string RemoteConfigKey(const std::string& appVersion);
  // True where nothing may be posted: development builds and the editor.
  static bool IsSuppressed();

  // SessionReporter: the loader posts the session start, then the properties.
  void post_event_start_session(int playTime, int material, const std::string& weapon, int skin) override;
  // Sets the four user properties from the live save. Throws when the save's
  // install or last-day stamps are not dates (the loader logs it).
  void OnSetUserProperty() override;
  // Sends one property as text; never fails visibly.
  void OnSetProperty(const std::string& key, const std::string& value);

  void post_event_end_session(int playTime, int material, const std::string& weapon, int skin, int rank_user, int gold,
                              int playTime_Session);
  void post_event_level_start(const std::string& mode);
  void post_event_level_end(int playTime, const std::string& mode, const std::string& weapon, int top, int amount_kill,
                            int rank_user);
  void post_event_play_battle_end(int result, int amount_kill, const std::string& weapon);
  void post_event_play_survival_end(int result, int revive, int amount_kill, const std::string& weapon, int map);
  void post_event_play_zombie_end(const std::string& result, int revive, int day, const std::string& weapon,
                                  const std::string& ability);
  // check_point_NN for n in 1..15; any other n posts nothing.
  void post_event_check_point(int n, int time_stamp);
  void post_event_play_survival_unlock_map2();
  void post_event_play_survival_unlock_map3();
  void post_event_unlock_zombie_city_by_ads();
  void post_event_zombie_upgrade(const std::string& ability, int level);
  // The amount is posted as its absolute value.
  void post_event_eco_gold_earned(int amount, const std::string& source);
  void post_event_eco_gold_spent(int amount, const std::string& spent_for);
  void post_event_weapon_purchase(const std::string& weapon);
  void post_event_weapon_unlock(const std::string& weapon, const std::string& type);
  void post_event_skin_weapon_unlock(const std::string& weapon, int skin);
  void post_event_skin_char_unlock(const std::string& skin, const std::string& type);
  void post_event_ad_inters();  // posts ad_inter
  void post_event_ad_inter_finish();
  void post_event_ad_video(const std::string& type);
  void post_event_ad_video_finish(const std::string& type);
  void post_event_show_skin_offer();
  void post_event_show_skin_weapon_offer();
  void post_event_show_skin_offer_click_ads();
  void post_event_show_skin_weapon_offer_click();
  void post_event_show_survival_revive();
  void post_event_show_zombie_revive();
  void post_event_show_survival_revive_click_ads();
  void post_event_show_zombie_revive_click_ads();
  void post_event_show_survival_revive_click_gold();
  void post_event_show_zombie_revive_click_gold();
  void post_event_show_earning_offer();
  void post_event_show_earning_offer_click();
  void post_event_show_x3_battle();
  void post_event_show_x3_battle_click();
  void post_event_show_x3_survival();
  void post_event_show_x3_survival_click();
  void post_event_show_x3_zombie();
  void post_event_show_x3_zombie_click();
  void post_event_show_ability_offer();
  void post_event_show_ability_offer_click();
  void post_event_show_ability_offer_change();
  void post_event_click_share();
  void post_event_first_play_zombie(int time);

  // Where events go: the data folder's analytics file unless a test moves it.
  AnalyticsLog& analytics() { return *analytics_; }
  RemoteConfig& remoteConfig() { return remoteConfig_; }

 private:
  struct Param {
    DenfinitionTEST::FireBaseParams name;
    AnalyticsParam::Value value;
  };
  void Post(DenfinitionTEST::FireBaseEvent event, std::initializer_list<Param> params = {});
  void Post(const std::string& eventName, std::initializer_list<Param> params);
  Routine FetchAfterOneFrame();
  void FetchDataAsync();
  void FetchComplete(const RemoteConfig::FetchResult& result, const std::string& key);
  static std::string UserId();

  std::unique_ptr<AnalyticsLog> analytics_;
  RemoteConfig remoteConfig_;
};
