#include "engine/render/MeshBuilder.h"

// Placeholder until the shapes land.
MeshBuilder::MeshBuilder() { stack_.push_back({}); }
void MeshBuilder::SetSubMesh(int index) { subMesh_ = index; }
void MeshBuilder::SetColor(const Color& c) { color_ = Mesh::PackColor(c); }
void MeshBuilder::Push() { stack_.push_back(stack_.back()); }
void MeshBuilder::Pop() { if (stack_.size() > 1) stack_.pop_back(); }
void MeshBuilder::Translate(const Vector3&) {}
void MeshBuilder::Rotate(const Vector3&) {}
void MeshBuilder::Scale(const Vector3&) {}
void MeshBuilder::SetMatrix(const Matrix4x4& m) { stack_.back().matrix = m; }
const Matrix4x4& MeshBuilder::matrix() const { return stack_.back().matrix; }
void MeshBuilder::AddBox(const Vector3&) {}
void MeshBuilder::AddBeveledBox(const Vector3&, float) {}
void MeshBuilder::AddCylinder(float, float, int) {}
void MeshBuilder::AddCone(float, float, float, int) {}
void MeshBuilder::AddSphere(float, int, int) {}
void MeshBuilder::AddTorus(float, float, int, int) {}
void MeshBuilder::AddDisc(float, int) {}
void MeshBuilder::AddRing(float, float, int) {}
void MeshBuilder::AddPrism(const std::vector<Vector2>&, float) {}
void MeshBuilder::AddLathe(const std::vector<Vector2>&, int) {}
void MeshBuilder::AddQuad(const Vector3&, const Vector3&, const Vector3&, const Vector3&) {}
void MeshBuilder::AddTriangle(const Vector3&, const Vector3&, const Vector3&) {}
void MeshBuilder::SetQuadUv(const Vector2&, const Vector2&, const Vector2&, const Vector2&) {}
MeshPtr MeshBuilder::Build(const std::string& name) const {
  auto m = std::make_shared<Mesh>(mesh_);
  m->name = name;
  m->Apply();
  return m;
}
