/*
 * Measures a figure's bones once in the root's space and later turns a whole-body pose into local
 * positions and rotations for them. Capture has to come first, since Apply does nothing until it
 * has run. Two trees are kept side by side: `parent` links follow the posing table and decide
 * which bone carries which, while `anchor` links follow the model's real hierarchy and serve only
 * to convert results back to local values. Solve and PlaceInRootSpace read the posing tree alone.
 * Apply walks the posing tree first, then converts through the anchors.
 */
#include "game/content/figures/FigureSkeleton.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

// Nominal heights in a figure about 4 model units tall.
constexpr float kNominalHeadY = 3.2f;
constexpr float kNominalHipsY = 1.4f;
constexpr float kNominalDogHipsY = 1.2f;

// Built from the local values up to the root, so a root scaled to nothing
// (a figure popping in) still gives its bones' rest pose.
Matrix4x4 RootSpace(const Transform& root, const Transform& t) {
  // Each step up multiplies its local matrix on the left, so the result maps the bone's own space
  // to the root's. The root's own transform is left out, and passing the root itself gives the
  // identity.
  Matrix4x4 m(1.0f);
  for (const Transform* x = &t; x && x != &root; x = x->parent()) {
    m = glm::translate(Matrix4x4(1.0f), x->localPosition()) * glm::mat4_cast(x->localRotation()) *
        glm::scale(Matrix4x4(1.0f), x->localScale()) * m;
  }
  return m;
}

}  // namespace

void FigureSkeleton::Capture(const FigureRig& rig, Transform& root) {
  using S = CharSkin_Skeleton;
  // The order must be that of the FigureBone indices, because this array, `bones_`, the pose's
  // bones and kFigureBoneParent are all read with the same index. Null entries are allowed and
  // leave the bone absent.
  const std::array<Transform*, kFigureBoneCount> source = {rig.Slot(S::Spine),
                                                           rig.Slot(S::Spine2),
                                                           rig.Slot(S::Head),
                                                           rig.Slot(S::Pants),
                                                           rig.Slot(S::L_Shoulder),
                                                           rig.Slot(S::L_Arm),
                                                           rig.Slot(S::L_ForeArm),
                                                           rig.Slot(S::L_Hand),
                                                           rig.r_Shoulder.get(),
                                                           rig.r_Arm.get(),
                                                           rig.r_ForeArm.get(),
                                                           rig.Slot(S::R_Hand),
                                                           rig.rightHandContainer.get(),
                                                           rig.Slot(S::L_Foot),
                                                           rig.Slot(S::R_Foot),
                                                           rig.legs[0].get(),
                                                           rig.legs[1].get(),
                                                           rig.legs[2].get(),
                                                           rig.legs[3].get(),
                                                           rig.tail.get()};

  kind_ = rig.kind;
  // Starting from empty entries lets Capture run again on another rig without keeping bones of the
  // last one.
  bones_ = {};
  std::array<Matrix4x4, kFigureBoneCount> rest{};

  // First pass: all rest matrices must be ready before the links are made, as an anchor may have a
  // higher index than the bone that hangs from it.
  for (size_t i = 0; i < kFigureBoneCount; ++i) {
    Transform* t = source[i];
    if (!t) continue;
    const std::string& boneName = t->gameObject().name;
    if (t == &root || !t->IsChildOf(root)) {
      Log::Warning("FigureSkeleton: bone " + boneName + " is not under the figure root; it stays still");
      continue;
    }
    bool twice = false;
    // Slots left out earlier hold a null transform, and `t` is not null here, so they can't match.
    for (size_t j = 0; j < i; ++j) twice = twice || bones_[j].transform.get() == t;
    if (twice) {
      Log::Warning("FigureSkeleton: bone " + boneName + " fills two places; the second one is left out");
      continue;
    }
    BoneData& b = bones_[i];
    b.transform = t;
    b.present = true;
    rest[i] = RootSpace(root, *t);
    b.restPos = Vector3(rest[i][3]);
    b.restLinear = glm::mat3(rest[i]);
    // Apply divides this scale out again before it reads a rotation from the matrix.
    b.localScale = t->localScale();
  }

  for (size_t i = 0; i < kFigureBoneCount; ++i) {
    BoneData& b = bones_[i];
    int p = kFigureBoneParent[i];
    while (p >= 0 && !bones_[static_cast<size_t>(p)].present) p = kFigureBoneParent[static_cast<size_t>(p)];
    // Absent bones are climbed over, so `parent` is either a present bone or -1.
    b.parent = p;
    if (!b.present) {
      // The bone at `p` is present, so its rest position was set in the first pass, whatever its
      // index.
      b.restPos = p >= 0 ? bones_[static_cast<size_t>(p)].restPos : Vector3(0);
      continue;
    }
    // The nearest present bone above it in the model's own tree; what lies
    // between stays at rest, so it is a fixed step.
    Transform* realParent = b.transform->parent();
    b.anchor = -1;
    for (Transform* up = realParent; up && up != &root && b.anchor < 0; up = up->parent()) {
      for (size_t j = 0; j < kFigureBoneCount; ++j) {
        if (bones_[j].present && bones_[j].transform.get() == up) b.anchor = static_cast<int>(j);
      }
    }
    // With the anchor as the direct parent both matrices are equal and the product is the
    // identity. With no anchor it is just the inverse of the real parent's rest matrix.
    const Matrix4x4 anchorRest = b.anchor >= 0 ? rest[static_cast<size_t>(b.anchor)] : Matrix4x4(1.0f);
    const Matrix4x4 parentRest = realParent == &root ? Matrix4x4(1.0f) : RootSpace(root, *realParent);
    b.parentFromAnchor = glm::inverse(parentRest) * anchorRest;
  }

  // An absent bone counts as height 0 here, because RestPosition would give its parent's height
  // and spoil the fallback from head to hips.
  const auto y = [&](FigureBone f) { return bones_[BoneIndex(f)].present ? RestPosition(f).y : 0.0f; };
  float u = 1.0f;
  if (kind_ == FigureRig::Kind::Dog) {
    if (y(FigureBone::Hips) > 0) u = y(FigureBone::Hips) / kNominalDogHipsY;
  } else if (y(FigureBone::Head) > 0) {
    u = y(FigureBone::Head) / kNominalHeadY;
  } else if (y(FigureBone::Hips) > 0) {
    u = y(FigureBone::Hips) / kNominalHipsY;
  }
  // A head at 1.6 gives 1.6 / 3.2 = 0.5. With neither head nor hips above the ground the unit
  // stays 1.
  unit_ = std::clamp(u, 0.05f, 100.0f);

  rightSide_ = 1.0f;
  // The first present bone that is clearly off the middle decides; if none is, +x stays the right
  // side.
  for (FigureBone f :
       {FigureBone::RShoulder, FigureBone::RArm, FigureBone::RHand, FigureBone::RFoot, FigureBone::LegFrontRight}) {
    if (Has(f) && std::abs(RestPosition(f).x) > 1e-4f) {
      rightSide_ = RestPosition(f).x > 0 ? 1.0f : -1.0f;
      break;
    }
  }
  captured_ = true;
}

// Lists the bones from the wanted one up to its topmost parent, then adds up their steps from the
// top down. Each step is turned by the parents' turn before the bone's own rotation joins in, so a
// bone's rotation moves its children but not itself.
void FigureSkeleton::Solve(const FigurePose& pose, FigureBone bone, Quaternion& turn, Vector3& position) const {
  std::array<int, kFigureBoneCount> chain{};
  size_t n = 0;
  for (int i = static_cast<int>(BoneIndex(bone)); i >= 0; i = bones_[static_cast<size_t>(i)].parent) chain[n++] = i;
  turn = Quaternion(1, 0, 0, 0);
  position = Vector3(0);
  Vector3 parentRest(0);
  while (n > 0) {
    const size_t i = static_cast<size_t>(chain[--n]);
    const FigurePose::Bone& d = pose.bones[i];
    position += turn * (bones_[i].restPos - parentRest + d.offset);
    turn = turn * d.rotation;
    parentRest = bones_[i].restPos;
  }
}

// Runs Solve's last step backwards: it takes the parent's posed place and finds the offset and
// rotation that lead from there to the wanted one. The parents' entries must be final before the
// call, since a later change to them carries this bone along.
void FigureSkeleton::PlaceInRootSpace(FigurePose& pose, FigureBone bone, const Vector3& offset,
                                      const Quaternion& turn) const {
  const BoneData& b = bones_[BoneIndex(bone)];
  Quaternion parentTurn(1, 0, 0, 0);
  Vector3 parentPos(0), parentRest(0);
  if (b.parent >= 0) {
    Solve(pose, static_cast<FigureBone>(b.parent), parentTurn, parentPos);
    parentRest = bones_[static_cast<size_t>(b.parent)].restPos;
  }
  const Quaternion back = glm::conjugate(parentTurn);
  FigurePose::Bone& d = pose[bone];
  d.offset = back * (b.restPos + offset - parentPos) - (b.restPos - parentRest);
  d.rotation = back * turn;
}

// Relies on each parent having a lower index than its children, as one forward loop reads pos[p]
// and turn[p] already worked out.
void FigureSkeleton::Apply(const FigurePose& pose) {
  if (!captured_) return;
  std::array<Quaternion, kFigureBoneCount> turn;
  std::array<Vector3, kFigureBoneCount> pos;
  std::array<Matrix4x4, kFigureBoneCount> posed;
  std::array<Matrix4x4, kFigureBoneCount> posedInverse;
  for (size_t i = 0; i < kFigureBoneCount; ++i) {
    const BoneData& b = bones_[i];
    const FigurePose::Bone& d = pose.bones[i];
    if (b.parent >= 0) {
      const size_t p = static_cast<size_t>(b.parent);
      pos[i] = pos[p] + turn[p] * (b.restPos - bones_[p].restPos + d.offset);
      turn[i] = turn[p] * d.rotation;
    } else {
      pos[i] = b.restPos + d.offset;
      turn[i] = d.rotation;
    }
    if (!b.present) continue;
    // The turn goes on the left of the rest matrix, so it acts about the root's axes, not the
    // bone's own. With no turn the rest matrix comes out unchanged.
    posed[i] = Matrix4x4(glm::mat3_cast(turn[i]) * b.restLinear);
    posed[i][3] = Vector4(pos[i], 1.0f);
    posedInverse[i] = glm::affineInverse(posed[i]);
  }
  for (size_t i = 0; i < kFigureBoneCount; ++i) {
    const BoneData& b = bones_[i];
    if (!b.present) continue;
    Transform* t = b.transform.get();
    if (!t) continue;
    // Goes from root space into the posed anchor's frame, then over the fixed step to the real
    // parent. In the rest pose the anchor's matrices cancel and the bone's captured local matrix
    // remains.
    const Matrix4x4 local = b.anchor >= 0 ? b.parentFromAnchor * posedInverse[static_cast<size_t>(b.anchor)] * posed[i]
                                          : b.parentFromAnchor * posed[i];
    glm::mat3 linear(local);
    // quat_cast needs columns of length one, so the captured scale is taken out first. A scale of
    // almost zero is left alone to avoid dividing by it. The bone's scale itself is not written.
    for (int c = 0; c < 3; ++c) {
      const float s = b.localScale[c];
      if (std::abs(s) > 1e-8f) linear[c] /= s;
    }
    t->SetLocalPosition(Vector3(local[3]));
    t->SetLocalRotation(glm::normalize(glm::quat_cast(linear)));
  }
}
