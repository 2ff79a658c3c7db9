/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting program name. Build()
 * drops the former program first, so after a failed build program_ is 0 and both lookups return
 * -1. Moving hands the name over and leaves 0 behind, so a program is deleted by one owner only.
 */
#include "engine/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The length GL reports includes the terminating null, so 1 means an empty log.
  if (length <= 1) return "no log";
  std::vector<char> text(static_cast<size_t>(length));
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  if (!shader) {
    Log::Error("shader " + name + ": glCreateShader failed (no GL context?)");
    return 0;
  }
  // The null length array tells GL that the source is null-terminated.
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader object, so it is read before the shader is deleted.
    Log::Error("shader " + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

GlProgram::GlProgram(GlProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0u)), name_(std::move(other.name_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // On a self-move, Release() would delete the very program that is to be kept.
  if (this != &other) {
    Release();
    program_ = std::exchange(other.program_, 0u);
    name_ = std::move(other.name_);
  }
  return *this;
}

void GlProgram::Release() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

bool GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  Release();
  name_ = name;
  GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  if (!vs) return false;
  GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (!fs) {
    // Not attached to a program yet, so this frees the vertex shader at once.
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The program keeps what it needs; the shaders go once it is linked.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Error("shader " + name + " does not link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return false;
  }
  // Set only after a successful link, which is what lets valid() test for a non-zero name.
  program_ = program;
  return true;
}

int GlProgram::Uniform(const char* uniformName) const {
  // Location -1 can be handed to the glUniform calls, which silently ignore it.
  return program_ ? glGetUniformLocation(program_, uniformName) : -1;
}

int GlProgram::Attribute(const char* attributeName) const {
  return program_ ? glGetAttribLocation(program_, attributeName) : -1;
}

// Without a built program this passes 0, which leaves no program current.
void GlProgram::Use() const { glUseProgram(program_); }
