#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Mesh.h"

// Builds low-poly meshes from primitives. Every shape is placed by the
// current matrix (Push/Pop nest placements) and lands in the current
// sub-mesh, so a model with one material per colour slot picks the slot
// before adding its parts. Faces are flat-shaded (their own vertices) unless
// `smooth` is set. Shapes sit on their local origin as described per call.
class MeshBuilder {
 public:
  MeshBuilder();

  // Sub-mesh (material slot) that the next shapes go into; grows the list.
  void SetSubMesh(int index);
  // Vertex colour that multiplies the material colour (white by default).
  void SetColor(const Color& c);
  bool smooth = false;
  // AddLathe closes ends that stop off the axis with flat caps; off leaves
  // them open (hoods, shells worn over something).
  bool capLathes = true;

  void Push();
  void Pop();
  void Translate(const Vector3& t);
  void Rotate(const Vector3& eulerDegrees);
  void Scale(const Vector3& s);
  void SetMatrix(const Matrix4x4& m);
  const Matrix4x4& matrix() const;

  // Centred box.
  void AddBox(const Vector3& size);
  // Box with its corners rounded off by one bevel (chunky toy look).
  void AddBeveledBox(const Vector3& size, float bevel);
  // Round shapes: `segments` around, along y, centred unless told.
  void AddCylinder(float radius, float height, int segments);                     // from y = 0 to height
  void AddCone(float radiusBottom, float radiusTop, float height, int segments);  // y = 0 to height
  void AddSphere(float radius, int segments, int rings);                          // centred
  void AddTorus(float radius, float tube, int segments, int sides);               // in the xz plane
  void AddDisc(float radius, int segments);                                       // xz plane, facing +y
  void AddRing(float innerRadius, float outerRadius, int segments);               // xz plane, facing +y
  // A flat polygon (counter-clockwise in xz seen from +y) pulled up by height.
  void AddPrism(const std::vector<Vector2>& outline, float height);
  // The outline (x = radius, y = height, bottom to top) turned about y.
  void AddLathe(const std::vector<Vector2>& profile, int segments);
  // One quad (corners counter-clockwise seen from the front) and one triangle.
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  // Texture coordinates of the next AddQuad, corner by corner.
  void SetQuadUv(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d);

  MeshPtr Build(const std::string& name) const;

 private:
  void Face(const Vector3* pos, const Vector3* normals, const Vector2* uvs, int n, const int* tris, int triCount);
  void ConvexFace(std::vector<Vector3> pts, const Vector3& outward);
  void LatheImpl(const std::vector<Vector2>& profile, int segments, bool sphereNormals);

  struct State {
    Matrix4x4 matrix{1.0f};
  };
  std::vector<State> stack_;
  Mesh mesh_;
  int subMesh_ = 0;
  uint32_t color_ = 0xffffffffu;
  bool hasQuadUv_ = false;
  Vector2 quadUv_[4];
};
