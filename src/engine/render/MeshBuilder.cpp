/*
 * Turns shape sizes into triangles placed by the current matrix. The Add methods work out corners,
 * normals and texture coordinates in the shape's own space and pass them to Face, directly or by
 * way of ConvexFace or LatheImpl. Face alone applies the matrix, colour and sub-mesh and appends
 * to the mesh, so changing that state affects only shapes added afterwards. Shapes whose winding
 * is awkward to predict measure it with PolygonNormal and flip the corners if it disagrees with
 * the wanted direction. Build hands out a copy of what has gathered so far.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Lengths at or below this count as zero, mostly to keep them out of divisions.
constexpr float kTiny = 1e-6f;

// Normal of a polygon (Newell's method): robust when corners repeat, as at a
// cone's tip or a lathe's axis.
Vector3 PolygonNormal(const Vector3* p, int n) {
  // The summed vector points towards a viewer who sees the corners run counter-clockwise: (0,0,0),
  // (1,0,0), (0,1,0) gives +z. A polygon with practically no area has no direction of its own and
  // gets +y, so callers always receive a unit vector for finite corners.
  Vector3 sum(0.0f);
  for (int i = 0; i < n; ++i) {
    const Vector3& a = p[i];
    const Vector3& b = p[(i + 1) % n];
    sum.x += (a.y - b.y) * (a.z + b.z);
    sum.y += (a.z - b.z) * (a.x + b.x);
    sum.z += (a.x - b.x) * (a.y + b.y);
  }
  float len = glm::length(sum);
  return len > 1e-12f ? sum / len : Vector3(0, 1, 0);
}

// Twice the triangle's area; Face's threshold is compared with this doubled value.
float TriangleArea2(const Vector3& a, const Vector3& b, const Vector3& c) {
  return glm::length(glm::cross(b - a, c - a));
}

// Signed area of an outline read as (x, z) seen from +y: positive when the
// corners run counter-clockwise on screen (x right, -z up).
float SignedAreaFromAbove(const std::vector<Vector2>& o) {
  // Shoelace sum with z negated. The corners (0,0), (1,0), (1,-1), (0,-1) add 0, 1, 1 and 0, which
  // halves to +1; the same corners read backwards give -1.
  float a = 0.0f;
  for (size_t i = 0; i < o.size(); ++i) {
    const Vector2& p = o[i];
    const Vector2& q = o[(i + 1) % o.size()];
    a += p.x * (-q.y) - q.x * (-p.y);
  }
  return a * 0.5f;
}

// Ear clipping of a simple outline whose corners run counter-clockwise in the
// plane (x, -y); returns index triples.
std::vector<int> Triangulate(const std::vector<Vector2>& o) {
  // Each pass cuts off one corner whose triangle holds no other corner, then starts again on the
  // shorter list. A convex four-corner outline gives (3,0,1) first, and the remaining corners 1,
  // 2, 3 come out of the closing fan. A clockwise outline would make its convex corners look
  // reflex, so the caller has to fix the winding first.
  std::vector<int> out;
  const int n = static_cast<int>(o.size());
  if (n < 3) return out;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = i;
  auto p = [&](int i) { return Vector2(o[i].x, -o[i].y); };
  auto cross = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  int guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    const int m = static_cast<int>(idx.size());
    for (int k = 0; k < m; ++k) {
      int i0 = idx[(k + m - 1) % m], i1 = idx[k], i2 = idx[(k + 1) % m];
      Vector2 a = p(i0), b = p(i1), c = p(i2);
      if (cross(a, b, c) <= 1e-9f) continue;  // reflex or flat corner
      bool inside = false;
      for (int j : idx) {
        if (j == i0 || j == i1 || j == i2) continue;
        Vector2 q = p(j);
        // The edges count as inside, so a corner lying exactly on the candidate triangle's border
        // also blocks the cut.
        if (cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      out.insert(out.end(), {i0, i1, i2});
      idx.erase(idx.begin() + k);
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: fall back to a fan of what is left
  }
  for (size_t k = 1; k + 1 < idx.size(); ++k) out.insert(out.end(), {idx[0], idx[k], idx[k + 1]});
  return out;
}

}  // namespace

MeshBuilder::MeshBuilder() {
  // The bottom entry is the identity matrix and Pop never removes it, so stack_.back() is valid at
  // any time.
  stack_.push_back({});
  mesh_.subMeshes.resize(1);
}

void MeshBuilder::SetSubMesh(int index) {
  // Negative indices go to slot 0. Growing the list here keeps subMesh_ a valid index for Face;
  // jumping straight to 3 on a new builder makes four lists, with those skipped left empty.
  subMesh_ = std::max(0, index);
  if (static_cast<int>(mesh_.subMeshes.size()) <= subMesh_) mesh_.subMeshes.resize(subMesh_ + 1);
}

void MeshBuilder::SetColor(const Color& c) { color_ = Mesh::PackColor(c); }
void MeshBuilder::Push() { stack_.push_back(stack_.back()); }
void MeshBuilder::Pop() {
  if (stack_.size() > 1) stack_.pop_back();
}
// Translate, Rotate and Scale multiply on the right, so the call made last acts on the shape
// first. Translate followed by Rotate turns the shape about its own origin and then moves it.
void MeshBuilder::Translate(const Vector3& t) { stack_.back().matrix = glm::translate(stack_.back().matrix, t); }
void MeshBuilder::Rotate(const Vector3& eulerDegrees) {
  stack_.back().matrix = stack_.back().matrix * glm::mat4_cast(Quat::Euler(eulerDegrees));
}
void MeshBuilder::Scale(const Vector3& s) { stack_.back().matrix = glm::scale(stack_.back().matrix, s); }
void MeshBuilder::SetMatrix(const Matrix4x4& m) { stack_.back().matrix = m; }
const Matrix4x4& MeshBuilder::matrix() const { return stack_.back().matrix; }

// One face: corners in the shape's own space, counter-clockwise seen from
// outside, triangles as index triples (a fan when empty). Normals are the
// face's own unless the builder is smooth and the shape gave some.
void MeshBuilder::Face(const Vector3* pos, const Vector3* normals, const Vector2* uvs, int n, const int* tris,
                       int triCount) {
  if (n < 3) return;
  const Matrix4x4& m = stack_.back().matrix;
  // A negative determinant means the placement mirrors the shape, which turns counter-clockwise
  // corners clockwise. The face normal and the index order are both flipped back below; doing only
  // one would leave lighting and winding in disagreement.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: with
  // scale (2,1,1) the normal (1,1,0) becomes (0.5,1,0) before it is normalised.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));

  // Drop triangles with no area (collapsed corners) before adding anything.
  std::vector<int> fan;
  if (!tris) {
    for (int k = 1; k + 1 < n; ++k) fan.insert(fan.end(), {0, k, k + 1});
    tris = fan.data();
    triCount = static_cast<int>(fan.size()) / 3;
  }
  // Sizes or placements that are not numbers (NaN, infinite) drop the face
  // rather than poisoning the mesh's bounds and the renderer's buffers.
  std::vector<Vector3> world(n);
  for (int i = 0; i < n; ++i) {
    world[i] = Vector3(m * Vector4(pos[i], 1.0f));
    if (!std::isfinite(world[i].x) || !std::isfinite(world[i].y) || !std::isfinite(world[i].z)) return;
  }
  // Areas are judged where the face lands, so a placement that flattens it
  // (a zero scale) drops it too.
  std::vector<int> keep;
  keep.reserve(static_cast<size_t>(triCount) * 3);
  float scale = 0.0f;
  for (int i = 0; i < n; ++i) scale = std::max(scale, glm::length(world[i] - world[0]));
  // The limit grows with the square of the face's reach from its first corner, so tiny models are
  // not thrown away: a reach of 2 gives 4e-7, a reach of 0.01 gives 1e-11.
  const float minArea = scale * scale * 1e-7f;
  for (int t = 0; t < triCount; ++t) {
    int a = tris[t * 3], b = tris[t * 3 + 1], c = tris[t * 3 + 2];
    // Written as a negated "greater than" so that an area that is NaN is dropped as well.
    if (!(TriangleArea2(world[a], world[b], world[c]) > minArea)) continue;
    keep.insert(keep.end(), {a, b, c});
  }
  // Leaving before the vertices are appended means a dropped face adds nothing to the mesh.
  if (keep.empty()) return;

  Vector3 faceNormal = PolygonNormal(world.data(), n);
  if (mirrored) faceNormal = -faceNormal;

  // Triangle indices count from the face's first corner, so they are shifted by the number of
  // vertices already stored. All n corners are appended, even those used only by dropped
  // triangles, to keep that shift the same for each index.
  const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  for (int i = 0; i < n; ++i) {
    Mesh::Vertex v;
    v.position = world[i];
    if (smooth && normals) {
      Vector3 nn = normalMatrix * normals[i];
      float len = glm::length(nn);
      v.normal = len > kTiny ? nn / len : faceNormal;
    } else {
      v.normal = faceNormal;
    }
    v.uv = uvs ? uvs[i] : Vector2(0.0f);
    v.color = color_;
    mesh_.vertices.push_back(v);
  }
  std::vector<uint32_t>& list = mesh_.subMeshes[subMesh_];
  for (size_t k = 0; k < keep.size(); k += 3) {
    uint32_t a = base + keep[k], b = base + keep[k + 1], c = base + keep[k + 2];
    if (mirrored) std::swap(b, c);
    list.insert(list.end(), {a, b, c});
  }
}

void MeshBuilder::ConvexFace(std::vector<Vector3> pts, const Vector3& outward) {
  // Order the corners round their centre, counter-clockwise seen along -outward.
  Vector3 centre(0.0f);
  // The corners may come in any order but must form a convex outline, because Face fans them from
  // the first one. The list must not be empty and outward must not be zero; outward need not have
  // unit length.
  for (const Vector3& p : pts) centre += p;
  centre /= static_cast<float>(pts.size());
  Vector3 axis = glm::normalize(outward);
  // The helper axis has to differ clearly from the face's own axis, or the cross product would
  // shrink to nothing; x takes over from y when the face looks nearly straight up or down. Since u
  // cross v equals axis, rising angles run counter-clockwise for a viewer outside.
  Vector3 u = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(Vector3(0, 1, 0), axis))
                                      : glm::normalize(glm::cross(Vector3(1, 0, 0), axis));
  Vector3 v = glm::cross(axis, u);
  std::sort(pts.begin(), pts.end(), [&](const Vector3& a, const Vector3& b) {
    Vector3 da = a - centre, db = b - centre;
    return std::atan2(glm::dot(da, v), glm::dot(da, u)) < std::atan2(glm::dot(db, v), glm::dot(db, u));
  });
  std::vector<Vector2> uv(pts.size());
  float extent = 0.0f;
  // The farthest corner lands 0.5 from the texture's centre, so the whole face stays within 0..1
  // without being stretched.
  for (const Vector3& p : pts) extent = std::max(extent, glm::length(p - centre));
  if (extent < kTiny) extent = 1.0f;
  for (size_t i = 0; i < pts.size(); ++i) {
    Vector3 d = pts[i] - centre;
    uv[i] = Vector2(0.5f + 0.5f * glm::dot(d, u) / extent, 0.5f + 0.5f * glm::dot(d, v) / extent);
  }
  std::vector<Vector3> normals(pts.size(), axis);
  Face(pts.data(), normals.data(), uv.data(), static_cast<int>(pts.size()), nullptr, 0);
}

void MeshBuilder::AddBox(const Vector3& size) {
  const Vector3 h = size * 0.5f;
  // For each axis and side: the outward normal and two in-face directions
  // whose cross product is that normal.
  static const Vector3 kNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static const Vector3 kU[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int f = 0; f < 6; ++f) {
    // As v is n cross u, the corner order below is counter-clockwise from outside. For face 0 of a
    // box sized (2,4,6), u is -z and v is +y, so the first corner is (1,-2,3).
    const Vector3 n = kNormals[f], u = kU[f], v = glm::cross(n, u);
    Vector3 c = n * h;
    Vector3 du = u * h, dv = v * h;
    Vector3 p[4] = {c - du - dv, c + du - dv, c + du + dv, c - du + dv};
    Vector3 nn[4] = {n, n, n, n};
    Face(p, nn, uv, 4, nullptr, 0);
  }
}

void MeshBuilder::AddBeveledBox(const Vector3& size, float bevel) {
  const Vector3 h = size * 0.5f;
  // Stopping just short of the smallest half size keeps a sliver of each main face; at the full
  // half size those faces would shrink to lines or points.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
  if (b <= kTiny) {
    AddBox(size);
    return;
  }
  const Vector3 in = h - Vector3(b);
  // Each corner of the box is cut into three points, one pulled onto each face.
  auto corner = [&](int sx, int sy, int sz, int axis) {
    Vector3 s(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
    // For a box of size 2 with bevel 0.25, h is 1 and in is 0.75, so corner (1,1,1) pulled onto
    // the x face is (1, 0.75, 0.75). Main faces, strips and corner triangles all take their points
    // from here, which is why their borders meet exactly.
    Vector3 p = s * in;
    p[axis] = s[axis] * h[axis];
    return p;
  };
  const int signs[2] = {-1, 1};
  // Main faces.
  for (int axis = 0; axis < 3; ++axis) {
    for (int s : signs) {
      std::vector<Vector3> pts;
      for (int a : signs)
        for (int c : signs) {
          int sv[3];
          sv[axis] = s;
          sv[(axis + 1) % 3] = a;
          sv[(axis + 2) % 3] = c;
          pts.push_back(corner(sv[0], sv[1], sv[2], axis));
        }
      Vector3 n(0.0f);
      n[axis] = static_cast<float>(s);
      ConvexFace(pts, n);
    }
  }
  // Edge strips: along each axis, between the two faces that meet there.
  for (int along = 0; along < 3; ++along) {
    const int a1 = (along + 1) % 3, a2 = (along + 2) % 3;
    for (int s1 : signs)
      for (int s2 : signs) {
        std::vector<Vector3> pts;
        for (int e : signs)
          for (int onAxis : {a1, a2}) {
            int sv[3];
            sv[along] = e;
            sv[a1] = s1;
            sv[a2] = s2;
            pts.push_back(corner(sv[0], sv[1], sv[2], onAxis));
          }
        Vector3 n(0.0f);
        n[a1] = static_cast<float>(s1);
        n[a2] = static_cast<float>(s2);
        ConvexFace(pts, n);
      }
  }
  // Corner triangles.
  for (int sx : signs)
    for (int sy : signs)
      for (int sz : signs) {
        ConvexFace({corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2)},
                   Vector3(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)));
      }
}

void MeshBuilder::AddCylinder(float radius, float height, int segments) { AddCone(radius, radius, height, segments); }

void MeshBuilder::AddCone(float radiusBottom, float radiusTop, float height, int segments) {
  segments = std::max(3, segments);
  // A radius of zero makes a tip: that end gets no cap, and the triangles that collapse there are
  // dropped by Face.
  AddLathe({{radiusBottom, 0.0f}, {radiusTop, height}}, segments);
}

void MeshBuilder::AddSphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<Vector2> profile;
  for (int r = 0; r <= rings; ++r) {
    // The angle climbs from -90 to +90 degrees, so the profile runs from bottom pole to top pole;
    // with two rings it has points at -90, 0 and 90.
    float a = -kPi * 0.5f + kPi * static_cast<float>(r) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  // The cosine of a rounded quarter turn is not exactly zero, so both poles are put on the axis by
  // hand and each end ring closes to a single point.
  profile.front().x = 0.0f;
  profile.back().x = 0.0f;
  // A sphere's smooth normals point from its centre, not along the profile.
  LatheImpl(profile, segments, true);
}

void MeshBuilder::AddTorus(float radius, float tube, int segments, int sides) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  auto point = [&](int i, int j, Vector3* normal) {
    // i goes round the main ring and j round the tube, with j = 0 on the outermost line. With
    // radius 2 and tube 0.5 the distance from the axis is 2.5 there and 1.5 half a tube turn
    // later.
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float b = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(sides);
    Vector3 dir(std::sin(a), 0.0f, std::cos(a));
    Vector3 n = dir * std::cos(b) + Vector3(0, std::sin(b), 0);
    if (normal) *normal = n;
    return dir * radius + n * tube;
  };
  for (int i = 0; i < segments; ++i) {
    for (int j = 0; j < sides; ++j) {
      Vector3 n[4];
      Vector3 p[4] = {point(i, j, &n[0]), point(i, j + 1, &n[1]), point(i + 1, j + 1, &n[2]), point(i + 1, j, &n[3])};
      Vector2 uv[4] = {{float(i) / segments, float(j) / sides},
                       {float(i) / segments, float(j + 1) / sides},
                       {float(i + 1) / segments, float(j + 1) / sides},
                       {float(i + 1) / segments, float(j) / sides}};
      // Orientation follows the outward normal of the tube.
      Vector3 outward = n[0] + n[1] + n[2] + n[3];
      if (glm::dot(PolygonNormal(p, 4), outward) < 0.0f) {
        // Swapping corners 1 and 3 reverses the walk while corner 0 stays put; normals and texture
        // coordinates have to move with their corners.
        std::swap(p[1], p[3]);
        std::swap(n[1], n[3]);
        std::swap(uv[1], uv[3]);
      }
      Face(p, n, uv, 4, nullptr, 0);
    }
  }
}

void MeshBuilder::AddDisc(float radius, int segments) {
  segments = std::max(3, segments);
  std::vector<Vector3> p(segments), n(segments, Vector3(0, 1, 0));
  std::vector<Vector2> uv(segments);
  // Corners run so the face looks up: the turn from +z towards +x, read
  // from above, is clockwise, so walk the other way.
  for (int i = 0; i < segments; ++i) {
    float a = -2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    p[i] = Vector3(std::sin(a) * radius, 0.0f, std::cos(a) * radius);
    uv[i] = Vector2(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a));
  }
  // The measured normal decides the final order. Four segments of radius 1 start as (0,0,1),
  // (-1,0,0), (0,0,-1), (1,0,0), whose normal looks down, so they are reversed. The normals are
  // all the same and need no reversing.
  if (PolygonNormal(p.data(), segments).y < 0.0f) {
    std::reverse(p.begin(), p.end());
    std::reverse(uv.begin(), uv.end());
  }
  Face(p.data(), n.data(), uv.data(), segments, nullptr, 0);
}

void MeshBuilder::AddRing(float innerRadius, float outerRadius, int segments) {
  segments = std::max(3, segments);
  for (int i = 0; i < segments; ++i) {
    float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    Vector3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    Vector3 p[4] = {d0 * innerRadius, d0 * outerRadius, d1 * outerRadius, d1 * innerRadius};
    Vector2 uv[4] = {
        {float(i) / segments, 0}, {float(i) / segments, 1}, {float(i + 1) / segments, 1}, {float(i + 1) / segments, 0}};
    // The winding depends on which radius is larger, so it is checked rather than assumed. An
    // inner radius of 0 makes two corners coincide, and Face then keeps one triangle of the two.
    if (PolygonNormal(p, 4).y < 0.0f) {
      std::swap(p[1], p[3]);
      std::swap(uv[1], uv[3]);
    }
    Vector3 n[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    Face(p, n, uv, 4, nullptr, 0);
  }
}

void MeshBuilder::AddPrism(const std::vector<Vector2>& outlineIn, float height) {
  if (outlineIn.size() < 3) return;
  std::vector<Vector2> o = outlineIn;
  // Accept either winding: make it counter-clockwise seen from above.
  if (SignedAreaFromAbove(o) < 0.0f) std::reverse(o.begin(), o.end());
  const int n = static_cast<int>(o.size());
  std::vector<int> tris = Triangulate(o);
  const int triCount = static_cast<int>(tris.size()) / 3;

  Vector2 lo = o[0], hi = o[0];
  for (const Vector2& v : o) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // The lower bound avoids dividing by zero when the outline has no extent along one axis.
  Vector2 span = glm::max(hi - lo, Vector2(kTiny));

  std::vector<Vector3> top(n), bottom(n);
  std::vector<Vector2> uvTop(n), uvBottom(n);
  for (int i = 0; i < n; ++i) {
    top[i] = Vector3(o[i].x, height, o[i].y);
    uvTop[i] = (o[i] - lo) / span;
  }
  std::vector<Vector3> up(n, Vector3(0, 1, 0)), down(n, Vector3(0, -1, 0));
  Face(top.data(), up.data(), uvTop.data(), n, tris.data(), triCount);
  // The bottom is the same outline read backwards.
  for (int i = 0; i < n; ++i) {
    bottom[i] = Vector3(o[n - 1 - i].x, 0.0f, o[n - 1 - i].y);
    uvBottom[i] = uvTop[n - 1 - i];
  }
  // Same triangles on the reversed corners, wound the other way.
  std::vector<int> rev(tris.size());
  for (size_t k = 0; k < tris.size(); k += 3) {
    // Corner i of the outline sits at n - 1 - i in the bottom list, and trading the last two
    // indices turns the triangle over. With four corners, (3,0,1) becomes (0,2,3).
    rev[k] = n - 1 - tris[k];
    rev[k + 1] = n - 1 - tris[k + 2];
    rev[k + 2] = n - 1 - tris[k + 1];
  }
  Face(bottom.data(), down.data(), uvBottom.data(), n, rev.data(), triCount);

  float perimeter = 0.0f;
  for (int i = 0; i < n; ++i) perimeter += glm::length(o[(i + 1) % n] - o[i]);
  float run = 0.0f;
  for (int i = 0; i < n; ++i) {
    const Vector2 a = o[i], b = o[(i + 1) % n];
    float len = glm::length(b - a);
    // u follows the distance walked, so the texture is not stretched on long walls: on a 3 by 1
    // outline the perimeter is 8 and a first edge of length 3 covers 0 to 0.375.
    float u0 = run / std::max(perimeter, kTiny), u1 = (run + len) / std::max(perimeter, kTiny);
    run += len;
    Vector3 p[4] = {{a.x, 0, a.y}, {b.x, 0, b.y}, {b.x, height, b.y}, {a.x, height, a.y}};
    Vector2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    Vector2 d = b - a;
    // Repeated corners give an edge without direction; skipping it here keeps the division by len
    // below from failing.
    if (len <= kTiny) continue;
    // Outward is to the right of the walk seen from above.
    Vector3 out = Vector3(-d.y, 0.0f, d.x) / len;
    if (glm::dot(PolygonNormal(p, 4), out) < 0.0f) {
      std::swap(p[1], p[3]);
      std::swap(uv[1], uv[3]);
    }
    Vector3 nn[4] = {out, out, out, out};
    Face(p, nn, uv, 4, nullptr, 0);
  }
}

void MeshBuilder::AddLathe(const std::vector<Vector2>& profile, int segments) { LatheImpl(profile, segments, false); }

void MeshBuilder::LatheImpl(const std::vector<Vector2>& profile, int segments, bool sphereNormals) {
  segments = std::max(3, segments);
  const size_t count = profile.size();
  if (count < 2) return;
  auto dir = [&](int i) {
    // The wrap makes the last column reuse the angle of the first, so the surface closes without a
    // gap from rounding.
    float a = 2.0f * kPi * static_cast<float>(i % segments) / static_cast<float>(segments);
    return Vector3(std::sin(a), 0.0f, std::cos(a));
  };
  // Smooth normals per profile point: the average of the two segments' normals.
  auto segNormal = [&](size_t j) {
    Vector2 d = profile[j + 1] - profile[j];
    // For a segment that climbs, this points away from the axis: (0,h) gives (1,0). One that
    // descends gives (-1,0) and its faces look at the axis, as the inner wall of a closed outline
    // needs.
    Vector2 n(d.y, -d.x);
    float len = glm::length(n);
    return len > kTiny ? n / len : Vector2(1, 0);
  };
  std::vector<Vector2> pointNormal(count);
  for (size_t j = 0; j < count; ++j) {
    // The two end points have one neighbour only and take its normal. Where two neighbours cancel
    // out, as when the profile doubles back on itself, the normal falls back to pointing away from
    // the axis.
    Vector2 n(0.0f);
    if (j > 0) n += segNormal(j - 1);
    if (j + 1 < count) n += segNormal(j);
    float len = glm::length(n);
    pointNormal[j] = len > kTiny ? n / len : Vector2(1, 0);
    if (sphereNormals) {
      float l = glm::length(profile[j]);
      pointNormal[j] = l > kTiny ? profile[j] / l : Vector2(0, j == 0 ? -1.0f : 1.0f);
    }
  }
  float totalLen = 0.0f;
  std::vector<float> vAt(count, 0.0f);
  for (size_t j = 1; j < count; ++j) {
    totalLen += glm::length(profile[j] - profile[j - 1]);
    // v is the share of the profile's length covered so far: points (1,0), (1,1), (1,4) get 0,
    // 0.25 and 1.
    vAt[j] = totalLen;
  }
  for (float& v : vAt) v = totalLen > kTiny ? v / totalLen : 0.0f;

  for (size_t j = 0; j + 1 < count; ++j) {
    const Vector2 p0 = profile[j], p1 = profile[j + 1];
    const Vector2 sn = segNormal(j);
    for (int i = 0; i < segments; ++i) {
      Vector3 d0 = dir(i), d1 = dir(i + 1);
      Vector3 p[4] = {d0 * p0.x + Vector3(0, p0.y, 0), d1 * p0.x + Vector3(0, p0.y, 0), d1 * p1.x + Vector3(0, p1.y, 0),
                      d0 * p1.x + Vector3(0, p1.y, 0)};
      Vector3 n[4] = {d0 * pointNormal[j].x + Vector3(0, pointNormal[j].y, 0),
                      d1 * pointNormal[j].x + Vector3(0, pointNormal[j].y, 0),
                      d1 * pointNormal[j + 1].x + Vector3(0, pointNormal[j + 1].y, 0),
                      d0 * pointNormal[j + 1].x + Vector3(0, pointNormal[j + 1].y, 0)};
      // u reaches 1 on the last column although its position wraps to the first; this works
      // because faces do not share vertices.
      float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
      Vector2 uv[4] = {{u0, vAt[j]}, {u1, vAt[j]}, {u1, vAt[j + 1]}, {u0, vAt[j + 1]}};
      Vector3 mid = (d0 + d1) * 0.5f;
      // sn turned to the middle of this column. It is not of unit length, but only the sign of the
      // dot product counts.
      Vector3 expected = mid * sn.x + Vector3(0, sn.y, 0);
      if (glm::dot(PolygonNormal(p, 4), expected) < 0.0f) {
        std::swap(p[1], p[3]);
        std::swap(n[1], n[3]);
        std::swap(uv[1], uv[3]);
      }
      Face(p, n, uv, 4, nullptr, 0);
    }
  }
  // Close open ends with flat caps.
  auto cap = [&](const Vector2& at, float facing) {
    // An end on the axis is already closed, so it needs no cap.
    if (at.x <= kTiny) return;
    std::vector<Vector3> p(segments), n(segments, Vector3(0, facing, 0));
    std::vector<Vector2> uv(segments);
    for (int i = 0; i < segments; ++i) {
      Vector3 d = dir(i);
      p[i] = d * at.x + Vector3(0, at.y, 0);
      uv[i] = Vector2(0.5f + 0.5f * d.x, 0.5f + 0.5f * d.z);
    }
    if (PolygonNormal(p.data(), segments).y * facing < 0.0f) {
      std::reverse(p.begin(), p.end());
      std::reverse(uv.begin(), uv.end());
    }
    Face(p.data(), n.data(), uv.data(), segments, nullptr, 0);
  };
  // Which way each end faces follows the profile: bottom to top means the
  // first point looks down.
  // A closed outline (ending where it starts) needs no caps.
  if (!capLathes || glm::length(profile.back() - profile.front()) < kTiny) return;
  const bool upward = profile.back().y >= profile.front().y;
  cap(profile.front(), upward ? -1.0f : 1.0f);
  cap(profile.back(), upward ? 1.0f : -1.0f);
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  Vector3 p[4] = {a, b, c, d};
  Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (hasQuadUv_) {
    // Custom coordinates serve one quad only: the flag is cleared even if Face drops the quad, and
    // AddTriangle leaves it pending.
    std::copy(quadUv_, quadUv_ + 4, uv);
    hasQuadUv_ = false;
  }
  // Passing no normals keeps quads and single triangles flat even when smooth is set.
  Face(p, nullptr, uv, 4, nullptr, 0);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 p[3] = {a, b, c};
  Vector2 uv[3] = {{0, 0}, {1, 0}, {0.5f, 1}};
  Face(p, nullptr, uv, 3, nullptr, 0);
}

void MeshBuilder::SetQuadUv(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
  quadUv_[0] = a;
  quadUv_[1] = b;
  quadUv_[2] = c;
  quadUv_[3] = d;
  hasQuadUv_ = true;
}

MeshPtr MeshBuilder::Build(const std::string& name) const {
  // The copy leaves the builder free to add more and build again without touching meshes already
  // handed out. Bounds are worked out only here, by Apply, since Face does not keep them up to
  // date.
  auto m = std::make_shared<Mesh>(mesh_);
  m->name = name;
  m->Apply();
  return m;
}
