#include "game/ai/Corona.h"

#include "engine/core/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/match/AllNodes.h"

// Zombies use only the walk and win parameters, added on first activation.
void Corona::Awake() {}

void Corona::Start() {
  ani = Ani_State::Walk;
  ani_Apply = Ani_State::None;
  if (thisAgent) {
    thisAgent->speed = 0.08f;
    thisAgent->acceleration = 0.08f;
  }
  for (Ani_Parameter p : {Ani_Parameter::IsWalk, Ani_Parameter::IsWin}) {
    dic_AniParams[p] = Animator::StringToHash(EnumName(p));
  }
  idNodeMove = 0;
  AllNodes* nodes = AllNodes::Instance;
  if (nodes == nullptr) return;
  listIDNodeMove = nodes->getIDNodeMoveAI(idChar);
  if (listIDNodeMove.empty()) return;
  const int first = listIDNodeMove.front();
  if (first >= 0 && static_cast<size_t>(first) < nodes->nodes_MoveAI.size() && nodes->nodes_MoveAI[first]) {
    pos_TargetMove = nodes->nodes_MoveAI[first]->position();
  }
  // Enabling the agent and walking the loop belong to the zombie behaviour.
}

// The zombie behaviour fills these in.
void Corona::ReloadAnimation() {}
void Corona::Reborn() {}
