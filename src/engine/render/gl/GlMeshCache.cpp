/*
 * Keeps one vertex array, vertex buffer and index buffer per mesh address. Get() finds or creates
 * the entry, gives it a new id if its former owner has gone, and calls Upload() when the versions
 * differ. Collect() and Clear() pass entries to Delete() before dropping them, since an Entry does
 * not free its GL objects itself.
 */
#include "engine/render/gl/GlMeshCache.h"

#include <GLES3/gl3.h>

#include <cstddef>

namespace {
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }
}  // namespace

GlMeshCache::~GlMeshCache() { Clear(); }

const GlMeshCache::Entry* GlMeshCache::Get(const MeshPtr& mesh) {
  if (!mesh || mesh->vertices.empty()) return nullptr;
  Entry& e = entries_[mesh.get()];
  if (e.owner.expired()) {
    // A new entry, or a new mesh at the address of one that is gone.
    e.version = 0;
    e.id = nextId_++;
    e.owner = mesh;
  }
  if (e.version != mesh->version()) Upload(e, *mesh);
  // Rehashing an unordered_map does not move its elements, so this pointer holds until Collect()
  // or Clear() erases the entry.
  return &e;
}

void GlMeshCache::Upload(Entry& e, const Mesh& mesh) {
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
    // The vertex array records the index buffer binding, so it has to be bound before the index
    // buffer is.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    const GLsizei stride = sizeof(Mesh::Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Mesh::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Mesh::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Mesh::Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(Mesh::Vertex, color)));
    for (int i = 0; i < InstanceLocationCount; ++i) {
      glEnableVertexAttribArray(FirstInstanceLocation + i);
      glVertexAttribDivisor(FirstInstanceLocation + i, 1);
    }
    glBindVertexArray(0);
  }
  // Indices past the vertex list would read outside the buffer; such triangles are dropped.
  const uint32_t vertexCount = static_cast<uint32_t>(mesh.vertices.size());
  indices_.clear();
  e.subMeshes.clear();
  for (const std::vector<uint32_t>& list : mesh.subMeshes) {
    SubMesh sub;
    sub.firstIndex = static_cast<uint32_t>(indices_.size());
    // Indices left over after the last full triangle are ignored: a list of 7 gives triangles at 0
    // and 3 and skips the seventh.
    for (size_t i = 0; i + 2 < list.size(); i += 3) {
      if (list[i] < vertexCount && list[i + 1] < vertexCount && list[i + 2] < vertexCount) {
        indices_.insert(indices_.end(), {list[i], list[i + 1], list[i + 2]});
      }
    }
    sub.indexCount = static_cast<uint32_t>(indices_.size()) - sub.firstIndex;
    // Added even when no triangle was kept, so positions here match those in mesh.subMeshes.
    e.subMeshes.push_back(sub);
  }
  // With a vertex array still bound, the index buffer calls below would change its recorded
  // binding, and the final unbind would leave it without indices.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Mesh::Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
               indices_.empty() ? nullptr : indices_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  e.version = mesh.version();
}

void GlMeshCache::Delete(const Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  const unsigned buffers[] = {e.vbo, e.ibo};
  // GL ignores buffer names of 0, so an entry that was never uploaded can pass through here.
  glDeleteBuffers(2, buffers);
}

void GlMeshCache::Collect() {
  std::erase_if(entries_, [](const auto& item) {
    if (!item.second.owner.expired()) return false;
    Delete(item.second);
    return true;
  });
}

void GlMeshCache::Clear() {
  for (const auto& [key, e] : entries_) Delete(e);
  entries_.clear();
}
