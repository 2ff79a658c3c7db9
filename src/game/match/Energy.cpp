#include "game/match/Energy.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterBase.h"
#include "game/match/AllNodes.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/match/SceneTables.h"

void Energy::OnTriggerEnter(Collider& other) {
  GameObject& go = other.gameObject();
  if (!go.CompareTag("Leader") && !go.CompareTag("Player")) return;
  CharacterBase* c = go.GetComponent<CharacterBase>();
  if (!c) return;

  if (c->energy == 0) {
    c->energy = 1;
    // The strong-attack circle grows as the cue that the next throw is strong.
    if (c->idChar == 0 && c->twn_Scale_RangeAttack_Fake) {
      c->twn_Scale_RangeAttack_Fake->delay = 0.0f;
      c->twn_Scale_RangeAttack_Fake->PlayForward();
    }
  }

  if (obj_3D) obj_3D->SetActive(false);
  // Off at once, so a second character touching it in the same step gets nothing.
  if (collider) collider->SetEnabled(false);
  Timer::Schedule(*this, ReturnSeconds, [this] { Return(); });
}

void Energy::Return() {
  SceneTables* tables = SceneTables::current;
  AllNodes* nodes = AllNodes::Instance;
  if (tables && !tables->listIDNode_Energy.empty()) {
    const int count = static_cast<int>(tables->listIDNode_Energy.size());
    const int next = tables->idNode_Energy + 1;
    tables->idNode_Energy = next < 0 || next >= count ? 0 : next;
    const int node = tables->listIDNode_Energy[tables->idNode_Energy];
    const Ref<Transform>* spot = nodes ? MatchRules::At(nodes->nodes_MoveAI, node) : nullptr;
    if (spot && *spot) {
      transform().SetPosition((*spot)->position());
    } else {
      Log::Error("energy pickup: roaming node " + std::to_string(node) + " does not exist; it comes back where it was");
    }
  }
  // From its start: after the first appearance the drop sits at its end.
  PluginExtension::PlayAToZ(twn_Pos.get());
  if (obj_3D) obj_3D->SetActive(true);
  if (collider) collider->SetEnabled(true);
}
