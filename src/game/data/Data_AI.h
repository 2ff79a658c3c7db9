#pragma once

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
  float rate_MoveToItem = 0.0f;
  bool isNoAttack = false;
  // Authored, not read.
  bool isNoStartAttack = false;
  bool isMoveEnemy_Excape = false;
  bool isMoveEnemy_Chase = false;
  int levelStart = 0;
  int hpStart = 0;
};
