#include "game/ai/Leader.h"

#include "engine/core/Transform.h"
#include "game/match/AllNodes.h"
#include "game/match/GameManager.h"

void Leader::OnEnable() {
  // A bot's skin may change between activations (a reborn Survival bot).
  range_CharSkin = 0.0f;
  const GameManager* gm = GameManager::instance;
  if (gm == nullptr || idCharSkin < 0 || static_cast<size_t>(idCharSkin) >= gm->listCharSkin.size()) return;
  const Data_CharSkin& skin = gm->listCharSkin[static_cast<size_t>(idCharSkin)];
  if (skin.property == Property_CharSkin::Range) range_CharSkin = static_cast<float>(skin.valueProperty) * 0.01f;
}

void Leader::Start() {
  ani = Ani_State::OutGame_Idle;
  ani_Apply = Ani_State::None;
  TakeRoamingLoop();
}

bool Leader::TakeRoamingLoop() {
  idNodeMove = 0;
  AllNodes* nodes = AllNodes::Instance;
  if (nodes == nullptr) return false;
  listIDNodeMove = nodes->getIDNodeMoveAI(idChar);
  if (listIDNodeMove.empty()) return false;
  const int first = listIDNodeMove.front();
  if (first < 0 || static_cast<size_t>(first) >= nodes->nodes_MoveAI.size() || !nodes->nodes_MoveAI[first]) return false;
  pos_TargetMove = nodes->nodes_MoveAI[first]->position();
  return true;
}

// The bot state machine fills these in.
void Leader::ReloadAnimation() {}
void Leader::Reborn() {}
void Leader::CountDownTimers(float dt) { (void)dt; }
bool Leader::IsInPlay() const { return false; }
void Leader::StepInPlay() {}
void Leader::StepOutOfPlay() {}
float Leader::AttackReach() const { return 0.0f; }
bool Leader::IsReady() const { return false; }
void Leader::SetRunSpeed() {}
