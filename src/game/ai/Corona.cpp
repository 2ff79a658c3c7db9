#include "game/ai/Corona.h"

#include "engine/core/Animator.h"
#include "engine/nav/NavMeshAgent.h"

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
  // A zombie shambles off along its loop from the start, before play too.
  if (TakeRoamingLoop() && thisAgent) {
    thisAgent->SetEnabled(true);
    thisAgent->SetDestination(pos_TargetMove);
  }
}

// The zombie behaviour fills these in.
void Corona::ReloadAnimation() {}
void Corona::Reborn() {}
