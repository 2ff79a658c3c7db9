#pragma once

#include <vector>

#include "engine/core/MathTypes.h"

// A filled outline for the Painter, in drawing coordinates: x right, y down,
// the origin at the top-left corner (the way art is sketched). Angles are in
// degrees from straight up, turning clockwise, so 90 points right.
//
// A shape is a union of round pieces (circles, ellipses, rounded boxes,
// rings, arcs, thick lines; their edges come from exact distances) and
// polygon contours filled together by non-zero winding, so a contour wound
// the other way cuts a hole and a self-crossing star keeps its middle.
// Other shapes can be cut out of it or clip it.
class VectorShape {
 public:
  VectorShape() = default;

  static VectorShape Circle(Vector2 centre, float radius);
  static VectorShape Ellipse(Vector2 centre, Vector2 radii, float degrees = 0.0f);
  static VectorShape RoundRect(Vector2 min, Vector2 max, float radius);
  static VectorShape Box(Vector2 centre, Vector2 size, float radius, float degrees);
  // A band `thickness` wide centred on the circle of `radius`.
  static VectorShape Ring(Vector2 centre, float radius, float thickness);
  // Part of a ring from `fromDegrees` clockwise to `toDegrees`, with round ends.
  static VectorShape Arc(Vector2 centre, float radius, float thickness, float fromDegrees, float toDegrees);
  // A pie slice from `fromDegrees` clockwise to `toDegrees`.
  static VectorShape Pie(Vector2 centre, float radius, float fromDegrees, float toDegrees);
  // A thick line with round caps.
  static VectorShape Line(Vector2 a, Vector2 b, float width);
  // Thick lines through the points, round caps and joins.
  static VectorShape Polyline(const std::vector<Vector2>& points, float width, bool closed = false);
  static VectorShape Polygon(std::vector<Vector2> points);
  // A polygon with rounded corners: each corner cut by an arc of `radius`.
  static VectorShape RoundPolygon(const std::vector<Vector2>& points, float radius);
  static VectorShape RegularPolygon(Vector2 centre, float radius, int sides, float degrees = 0.0f);
  // One point straight up unless turned.
  static VectorShape Star(Vector2 centre, float outer, float inner, int points, float degrees = 0.0f);
  // A point on a circle: 0 degrees up, clockwise.
  static Vector2 OnCircle(Vector2 centre, float radius, float degrees);

  // Union.
  VectorShape& Add(const VectorShape& other);
  // A contour filled together with the shape's other contours.
  VectorShape& AddContour(std::vector<Vector2> points);  // fewer than 3 or non-finite points: ignored
  // Leaves out what `other` covers.
  VectorShape& Subtract(const VectorShape& other);
  // Keeps only what `other` covers too.
  VectorShape& Intersect(const VectorShape& other);

  // Uniform scale about the origin, then a turn about `pivot`, then a move.
  VectorShape Scaled(float factor) const;
  VectorShape Rotated(float degrees, Vector2 pivot) const;
  VectorShape Moved(Vector2 offset) const;
  // Mirrored across the vertical line x = axis.
  VectorShape MirroredX(float axis) const;

  bool empty() const;
  // The box holding the shape grown by `grow`: min and max corners.
  void Bounds(float grow, Vector2& min, Vector2& max) const;

  // Coverage (0..1) of every pixel of a `width` x `height` grid (row 0 at the
  // top, pixel centres at +0.5) in the box [x0, x1) x [y0, y1), written to
  // `out` (that box's size, row by row). The shape is grown outwards by `grow`
  // pixels first (negative shrinks), which is how outlines are drawn.
  void Rasterize(int x0, int y0, int x1, int y1, float grow, std::vector<float>& out) const;

 private:
  enum class Kind { Circle, Ellipse, Box, Segment, Ring, Arc };
  // Round pieces: exact distance to their edge.
  struct Round {
    Kind kind = Kind::Circle;
    Vector2 a{0.0f};       // centre, or a line's first end
    Vector2 b{0.0f};       // a line's second end; the box's half size; the ellipse's radii
    float radius = 0.0f;   // circle, ring, arc radius; line half width; box corner radius
    float half = 0.0f;     // ring and arc half thickness
    float degrees = 0.0f;  // box and ellipse turn; arc start
    float sweep = 0.0f;    // arc sweep
    float cosTurn = 1.0f;  // of `degrees`, worked out once rather than per pixel
    float sinTurn = 0.0f;
    void SetTurn(float turn);
    Vector2 Unturn(Vector2 v) const;
    float Distance(Vector2 p) const;
    void Bounds(Vector2& min, Vector2& max) const;
  };

  static VectorShape FromRound(Round r);
  template <class F>
  VectorShape MapPoints(F&& map, float scale, float turn, bool mirror) const;
  bool hasSteps() const { return !cuts_.empty() || !clips_.empty(); }
  void RasterizeContours(int x0, int y0, int x1, int y1, std::vector<float>& out) const;

  std::vector<Round> rounds_;
  std::vector<std::vector<Vector2>> contours_;
  std::vector<VectorShape> unions_;  // shapes with cuts of their own
  std::vector<VectorShape> cuts_;    // left out
  std::vector<VectorShape> clips_;   // kept only inside
};
