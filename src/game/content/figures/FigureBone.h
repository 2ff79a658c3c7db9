#pragma once

#include <array>
#include <cstddef>

// The bones the pose code moves, parents before children. The pose code
// thinks of them in this chain whatever parents the model gives them, so a
// model may hang its bones flat under the root or through holders of its own.
enum class FigureBone : int {
  Hips,
  Chest,
  Head,
  Pants,
  LShoulder,
  LArm,
  LForeArm,
  LHand,
  RShoulder,
  RArm,
  RForeArm,
  RHand,
  RHandContainer,
  LFoot,
  RFoot,
  LegFrontLeft,
  LegFrontRight,
  LegBackLeft,
  LegBackRight,
  Tail,
  Count,
};

inline constexpr size_t kFigureBoneCount = static_cast<size_t>(FigureBone::Count);

inline constexpr size_t BoneIndex(FigureBone b) { return static_cast<size_t>(b); }

// The bone each one moves with (-1: the figure root).
inline constexpr std::array<int, kFigureBoneCount> kFigureBoneParent = {
    -1,                            // Hips
    BoneIndex(FigureBone::Hips),   // Chest
    BoneIndex(FigureBone::Chest),  // Head
    BoneIndex(FigureBone::Hips),   // Pants
    BoneIndex(FigureBone::Chest),  // LShoulder
    BoneIndex(FigureBone::LShoulder),
    BoneIndex(FigureBone::LArm),
    BoneIndex(FigureBone::LForeArm),
    BoneIndex(FigureBone::Chest),  // RShoulder
    BoneIndex(FigureBone::RShoulder),
    BoneIndex(FigureBone::RArm),
    BoneIndex(FigureBone::RForeArm),
    BoneIndex(FigureBone::RHand),  // RHandContainer
    BoneIndex(FigureBone::Hips),   // LFoot
    BoneIndex(FigureBone::Hips),   // RFoot
    BoneIndex(FigureBone::Chest),  // LegFrontLeft
    BoneIndex(FigureBone::Chest),  // LegFrontRight
    BoneIndex(FigureBone::Hips),   // LegBackLeft
    BoneIndex(FigureBone::Hips),   // LegBackRight
    BoneIndex(FigureBone::Hips),   // Tail
};
