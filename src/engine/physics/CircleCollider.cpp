/*
 * Its outline comes from CircleFootprint, which applies centre, scale and smallest radius.
 */
#include "engine/physics/CircleCollider.h"

Collider::Footprint CircleCollider::WorldFootprint() const { return CircleFootprint(radius_); }
