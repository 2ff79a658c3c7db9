#pragma once

#include <cstdint>
#include <string>

#include "engine/core/MathTypes.h"

class MeshBuilder;

// Small helpers the map models share: colour shades, a stable hash of a spot
// (variants are picked by position, so a map looks the same every run) and
// a few shapes built from the builder's primitives.
class MapArtKit {
 public:
  // Times k on rgb (k < 1 darker), alpha kept.
  static Color Shade(const Color& c, float k);
  static Color Mix(const Color& a, const Color& b, float t);
  // Towards grey by t (0 keeps the colour).
  static Color Dull(const Color& c, float t);
  static Color Rgb(uint32_t hex);

  static uint32_t Hash(const Vector2& spot, uint32_t salt = 0);
  static uint32_t Hash(float a, float b, uint32_t salt = 0) { return Hash(Vector2(a, b), salt); }
  // 0..1 from a hash.
  static float Unit(uint32_t hash) { return static_cast<float>(hash & 0xffffu) / 65535.0f; }

  // A key part for mesh caches: the colour as hex.
  static std::string Key(const Color& c);
  static std::string Key(float v);

  // A box of colour `c` centred on `center`.
  static void Box(MeshBuilder& b, const Color& c, const Vector3& center, const Vector3& size);
  // A box standing on y = 0 of the current placement, centre (x, z).
  static void Block(MeshBuilder& b, const Vector3& center, const Vector3& size);
  // A flat patch facing up at height y (a single quad).
  static void Patch(MeshBuilder& b, float x0, float z0, float x1, float z1, float y);
  // A quad on a wall facing -z (towards the camera) or any side: `normal` picks
  // the side (±x or ±z), `c` is its centre, w x h its size.
  static void Panel(MeshBuilder& b, const Vector3& c, const Vector3& normal, float w, float h);
};
