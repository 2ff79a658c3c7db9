/*
 * Gives the map models one way to derive colours, position-based variants, cache keys and simple
 * shapes. The colour, hash and key helpers are pure functions of their arguments, so equal input
 * gives an equal result. The shape helpers append to the caller's MeshBuilder. Box sets its own
 * colour, while Block, Patch and Panel draw in whatever colour was set last.
 */
#include "game/content/models/MapArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/MeshBuilder.h"

Color MapArtKit::Shade(const Color& c, float k) {
  // Caps brightening at white: 0.95 times 1.12 is 1.064 and becomes 1. Only the top is clamped, so
  // k must not be negative.
  return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

Color MapArtKit::Mix(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color MapArtKit::Dull(const Color& c, float t) {
  const float grey = c.r * 0.3f + c.g * 0.59f + c.b * 0.11f;
  return Mix(c, Color(grey, grey, grey, c.a), t);
}

Color MapArtKit::Rgb(uint32_t hex) { return ColorFromRgb(hex); }

uint32_t MapArtKit::Hash(const Vector2& spot, uint32_t salt) {
  // Rounded to centimetres so float noise in the data cannot change a pick.
  const auto x = static_cast<int32_t>(std::lround(spot.x * 100.0f));
  const auto z = static_cast<int32_t>(std::lround(spot.y * 100.0f));
  // The casts to unsigned make negative coordinates and overflowing products wrap in a defined
  // way.
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ (static_cast<uint32_t>(z) * 0x85EBCA77u) ^ (salt * 0xC2B2AE3Du);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

std::string MapArtKit::Key(const Color& c) {
  char text[16];
  // Colours that round to the same 8-bit channels share a key.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

std::string MapArtKit::Key(float v) {
  char text[24];
  // Two decimals only, so 1.001 and 1.004 both give "1.00".
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
  return text;
}

void MapArtKit::Box(MeshBuilder& b, const Color& c, const Vector3& center, const Vector3& size) {
  b.SetColor(c);
  b.Push();
  b.Translate(center);
  b.AddBox(size);
  b.Pop();
}

void MapArtKit::Block(MeshBuilder& b, const Vector3& center, const Vector3& size) {
  b.Push();
  // center.y is the underside, not the middle: y 0.12 with height 0.5 fills 0.12 to 0.62.
  b.Translate({center.x, center.y + size.y / 2, center.z});
  b.AddBox(size);
  b.Pop();
}

void MapArtKit::Patch(MeshBuilder& b, float x0, float z0, float x1, float z1, float y) {
  // Counter-clockwise seen from above.
  b.AddQuad({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0});
}

void MapArtKit::Panel(MeshBuilder& b, const Vector3& c, const Vector3& normal, float w, float h) {
  // Right and up as seen from in front of the face.
  Vector3 right;
  if (std::abs(normal.x) > 0.5f) {
    right = Vector3(0, 0, normal.x > 0 ? -1.0f : 1.0f);
  } else {
    right = Vector3(normal.z > 0 ? 1.0f : -1.0f, 0, 0);
  }
  const Vector3 up(0, 1, 0);
  const Vector3 r = right * (w / 2), u = up * (h / 2);
  b.AddQuad(c - r - u, c + r - u, c + r + u, c - r + u);
}
