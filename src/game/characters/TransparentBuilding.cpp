#include "game/characters/TransparentBuilding.h"

#include "engine/physics/Collider.h"

// The material swap comes with the see-through code.
void TransparentBuilding::OnTriggerEnter(Collider& other) { (void)other; }
void TransparentBuilding::OnTriggerExit(Collider& other) { (void)other; }
