#pragma once

#include <array>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureBone.h"
#include "game/content/figures/FigurePose.h"

// The rest pose of a figure's bones, taken relative to the figure root, and
// the sums that turn a FigurePose back into each bone's local position and
// rotation under whatever parent the model gave it. Everything is in the
// root's space, so the game may move, turn and scale the root freely.
class FigureSkeleton {
 public:
  // Takes the bones' current local values as their rest pose. Bones that are
  // missing, not under root or listed twice are left out (a warning for the
  // last two); the bones that move with a left-out one move with its parent.
  void Capture(const FigureRig& rig, Transform& root);
  bool captured() const { return captured_; }
  FigureRig::Kind kind() const { return kind_; }

  bool Has(FigureBone b) const { return bones_[BoneIndex(b)].present; }
  // Rest position in root space (the parent's when the bone is missing).
  Vector3 RestPosition(FigureBone b) const { return bones_[BoneIndex(b)].restPos; }
  // Model units per nominal unit: 1 for a figure about 4 tall.
  float unit() const { return unit_; }
  // +1 when the figure's right hand side is +x, -1 when the model put it at -x.
  float rightSide() const { return rightSide_; }

  // Where a bone stands in root space under a pose.
  void Solve(const FigurePose& pose, FigureBone b, Quaternion& turn, Vector3& position) const;
  // Sets the bone's entry so that it stands at rest position + offset and is
  // turned by `turn` in root space, whatever its parents do (planted feet).
  void PlaceInRootSpace(FigurePose& pose, FigureBone b, const Vector3& offset, const Quaternion& turn) const;

  // Writes the pose onto the bones.
  void Apply(const FigurePose& pose);

 private:
  struct BoneData {
    Ref<Transform> transform;
    bool present = false;
    int parent = -1;                   // the present bone it moves with, -1 the root
    int anchor = -1;                   // the nearest present bone above it in the real tree, -1 the root
    Matrix4x4 parentFromAnchor{1.0f};  // real parent's frame relative to the anchor, inverted
    Vector3 restPos{0, 0, 0};
    glm::mat3 restLinear{1.0f};
    Vector3 localScale{1, 1, 1};
  };

  std::array<BoneData, kFigureBoneCount> bones_{};
  FigureRig::Kind kind_ = FigureRig::Kind::Human;
  float unit_ = 1.0f;
  float rightSide_ = 1.0f;
  bool captured_ = false;
};
