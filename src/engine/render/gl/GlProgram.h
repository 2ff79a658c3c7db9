#pragma once

#include <string>

// A linked GLSL ES 3.00 program. Sources name their attribute locations
// with layout(location = n), so only uniforms are looked up by name.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;

  // Compiles and links; on failure logs the shader's info log under `name`
  // and returns false (the program stays unusable).
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  bool valid() const { return program_ != 0; }
  unsigned id() const { return program_; }
  const std::string& name() const { return name_; }

  // -1 when the program has no such (active) uniform or attribute.
  int Uniform(const char* uniformName) const;
  int Attribute(const char* attributeName) const;
  void Use() const;

 private:
  void Release();

  unsigned program_ = 0;
  std::string name_;
};
