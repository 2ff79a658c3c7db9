/*
 * Holds the tuning numbers for one bot level and hands them, one by one, to a visitor. VisitFields
 * passes each member with its key and, for numbers, a FieldRule, so the visitor decides what
 * happens to the value while this struct only states the names, order and limits. Nothing here
 * draws a time or rolls a rate. The members start at zero or false, and the rule for a pair's end
 * depends on its start, so the visiting order matters.
 */
#pragma once

#include "game/data/FieldRule.h"

// One bot skill level. Each _Min/_Max pair is a range in seconds from which
// the bot draws a waiting time; rates are percent.
struct Data_AI {
  int id = 0;
  int rate_MoveToEnemy = 0;
  float time_MoveToEnemy_Min = 0.0f;
  float time_MoveToEnemy_Max = 0.0f;
  bool isMoveRangeAttack = false;
  float time_MoveRangeAttack_Min = 0.0f;
  float time_MoveRangeAttack_Max = 0.0f;
  bool isDelayAttack = false;  // authored, not read
  float time_DelayAttack_Min = 0.0f;
  float time_DelayAttack_Max = 0.0f;
  float time_Attack_Min = 0.0f;
  float time_Attack_Max = 0.0f;
  int rate_NewNode = 0;
  bool isMoveEnemy_Dodge = false;  // authored, not read
  float time_MoveDodge_Min = 0.0f;
  float time_MoveDodge_Max = 0.0f;
  float time_MoveEnemy_Run_Min = 0.0f;
  float time_MoveEnemy_Run_Max = 0.0f;
  float time_MoveEnemy_Idle_Min = 0.0f;
  float time_MoveEnemy_Idle_Max = 0.0f;
  // A float, unlike the other two rates, so it can hold a fraction of a percent; it is still
  // visited with the same Percent rule.
  float rate_MoveToItem = 0.0f;
  bool isNoAttack = false;
  // Authored, not read.
  bool isNoStartAttack = false;
  bool isMoveEnemy_Excape = false;
  bool isMoveEnemy_Chase = false;
  int levelStart = 0;
  int hpStart = 0;

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id, FieldRule::Within(0, 999));
    v("rate_MoveToEnemy", self.rate_MoveToEnemy, FieldRule::Percent());
    v("time_MoveToEnemy_Min", self.time_MoveToEnemy_Min, FieldRule::RangeStart());
    // The rule's argument is worked out when this call is made, so the Min call has to come first:
    // with Min visited as 2, RangeEnd is given 2, but with the two lines swapped it would be given
    // the initial 0. Keep this order in every pair.
    v("time_MoveToEnemy_Max", self.time_MoveToEnemy_Max, FieldRule::RangeEnd(self.time_MoveToEnemy_Min, 60.0f));
    v("isMoveRangeAttack", self.isMoveRangeAttack);
    v("time_MoveRangeAttack_Min", self.time_MoveRangeAttack_Min, FieldRule::RangeStart());
    v("time_MoveRangeAttack_Max", self.time_MoveRangeAttack_Max,
      FieldRule::RangeEnd(self.time_MoveRangeAttack_Min, 60.0f));
    v.Optional("isDelayAttack", self.isDelayAttack);
    v("time_DelayAttack_Min", self.time_DelayAttack_Min, FieldRule::RangeStart());
    v("time_DelayAttack_Max", self.time_DelayAttack_Max, FieldRule::RangeEnd(self.time_DelayAttack_Min, 60.0f));
    v("time_Attack_Min", self.time_Attack_Min, FieldRule::RangeStart());
    v("time_Attack_Max", self.time_Attack_Max, FieldRule::RangeEnd(self.time_Attack_Min, 60.0f));
    v("rate_NewNode", self.rate_NewNode, FieldRule::Percent());
    v.Optional("isMoveEnemy_Dodge", self.isMoveEnemy_Dodge);
    v("time_MoveDodge_Min", self.time_MoveDodge_Min, FieldRule::RangeStart());
    v("time_MoveDodge_Max", self.time_MoveDodge_Max, FieldRule::RangeEnd(self.time_MoveDodge_Min, 60.0f));
    v("time_MoveEnemy_Run_Min", self.time_MoveEnemy_Run_Min, FieldRule::RangeStart());
    v("time_MoveEnemy_Run_Max", self.time_MoveEnemy_Run_Max, FieldRule::RangeEnd(self.time_MoveEnemy_Run_Min, 60.0f));
    v("time_MoveEnemy_Idle_Min", self.time_MoveEnemy_Idle_Min, FieldRule::RangeStart());
    v("time_MoveEnemy_Idle_Max", self.time_MoveEnemy_Idle_Max,
      FieldRule::RangeEnd(self.time_MoveEnemy_Idle_Min, 60.0f));
    v("rate_MoveToItem", self.rate_MoveToItem, FieldRule::Percent());
    v("isNoAttack", self.isNoAttack);
    v.Optional("isNoStartAttack", self.isNoStartAttack);
    // The quoted spelling is the key given to the visitor, so correcting it here alone would no
    // longer match data that uses this one.
    v.Optional("isMoveEnemy_Excape", self.isMoveEnemy_Excape);
    v.Optional("isMoveEnemy_Chase", self.isMoveEnemy_Chase);
    v.Optional("levelStart", self.levelStart, FieldRule::Within(0, 100));
    v.Optional("hpStart", self.hpStart, FieldRule::Within(0, 100));
  }
};
