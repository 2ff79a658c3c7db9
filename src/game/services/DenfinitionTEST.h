#pragma once

#include <string_view>

// Event and parameter names shared with the analytics back end: each is
// posted as its enumerator's name, so the spelling is part of the contract.
// The lists below are the single source of both the enumerators and their texts.
// The formatter cannot lay out these lists of names.
// clang-format off
#define ZANDORO_FIREBASE_EVENTS(X)                                                               \
  X(start_session) X(end_session) X(level_start) X(level_end) X(ad_video_show) X(ad_video)        \
  X(ad_video_finish) X(ad_inter) X(ad_inter_finish) X(check_point_01) X(check_point_02)           \
  X(check_point_03) X(check_point_04) X(check_point_05) X(check_point_06) X(check_point_07)       \
  X(check_point_08) X(check_point_09) X(check_point_10) X(check_point_11) X(check_point_12)       \
  X(check_point_13) X(check_point_14) X(check_point_15) X(weapon_purchase) X(weapon_unlock)       \
  X(skin_weapon_unlock) X(skin_char_unlock) X(play_zombie_end) X(play_survival_end)               \
  X(play_battle_end) X(show_skin_offer) X(show_skin_offer_click_ads) X(show_skin_offer_click_gold) \
  X(show_skin_weapon_offer) X(show_skin_weapon_offer_click) X(show_survival_revive)               \
  X(show_survival_revive_click_ads) X(show_survival_revive_click_gold) X(show_zombie_revive)      \
  X(show_zombie_revive_click_ads) X(show_zombie_revive_click_gold) X(show_earning_offer)          \
  X(show_earning_offer_click) X(show_x3_survival) X(show_x3_survival_click) X(show_x3_battle)     \
  X(show_x3_battle_click) X(show_x3_zombie) X(show_x3_zombie_click) X(show_avatar_ads_click)      \
  X(eco_gold_earned) X(eco_gold_spent) X(show_ability_offer) X(show_ability_offer_click)          \
  X(show_ability_offer_change) X(play_survival_unlock_map2) X(play_survival_unlock_map3)          \
  X(zombie_upgrade) X(click_share) X(first_play_zombie) X(first_back_home)                        \
  X(click_first_play_zombie) X(unlock_zombie_city_by_ads)

// The order here sets only the enumerators' values; the order in which parameters are written
// follows each Post call.
#define ZANDORO_FIREBASE_PARAMS(X)                                                              \
  X(play_time) X(play_time_session) X(mode) X(material) X(weapon) X(skin) X(top) X(amount_kill)  \
  X(type) X(rank_user) X(gold) X(result) X(revive) X(day) X(amount) X(source) X(spent_for)       \
  X(time_stamp) X(ability) X(map) X(level) X(time)
// clang-format on

namespace DenfinitionTEST {

// Each entry becomes an enumerator and a comma; an enum allows the comma left after the last one.
// The helper is undefined again below so that it does not reach including files.
#define ZANDORO_ENUMERATOR(name) name,
// check_point_01 to check_point_15 must stay adjacent and rising, since
// FireBaseManager::post_event_check_point computes the enumerator by adding to the first:
// check_point_01 is 9, so check point 3 is 11.
enum class FireBaseEvent { ZANDORO_FIREBASE_EVENTS(ZANDORO_ENUMERATOR) };
enum class FireBaseParams { ZANDORO_FIREBASE_PARAMS(ZANDORO_ENUMERATOR) };
#undef ZANDORO_ENUMERATOR

// The enumerator's name as text.
std::string_view ToString(FireBaseEvent event);
// Both overloads return an empty view for a value outside their list. Otherwise the view points at
// a string literal and stays valid for the whole run.
std::string_view ToString(FireBaseParams param);

}  // namespace DenfinitionTEST
