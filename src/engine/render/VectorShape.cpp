/*
 * Keeps a shape as lists of round pieces, polygon contours and nested shapes, and turns them into
 * pixel coverage in Rasterize. The factories reduce their arguments to Rounds through FromRound or
 * to a contour through AddContour, and the transforms copy the whole tree through MapPoints.
 * Rasterize fills the contours first, joins round pieces and nested unions by maximum, then
 * multiplies cuts and clips in, so a cut acts on all the pieces of its own level. A piece's
 * distance is signed, negative inside, and measured in pixels.
 */
#include "engine/render/VectorShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kPi = 3.14159265358979f;
// Bounds starts from plus and minus this value, so the first real point replaces both corners and
// a shape without points keeps an inverted box.
constexpr float kBig = std::numeric_limits<float>::max();
// Polygon rows are sampled this many times; across a row coverage is exact.
constexpr int kSubRows = 8;
// Round pieces are rasterised in square blocks of this many pixels.
constexpr int kBlock = 8;

float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Clockwise on screen (y down) by `degrees`.
Vector2 Turn(Vector2 v, float degrees) {
  // With y growing downwards, turning straight up (0, -1) by 90 gives (1, 0), which is right.
  const float r = Radians(degrees);
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A line whose ends coincide has no direction to project on; t stays 0 and the distance is that
  // to the single point, so such a line draws a dot.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// The edge is softened over one pixel: a pixel centre 0.5 inside gives 1, one on the edge 0.5, one
// 0.25 outside 0.25.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

Vector2 VectorShape::OnCircle(Vector2 centre, float radius, float degrees) {
  const float r = Radians(degrees);
  return centre + Vector2(std::sin(r), -std::cos(r)) * radius;
}

float VectorShape::Round::Distance(Vector2 p) const {
  switch (kind) {
    case Kind::Circle: return glm::length(p - a) - radius;
    case Kind::Ellipse: {
      // The scaled length k0 is divided by its own slope to estimate a distance. Radii (4, 2) and
      // the point (6, 0) give k0 = 1.5 and k1 = 0.375, so 1.5 * 0.5 / 0.375 = 2. That is exact on
      // an axis and approximate elsewhere.
      const Vector2 q = Unturn(p - a);
      const float k0 = glm::length(q / b);
      const float k1 = glm::length(q / (b * b));
      // At the centre k1 is zero and cannot divide; the depth there is the smaller radius.
      if (k1 <= 0.0f) return -std::min(b.x, b.y);
      return k0 * (k0 - 1.0f) / k1;
    }
    case Kind::Box: {
      // The box is shrunk by its corner radius and the radius is taken off the distance again,
      // which rounds the corners. Half size (4, 3), radius 1 and the point (6, 0) give q = (3, -2)
      // and 3 + 0 - 1 = 2.
      const Vector2 q = glm::abs(Unturn(p - a)) - (b - Vector2(radius));
      return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }
    case Kind::Segment: return SegmentDistance(p, a, b) - radius;
    case Kind::Ring: return std::abs(glm::length(p - a) - radius) - half;
    case Kind::Arc: {
      const Vector2 d = p - a;
      // The angle is counted clockwise from the arc's start and wrapped into 0..360, so arcs
      // across the top work: start 350, sweep 20 and a point at 5 give -345, then 15, which is
      // inside the sweep.
      float angle = std::atan2(d.x, -d.y) * 180.0f / kPi - degrees;
      angle = std::fmod(angle, 360.0f);
      if (angle < 0.0f) angle += 360.0f;
      if (angle <= sweep) return std::abs(glm::length(d) - radius) - half;
      // Beyond the sweep the nearer end point decides, which is what makes the round ends.
      const Vector2 e0 = OnCircle(a, radius, degrees);
      const Vector2 e1 = OnCircle(a, radius, degrees + sweep);
      return std::min(glm::length(p - e0), glm::length(p - e1)) - half;
    }
  }
  return kBig;
}

// A changed turn has to go through here, or Unturn and Bounds would keep working with the old sine
// and cosine.
void VectorShape::Round::SetTurn(float turn) {
  degrees = turn;
  cosTurn = std::cos(Radians(turn));
  sinTurn = std::sin(Radians(turn));
}

// Back from the piece's turn into its own axes.
Vector2 VectorShape::Round::Unturn(Vector2 v) const {
  return {v.x * cosTurn + v.y * sinTurn, v.y * cosTurn - v.x * sinTurn};
}

void VectorShape::Round::Bounds(Vector2& min, Vector2& max) const {
  Vector2 extent{0.0f};
  switch (kind) {
    case Kind::Circle: extent = Vector2(radius); break;
    // The larger radius serves both ways, so the box holds the ellipse at any turn without
    // trigonometry, at the price of some empty pixels.
    case Kind::Ellipse: extent = Vector2(std::max(b.x, b.y)); break;
    case Kind::Box: {
      const float c = std::abs(cosTurn);
      const float s = std::abs(sinTurn);
      // The half size of the upright box around the turned one: (4, 1) turned by 90 becomes (1,
      // 4).
      extent = {b.x * c + b.y * s, b.x * s + b.y * c};
      break;
    }
    case Kind::Segment:
      min = glm::min(a, b) - Vector2(radius);
      max = glm::max(a, b) + Vector2(radius);
      return;
    case Kind::Ring:
    // An arc takes the box of its full ring, whatever its sweep.
    case Kind::Arc: extent = Vector2(radius + half); break;
  }
  min = a - extent;
  max = a + extent;
}

VectorShape VectorShape::FromRound(Round r) {
  VectorShape s;
  // The factories fill in only the degrees; the cached sine and cosine must follow before the
  // piece is stored.
  r.SetTurn(r.degrees);
  const bool finite = std::isfinite(r.a.x) && std::isfinite(r.a.y) && std::isfinite(r.b.x) && std::isfinite(r.b.y) &&
                      std::isfinite(r.radius) && std::isfinite(r.half) && std::isfinite(r.degrees) &&
                      std::isfinite(r.sweep);
  // A piece with a NaN or infinite part draws nothing rather than poisoning the bounds.
  if (finite) s.rounds_.push_back(r);
  return s;
}

VectorShape VectorShape::Circle(Vector2 centre, float radius) {
  return FromRound({.kind = Kind::Circle, .a = centre, .radius = std::max(0.0f, radius)});
}

VectorShape VectorShape::Ellipse(Vector2 centre, Vector2 radii, float degrees) {
  // Radii are kept above zero because Distance divides by them and by their squares.
  return FromRound({.kind = Kind::Ellipse, .a = centre, .b = glm::max(radii, Vector2(1e-3f)), .degrees = degrees});
}

VectorShape VectorShape::RoundRect(Vector2 min, Vector2 max, float radius) {
  // The corners may come in either order, since the middle and the absolute size are the same both
  // ways.
  return Box((min + max) * 0.5f, glm::abs(max - min), radius, 0.0f);
}

VectorShape VectorShape::Box(Vector2 centre, Vector2 size, float radius, float degrees) {
  const Vector2 half = glm::abs(size) * 0.5f;
  // A corner radius beyond the smaller half size would turn the inner box of Distance inside out.
  // A 10 x 4 box asked for radius 5 gets 2 and has fully round ends.
  return FromRound({.kind = Kind::Box,
                    .a = centre,
                    .b = half,
                    .radius = std::clamp(radius, 0.0f, std::min(half.x, half.y)),
                    .degrees = degrees});
}

VectorShape VectorShape::Ring(Vector2 centre, float radius, float thickness) {
  return FromRound({.kind = Kind::Ring, .a = centre, .radius = radius, .half = std::max(0.0f, thickness * 0.5f)});
}

VectorShape VectorShape::Arc(Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees) {
  float sweep = toDegrees - fromDegrees;
  // A full turn has no ends, so it becomes a ring; this must be tested before fmod, which would
  // reduce 360 to 0.
  if (sweep >= 360.0f) return Ring(centre, radius, thickness);
  sweep = std::fmod(sweep, 360.0f);
  // An arc from 350 to 10 starts as -340 and becomes 20, the short way over the top.
  if (sweep < 0.0f) sweep += 360.0f;
  return FromRound({.kind = Kind::Arc,
                    .a = centre,
                    .radius = radius,
                    .half = std::max(0.0f, thickness * 0.5f),
                    .degrees = fromDegrees,
                    .sweep = sweep});
}

VectorShape VectorShape::Pie(Vector2 centre, float radius, float fromDegrees, float toDegrees) {
  float sweep = toDegrees - fromDegrees;
  // Tested before the sweep is turned into a step count, since converting NaN or infinity to int
  // is undefined.
  if (!std::isfinite(sweep)) return VectorShape();
  if (sweep >= 360.0f) return Circle(centre, radius);
  sweep = std::fmod(sweep, 360.0f);
  if (sweep < 0.0f) sweep += 360.0f;
  // Steps of at most 4 degrees keep the rim close to a true circle: at radius 100 the chords fall
  // about 0.06 pixel short. A 90 degree slice takes 23 steps.
  const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 4.0f)));
  std::vector<Vector2> points{centre};
  for (int i = 0; i <= steps; ++i) points.push_back(OnCircle(centre, radius, fromDegrees + sweep * i / steps));
  return Polygon(std::move(points));
}

VectorShape VectorShape::Line(Vector2 a, Vector2 b, float width) {
  return FromRound({.kind = Kind::Segment, .a = a, .b = b, .radius = std::max(0.0f, width * 0.5f)});
}

VectorShape VectorShape::Polyline(const std::vector<Vector2>& points, float width, bool closed) {
  VectorShape s;
  // A single point has no segment to draw and becomes a dot as wide as the line; an empty list
  // gives an empty shape.
  if (points.size() == 1) return Circle(points[0], width * 0.5f);
  for (size_t i = 0; i + 1 < points.size(); ++i) s.Add(Line(points[i], points[i + 1], width));
  // With two points the closing line would only repeat the first one.
  if (closed && points.size() > 2) s.Add(Line(points.back(), points.front(), width));
  return s;
}

VectorShape VectorShape::Polygon(std::vector<Vector2> points) {
  VectorShape s;
  s.AddContour(std::move(points));
  return s;
}

VectorShape VectorShape::RoundPolygon(const std::vector<Vector2>& points, float radius) {
  const size_t n = points.size();
  if (n < 3 || radius <= 0.0f) return Polygon(points);
  std::vector<Vector2> out;
  constexpr int kSteps = 6;
  for (size_t i = 0; i < n; ++i) {
    const Vector2 p = points[i];
    const Vector2 prev = points[(i + n - 1) % n];
    const Vector2 next = points[(i + 1) % n];
    const float lp = glm::length(prev - p);
    const float ln = glm::length(next - p);
    // A repeated point leaves a side without length to divide by, so the corner is kept as it is.
    if (lp <= 0.0f || ln <= 0.0f) {
      out.push_back(p);
      continue;
    }
    // A cut takes at most half of each side, so the curves of neighbouring corners can meet but
    // not cross. A square of side 10 asked for radius 8 gets 5.
    const float t = std::min({radius, lp * 0.5f, ln * 0.5f});
    const Vector2 a = p + (prev - p) / lp * t;
    const Vector2 b = p + (next - p) / ln * t;
    // A quadratic curve through the corner reads as a round.
    for (int k = 0; k <= kSteps; ++k) {
      const float u = static_cast<float>(k) / kSteps;
      out.push_back(a * (1 - u) * (1 - u) + p * 2.0f * u * (1 - u) + b * u * u);
    }
  }
  return Polygon(std::move(out));
}

VectorShape VectorShape::RegularPolygon(Vector2 centre, float radius, int sides, float degrees) {
  std::vector<Vector2> points;
  sides = std::max(3, sides);
  for (int i = 0; i < sides; ++i) points.push_back(OnCircle(centre, radius, degrees + 360.0f * i / sides));
  return Polygon(std::move(points));
}

VectorShape VectorShape::Star(Vector2 centre, float outer, float inner, int points, float degrees) {
  std::vector<Vector2> contour;
  points = std::max(2, points);
  for (int i = 0; i < points * 2; ++i) {
    // Outer and inner points alternate at half the spacing of the tips: a star of 5 has 10
    // corners, 36 degrees apart.
    contour.push_back(OnCircle(centre, i % 2 == 0 ? outer : inner, degrees + 180.0f * i / points));
  }
  return Polygon(std::move(contour));
}

VectorShape& VectorShape::Add(const VectorShape& other) {
  // Cuts and clips act on everything in their shape's lists, so merging the lists would let one
  // side's cut bite into the other side's pieces.
  if (other.hasSteps() || hasSteps()) {
    // Cuts belong to their own shape: keep the union exact by nesting.
    if (empty()) {
      *this = other;
      return *this;
    }
    VectorShape mine = *this;
    *this = VectorShape();
    // A union of shapes with cuts is drawn as the maximum of both.
    unions_.push_back(std::move(mine));
    unions_.push_back(other);
    return *this;
  }
  // Without cuts or clips on either side the lists can simply be joined, which avoids an extra
  // coverage buffer per nested shape.
  rounds_.insert(rounds_.end(), other.rounds_.begin(), other.rounds_.end());
  contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
  unions_.insert(unions_.end(), other.unions_.begin(), other.unions_.end());
  return *this;
}

VectorShape& VectorShape::AddContour(std::vector<Vector2> points) {
  const bool finite =
      std::all_of(points.begin(), points.end(), [](Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
  // Unlike Add, this does not nest, so a contour added after Subtract is still cut by it.
  if (points.size() >= 3 && finite) contours_.push_back(std::move(points));
  return *this;
}

VectorShape& VectorShape::Subtract(const VectorShape& other) {
  cuts_.push_back(other);
  return *this;
}

VectorShape& VectorShape::Intersect(const VectorShape& other) {
  clips_.push_back(other);
  return *this;
}

template <class F>
VectorShape VectorShape::MapPoints(F&& map, float scale, float turn, bool mirror) const {
  VectorShape s;
  for (Round r : rounds_) {
    r.a = map(r.a);
    if (r.kind == Kind::Segment) {
      // A line's second end is a position and moves with the map, while for a box or ellipse the
      // same field is a size and only scales.
      r.b = map(r.b);
    } else if (r.kind == Kind::Box || r.kind == Kind::Ellipse) {
      r.b *= scale;
    }
    r.radius *= scale;
    r.half *= scale;
    if (mirror) {
      // Mirroring swaps an arc's ends, so its old end becomes the new start: start 10 with sweep
      // 80 turns into start -90, still sweeping 80 clockwise to -10.
      r.degrees = r.kind == Kind::Arc ? -(r.degrees + r.sweep) : -r.degrees;
    }
    if (r.kind != Kind::Segment) r.degrees += turn;
    r.SetTurn(r.degrees);
    s.rounds_.push_back(r);
  }
  for (const auto& contour : contours_) {
    std::vector<Vector2> points;
    for (Vector2 p : contour) points.push_back(map(p));
    s.contours_.push_back(std::move(points));
  }
  // Nested shapes, cuts and clips go through the same map, so they stay in place relative to the
  // pieces they act on.
  for (const auto& u : unions_) s.unions_.push_back(u.MapPoints(map, scale, turn, mirror));
  for (const auto& c : cuts_) s.cuts_.push_back(c.MapPoints(map, scale, turn, mirror));
  for (const auto& c : clips_) s.clips_.push_back(c.MapPoints(map, scale, turn, mirror));
  return s;
}

VectorShape VectorShape::Scaled(float factor) const {
  return MapPoints([factor](Vector2 p) { return p * factor; }, factor, 0.0f, false);
}

VectorShape VectorShape::Rotated(float degrees, Vector2 pivot) const {
  return MapPoints([degrees, pivot](Vector2 p) { return pivot + Turn(p - pivot, degrees); }, 1.0f, degrees, false);
}

VectorShape VectorShape::Moved(Vector2 offset) const {
  return MapPoints([offset](Vector2 p) { return p + offset; }, 1.0f, 0.0f, false);
}

VectorShape VectorShape::MirroredX(float axis) const {
  return MapPoints([axis](Vector2 p) { return Vector2(2.0f * axis - p.x, p.y); }, 1.0f, 0.0f, true);
}

// Cuts and clips are left out of the test because they can only take coverage away.
bool VectorShape::empty() const { return rounds_.empty() && contours_.empty() && unions_.empty(); }

void VectorShape::Bounds(float grow, Vector2& min, Vector2& max) const {
  min = Vector2(kBig);
  max = Vector2(-kBig);
  for (const Round& r : rounds_) {
    Vector2 lo, hi;
    r.Bounds(lo, hi);
    min = glm::min(min, lo);
    max = glm::max(max, hi);
  }
  for (const auto& contour : contours_) {
    for (Vector2 p : contour) {
      min = glm::min(min, p);
      max = glm::max(max, p);
    }
  }
  for (const auto& u : unions_) {
    Vector2 lo, hi;
    u.Bounds(0.0f, lo, hi);
    min = glm::min(min, lo);
    max = glm::max(max, hi);
  }
  // Clips narrow the box to the part they share. Cuts are ignored, so the box may be larger than
  // what remains.
  for (const auto& clip : clips_) {
    Vector2 lo, hi;
    clip.Bounds(0.0f, lo, hi);
    min = glm::max(min, lo);
    max = glm::min(max, hi);
  }
  // An empty shape, or one missed by its clip, keeps an inverted box; growing it could make it
  // look like a real one.
  if (min.x > max.x || min.y > max.y) return;
  // A negative grow leaves the box as it is, which still holds the shrunken shape.
  min -= Vector2(std::max(0.0f, grow));
  max += Vector2(std::max(0.0f, grow));
}

void VectorShape::RasterizeContours(int x0, int y0, int x1, int y1, std::vector<float>& out) const {
  struct Edge {
    Vector2 top, bottom;
    int dir;
  };
  std::vector<Edge> edges;
  for (const auto& contour : contours_) {
    for (size_t i = 0; i < contour.size(); ++i) {
      const Vector2 a = contour[i];
      const Vector2 b = contour[(i + 1) % contour.size()];
      // A level edge is not crossed by any sample row and would divide by zero below.
      if (a.y == b.y) continue;
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  }
  const int w = x1 - x0;
  std::vector<std::pair<float, int>> crossings;
  for (int y = y0; y < y1; ++y) {
    float* row = &out[static_cast<size_t>(y - y0) * w];
    for (int sub = 0; sub < kSubRows; ++sub) {
      const float ys = y + (sub + 0.5f) / kSubRows;
      crossings.clear();
      for (const Edge& e : edges) {
        // The top end counts and the bottom end does not, so a corner shared by two edges running
        // on downwards is crossed once, not twice.
        if (ys < e.top.y || ys >= e.bottom.y) continue;
        const float t = (ys - e.top.y) / (e.bottom.y - e.top.y);
        crossings.push_back({e.top.x + (e.bottom.x - e.top.x) * t, e.dir});
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      float start = 0.0f;
      for (const auto& [x, dir] : crossings) {
        const int before = winding;
        winding += dir;
        // A span opens when the winding leaves zero and closes when it returns, so overlapping
        // contours wound the same way are not counted twice.
        if (before == 0 && winding != 0) {
          start = x;
        } else if (before != 0 && winding == 0) {
          const float xa = std::max(start, static_cast<float>(x0));
          const float xb = std::min(x, static_cast<float>(x1));
          if (xb <= xa) continue;
          const int first = static_cast<int>(std::floor(xa));
          // A span from 2.25 to 4.5 has first 2 and last 4 and adds 0.75, 1 and 0.5 of a sub-row.
          // One ending exactly at 4 stops at pixel 3, since it covers none of pixel 4.
          const int last = std::min(x1 - 1, static_cast<int>(std::ceil(xb)) - 1);
          constexpr float kRow = 1.0f / kSubRows;
          if (first == last) {
            row[first - x0] += (xb - xa) * kRow;
            continue;
          }
          // Only the two end pixels are partly covered.
          row[first - x0] += (first + 1.0f - xa) * kRow;
          for (int px = first + 1; px < last; ++px) row[px - x0] += kRow;
          row[last - x0] += (xb - static_cast<float>(last)) * kRow;
        }
      }
    }
  }
  // Rounding in the summed sub-rows may carry a full pixel slightly above 1.
  for (float& v : out) v = std::min(v, 1.0f);
}

void VectorShape::Rasterize(int x0, int y0, int x1, int y1, float grow, std::vector<float>& out) const {
  const int w = std::max(0, x1 - x0);
  const int h = std::max(0, y1 - y0);
  out.assign(static_cast<size_t>(w) * h, 0.0f);
  if (w == 0 || h == 0) return;

  auto addRound = [&](const Round& r, float extra, std::vector<float>& into, bool erase) {
    Vector2 lo, hi;
    r.Bounds(lo, hi);
    // The extra pixel makes room for the soft edge, which reaches half a pixel past the outline.
    const float g = std::max(0.0f, extra) + 1.0f;
    // Clamped as floats: a huge piece must not overflow the int it becomes.
    auto edge = [](float v, int from, int to) {
      return static_cast<int>(std::clamp(v, static_cast<float>(from), static_cast<float>(to)));
    };
    const int bx0 = edge(std::floor(lo.x - g), x0, x1);
    const int by0 = edge(std::floor(lo.y - g), y0, y1);
    const int bx1 = edge(std::ceil(hi.x + g), x0, x1);
    const int by1 = edge(std::ceil(hi.y + g), y0, y1);
    // Distances change no faster than the distance walked, so one look at
    // the middle of a block settles it when it lies wholly in or out. The
    // ellipse's distance is only an estimate and is asked pixel by pixel.
    const bool exact = r.kind != Kind::Ellipse;
    for (int ty = by0; ty < by1; ty += kBlock) {
      const int ty1 = std::min(by1, ty + kBlock);
      for (int tx = bx0; tx < bx1; tx += kBlock) {
        const int tx1 = std::min(bx1, tx + kBlock);
        if (exact) {
          // Half the diagonal between the block's outermost pixel centres: about 4.95 for a full 8
          // x 8 block. With the half pixel of soft edge and a little slack, a middle 5.46 or more
          // outside settles it as empty, and as far inside as full.
          const float reach = 0.5f * std::hypot(static_cast<float>(tx1 - tx - 1), static_cast<float>(ty1 - ty - 1));
          const float d = r.Distance({(tx + tx1) * 0.5f, (ty + ty1) * 0.5f}) - extra;
          if (d >= reach + 0.51f) continue;  // no pixel touched
          if (d <= -reach - 0.51f) {         // every pixel covered
            for (int y = ty; y < ty1; ++y) {
              float* row = &into[static_cast<size_t>(y - y0) * w];
              std::fill(row + (tx - x0), row + (tx1 - x0), erase ? 0.0f : 1.0f);
            }
            continue;
          }
        }
        for (int y = ty; y < ty1; ++y) {
          float* row = &into[static_cast<size_t>(y - y0) * w];
          for (int x = tx; x < tx1; ++x) {
            const float c = Coverage(r.Distance({x + 0.5f, y + 0.5f}) - extra);
            if (erase) {
              row[x - x0] *= 1.0f - c;
            } else {
              // The maximum keeps overlapping pieces from adding up: 0.6 and 0.7 give 0.7, so the
              // joints of a polyline do not show.
              row[x - x0] = std::max(row[x - x0], c);
            }
          }
        }
      }
    }
  };

  if (!contours_.empty()) {
    // Contours must come first: they add into a zeroed buffer, and the erasing lines of a negative
    // grow would otherwise eat into round pieces too.
    RasterizeContours(x0, y0, x1, y1, out);
    if (grow != 0.0f) {
      // Growing (or shrinking) a polygon is the same as adding (or taking
      // away) a round line of that radius along every edge.
      for (const auto& contour : contours_) {
        for (size_t i = 0; i < contour.size(); ++i) {
          Round edge;
          edge.kind = Kind::Segment;
          edge.a = contour[i];
          edge.b = contour[(i + 1) % contour.size()];
          edge.radius = std::abs(grow);
          addRound(edge, 0.0f, out, grow < 0.0f);
        }
      }
    }
  }
  for (const Round& r : rounds_) addRound(r, grow, out, false);

  std::vector<float> other;
  for (const auto& u : unions_) {
    // The buffer is reused, since each Rasterize call sizes and clears it itself.
    u.Rasterize(x0, y0, x1, y1, grow, other);
    for (size_t i = 0; i < out.size(); ++i) out[i] = std::max(out[i], other[i]);
  }
  for (const auto& cut : cuts_) {
    // A hole shrinks as the shape around it grows: with grow 2, a cut circle of radius 10 takes
    // out only radius 8, so the outline also runs inside the hole.
    cut.Rasterize(x0, y0, x1, y1, -grow, other);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= 1.0f - other[i];
  }
  for (const auto& clip : clips_) {
    clip.Rasterize(x0, y0, x1, y1, grow, other);
    // Multiplying keeps soft edges soft: half coverage under a half-covering clip leaves a
    // quarter.
    for (size_t i = 0; i < out.size(); ++i) out[i] *= other[i];
  }
}
