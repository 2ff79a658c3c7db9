#include "game/match/Energy.h"

#include "engine/physics/Collider.h"

// The pickup's behaviour comes with the pickup code.
void Energy::OnTriggerEnter(Collider& other) { (void)other; }
