/*
 * Builds small meshes with MeshBuilder and checks the resulting vertices, index lists and bounds
 * against numbers worked out from the geometry. Tables of cases pass a lambda that adds one shape,
 * and shared helpers count triangles, compare bounds and test which way faces point. The builder
 * carries state from call to call (matrix, colour, sub-mesh), so the order of calls inside a test
 * is part of what it checks. A change in how a shape is divided up shows first in the triangle
 * counts.
 */
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each sub-mesh is a plain triangle list, three indices to a triangle.
int Triangles(const Mesh& m) {
  int n = 0;
  for (const auto& s : m.subMeshes) n += static_cast<int>(s.size()) / 3;
  return n;
}

// Every triangle's winding agrees with its vertex normals and both point
// away from `centre` (true for convex shapes around it).
void ExpectOutward(const Mesh& m, const Vector3& centre, const std::string& what) {
  for (const auto& list : m.subMeshes) {
    // Written as k + 2 < size() because size() - 2 would wrap round to a huge number on an empty
    // list.
    for (size_t k = 0; k + 2 < list.size(); k += 3) {
      const auto& a = m.vertices[list[k]];
      const auto& b = m.vertices[list[k + 1]];
      const auto& c = m.vertices[list[k + 2]];
      // Points to the side from which a, b, c run counter-clockwise, with a length of twice the
      // area. A triangle without area gives zero and fails the check below as well.
      Vector3 wind = glm::cross(b.position - a.position, c.position - a.position);
      // Runs from the inner point to the middle of the triangle. On a convex shape an outward
      // direction has a positive dot product with it.
      Vector3 mid = (a.position + b.position + c.position) / 3.0f - centre;
      // An ASSERT leaves only this helper, so one bad shape reports its first bad triangle and the
      // caller goes on to the next case.
      ASSERT_GT(glm::dot(wind, mid), 0.0f) << what << " triangle " << k / 3 << " winds inwards";
      for (const auto* v : {&a, &b, &c}) {
        // Only the side is compared, not the exact direction, because smooth normals lean away
        // from the face's own.
        ASSERT_GT(glm::dot(v->normal, mid), 0.0f) << what << " normal of triangle " << k / 3;
        ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-3f) << what;
      }
    }
  }
}

void ExpectBounds(const Mesh& m, const Vector3& lo, const Vector3& hi, const std::string& what) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(m.boundsMin()[i], lo[i], 1e-4f) << what << " min axis " << i;
    EXPECT_NEAR(m.boundsMax()[i], hi[i], 1e-4f) << what << " max axis " << i;
  }
}

struct ShapeCase {
  const char* name;
  std::function<void(MeshBuilder&)> add;
  int triangles;
  // `centre` is a point inside the shape, from which ExpectOutward judges the faces.
  Vector3 lo, hi, centre;
};

TEST(MeshBuilderTest, ShapesHaveTheirSizeTriangleCountAndOutwardFaces) {
  // A star outline has reflex corners, so the prism caps need real triangulation.
  std::vector<Vector2> star;
  // Ten corners 36 degrees apart, with radius 1 and 0.4 in turn, starting at (0, 1). The outline's
  // y becomes the mesh's z, so the prism reaches z = 1 at the first tip but only -0.809 =
  // cos(144°) on the other side.
  for (int i = 0; i < 10; ++i) {
    float a = 6.2831853f * i / 10.0f;
    float r = (i % 2 == 0) ? 1.0f : 0.4f;
    star.push_back({r * std::sin(a), r * std::cos(a)});
  }
  // A cap with n corners takes n - 2 triangles and a wall quad takes two: the 8-sided cylinder has
  // 8 * 2 + 2 * 6 = 28. Where a shape closes to a point the quads become single triangles, so the
  // cone has 6 sides plus 4 in its base, and the sphere's four bands have 8 + 16 + 16 + 8 = 48.
  const std::vector<ShapeCase> cases = {
      {"box",
       [](MeshBuilder& b) {
         // Sizes are full lengths about the origin, so 2, 4, 6 reaches 1, 2, 3 each way.
         b.AddBox({2, 4, 6});
       },
       12,
       {-1, -2, -3},
       {1, 2, 3},
       {0, 0, 0}},
      {"beveled box",
       [](MeshBuilder& b) {
         // Six faces and twelve edge strips of two triangles each, plus eight corner triangles: 12
         // + 24 + 8 = 44. The bevel cuts inwards, so the bounds stay at the full size.
         b.AddBeveledBox({2, 2, 2}, 0.3f);
       },
       44,
       {-1, -1, -1},
       {1, 1, 1},
       {0, 0, 0}},
      {"cylinder", [](MeshBuilder& b) { b.AddCylinder(1, 2, 8); }, 8 * 2 + 6 * 2, {-1, 0, -1}, {1, 2, 1}, {0, 1, 0}},
      {"cone to a tip",
       [](MeshBuilder& b) { b.AddCone(1, 0, 2, 6); },
       6 + 4,
       {-0.866025f, 0, -1},
       {0.866025f, 2, 1},
       {0, 0.5f, 0}},
      {"sphere", [](MeshBuilder& b) { b.AddSphere(1, 8, 4); }, 2 * 8 * 3, {-1, -1, -1}, {1, 1, 1}, {0, 0, 0}},
      {"star prism",
       [&](MeshBuilder& b) { b.AddPrism(star, 0.5f); },
       8 * 2 + 10 * 2,
       {-0.951057f, 0, -0.809017f},
       {0.951057f, 0.5f, 1},
       {0, 0.25f, 0}},
      {"lathe",
       [](MeshBuilder& b) {
         // Profile points are (radius, height). Both ends have radius 0, so each of the 4 segments
         // has 1 + 2 + 1 triangles.
         b.AddLathe({{0, 0}, {1, 0.5f}, {0.5f, 1.5f}, {0, 2}}, 4);
       },
       4 * 4,
       {-1, 0, -1},
       {1, 2, 1},
       {0, 1, 0}},
  };
  for (const ShapeCase& c : cases) {
    // Smoothing may change normals but not triangle counts or bounds, so both modes share the
    // expected numbers.
    for (bool smooth : {false, true}) {
      MeshBuilder b;
      b.smooth = smooth;
      c.add(b);
      MeshPtr m = b.Build(c.name);
      EXPECT_EQ(Triangles(*m), c.triangles) << c.name;
      ExpectBounds(*m, c.lo, c.hi, c.name);
      // The star is not convex about its centre, so only its caps and tips are checked by bounds.
      if (std::string(c.name) != "star prism") ExpectOutward(*m, c.centre, c.name);
    }
  }
}

TEST(MeshBuilderTest, FlatFacesHaveTheirOwnVerticesAndStarPrismFacesAreConsistent) {
  MeshBuilder b;
  b.AddBox({1, 1, 1});
  MeshPtr box = b.Build("box");
  // Six faces with four corners each. Sharing the box's 8 corners would leave one normal for three
  // faces.
  EXPECT_EQ(box->vertices.size(), 24u);
  for (const auto& v : box->vertices) {
    // For a unit normal this sum is 1 only along an axis; a blended corner normal would give about
    // 1.73.
    EXPECT_NEAR(std::abs(v.normal.x) + std::abs(v.normal.y) + std::abs(v.normal.z), 1.0f, 1e-5f);
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
  }

  // Concave outline: caps face up and down, walls face away from the inside.
  std::vector<Vector2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  MeshBuilder p;
  p.AddPrism(ell, 1.0f);
  MeshPtr m = p.Build("ell");
  // The six-cornered outline gives 4 triangles per cap and two for each of its 6 walls, 20 in all.
  EXPECT_EQ(Triangles(*m), 4 * 2 + 6 * 2);
  float capArea = 0.0f;
  for (size_t k = 0; k < m->subMeshes[0].size(); k += 3) {
    const auto& a = m->vertices[m->subMeshes[0][k]];
    const auto& bb = m->vertices[m->subMeshes[0][k + 1]];
    const auto& c = m->vertices[m->subMeshes[0][k + 2]];
    Vector3 wind = glm::cross(bb.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(wind, a.normal), 0.0f);
    if (a.normal.y > 0.5f) {
      EXPECT_NEAR(a.position.y, 1.0f, 1e-5f);
      // Half the cross product's length is the triangle's area. A cap that filled the notch would
      // add up to 4, not 3.
      capArea += glm::length(wind) * 0.5f;
    }
    if (a.normal.y < -0.5f) {
      EXPECT_NEAR(a.position.y, 0.0f, 1e-5f);
    }
  }
  EXPECT_NEAR(capArea, 3.0f, 1e-4f);  // the L covers three unit squares
}

TEST(MeshBuilderTest, MatrixStackPlacesShapesAndMirroringKeepsFacesOutward) {
  MeshBuilder b;
  b.Push();
  // The last call acts on the shape first: the box is stretched to 2 along x, turned upright, then
  // moved to x = 10.
  b.Translate({10, 0, 0});
  b.Rotate({0, 0, 90});  // the box's long x side now stands along y
  b.Scale({2, 1, 1});
  b.AddBox({1, 1, 1});
  b.Pop();
  b.AddBox({1, 1, 1});  // back at the origin
  MeshPtr m = b.Build("placed");
  // The low x comes from the box at the origin; the high x and both y limits come from the placed
  // one.
  ExpectBounds(*m, {-0.5f, -1, -0.5f}, {10.5f, 1, 0.5f}, "placed");
  int far = 0;
  for (const auto& v : m->vertices) {
    if (v.position.x > 5) {
      ++far;
      EXPECT_NEAR(std::abs(v.position.y), 1.0f, 1e-5f) << "scaled side turned upright";
    }
  }
  // All 24 vertices of the placed box and none of the other's.
  EXPECT_EQ(far, 24);

  for (bool smooth : {false, true}) {
    MeshBuilder mirror;
    mirror.smooth = smooth;
    // A negative scale on one axis turns triangles inside out unless their order is reversed. The
    // uneven y scale also means normals need their own transform and a new length, which
    // ExpectOutward checks.
    mirror.Scale({-1, 2, 1});
    mirror.AddSphere(1, 6, 4);
    MeshPtr s = mirror.Build("mirrored");
    ExpectOutward(*s, {0, 0, 0}, "mirrored sphere");
  }
}

TEST(MeshBuilderTest, SubMeshesSplitAndColourAndQuadUvsApply) {
  MeshBuilder b;
  b.SetColor({1, 0, 0, 1});
  b.AddBox({1, 1, 1});
  // Skipping from slot 0 to slot 2 still creates slot 1, which stays empty.
  b.SetSubMesh(2);
  b.SetColor({0, 0, 1, 1});
  // These coordinates serve one quad only, as the end of this test shows.
  b.SetQuadUv({0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f});
  b.AddQuad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  b.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  MeshPtr m = b.Build("slots");
  ASSERT_EQ(m->subMeshCount(), 3);
  EXPECT_EQ(m->subMeshes[0].size(), 36u);
  EXPECT_TRUE(m->subMeshes[1].empty());
  // Six indices for the quad and three for the triangle.
  EXPECT_EQ(m->subMeshes[2].size(), 9u);
  for (uint32_t i : m->subMeshes[0]) EXPECT_EQ(m->vertices[i].color, Mesh::PackColor({1, 0, 0, 1}));
  for (uint32_t i : m->subMeshes[2]) {
    EXPECT_EQ(m->vertices[i].color, Mesh::PackColor({0, 0, 1, 1}));
    EXPECT_GT(m->vertices[i].normal.z, 0.99f);  // counter-clockwise seen from +z faces +z
  }
  // The quad took the given coordinates; the triangle after it did not.
  EXPECT_FLOAT_EQ(m->vertices[m->subMeshes[2][2]].uv.x, 0.5f);
  // The last index is the triangle's third corner; left-over quad coordinates would have given 0.5
  // here.
  EXPECT_FLOAT_EQ(m->vertices[m->subMeshes[2].back()].uv.y, 1.0f);
}

// Sizes that are not numbers add nothing, faces a placement flattens to no
// area are dropped, and what was built before stays intact.
TEST(MeshBuilderTest, NonNumberSizesAndFlattenedFacesAddNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    int added;
  };
  const std::vector<Case> cases = {
      {"NaN box",
       [&](MeshBuilder& b) {
         b.AddBox({nan, 1, 1});
       },
       0},
      {"infinite sphere", [&](MeshBuilder& b) { b.AddSphere(inf, 8, 4); }, 0},
      {"NaN placement",
       [&](MeshBuilder& b) {
         // The cylinder's own sizes are fine, but this makes its positions NaN through the matrix.
         b.Translate({0, nan, 0});
         b.AddCylinder(0.5f, 1, 6);
       },
       0},
      {"zero size",
       [](MeshBuilder& b) {
         b.AddBox({0, 0, 0});
       },
       0},
      {"scaled to nothing",
       [](MeshBuilder& b) {
         b.Scale(Vector3(0));
         b.AddSphere(1, 8, 4);
       },
       0},
      // Squashed flat, a box keeps its top and bottom (a card) and loses its sides.
      {"squashed box",
       [](MeshBuilder& b) {
         // The four sides lose their area, leaving two triangles each for top and bottom.
         b.Scale({1, 0, 1});
         b.AddBox({1, 1, 1});
       },
       4},
  };
  for (const Case& c : cases) {
    MeshBuilder b;
    // This box gives the 12 triangles that must survive; Push and Pop around the case keep its
    // placement from staying on the stack.
    b.AddBox({1, 1, 1});
    b.Push();
    c.add(b);
    b.Pop();
    MeshPtr m = b.Build(c.name);
    EXPECT_EQ(Triangles(*m), 12 + c.added) << c.name;
    // The squashed box lies at y = 0 inside the first one, so even that case leaves the bounds
    // alone.
    ExpectBounds(*m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, c.name);
  }
}

TEST(MeshBuilderTest, FlatRoundShapesFaceUp) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    int triangles;
    float reach;  // the largest x
    bool flat;    // every face winds upwards
  };
  // Twelve rim corners make 12 - 2 = 10 triangles for the disc and twelve quads for the ring. The
  // torus reaches its main radius plus that of its tube, 1 + 0.2.
  const std::vector<Case> cases = {
      {"disc", [](MeshBuilder& b) { b.AddDisc(1, 12); }, 10, 1.0f, true},
      {"ring", [](MeshBuilder& b) { b.AddRing(0.8f, 1, 12); }, 24, 1.0f, true},
      {"torus", [](MeshBuilder& b) { b.AddTorus(1, 0.2f, 12, 6); }, 12 * 6 * 2, 1.2f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder b;
    c.add(b);
    MeshPtr m = b.Build("flat");
    EXPECT_EQ(Triangles(*m), c.triangles);
    EXPECT_NEAR(m->boundsMax().x, c.reach, 1e-4f);
    for (const auto& list : m->subMeshes) {
      for (size_t k = 0; k < list.size(); k += 3) {
        const auto& a = m->vertices[list[k]];
        Vector3 wind =
            glm::cross(m->vertices[list[k + 1]].position - a.position, m->vertices[list[k + 2]].position - a.position);
        // Part of a torus faces down, so the upward check is for the flat shapes alone.
        if (c.flat) {
          EXPECT_GT(wind.y, 0.0f);
        }
        EXPECT_GT(glm::dot(wind, a.normal), 0.0f);
      }
    }
  }
}

}  // namespace
