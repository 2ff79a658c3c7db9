#pragma once

#include "engine/render/MeshRenderer.h"

// A body part that moves with a bone. The figures are rigid parts hung on
// bone transforms, so this draws like a MeshRenderer; the kind marks the
// meshes the game shows, hides and retextures as skin slots.
class SkinnedMeshRenderer : public MeshRenderer {};
