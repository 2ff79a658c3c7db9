/*
 * Checks the shader program wrapper and the texture cache against a live OpenGL context, which
 * SetUp opens because both create OpenGL objects. The cache test is one sequence: its upload and
 * size counts build on the steps before.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/OffscreenGl.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace {

class GlHelpersTest : public OffscreenGl {
 protected:
  void SetUp() override { OpenGl(); }
};

const char* Vertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPos, 1.0); }
)";
const char* Fragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
out vec4 outColor;
void main() { outColor = uTint; }
)";

TEST_F(GlHelpersTest, ProgramLinksAndFindsUniformsOrReportsTheLog) {
  GlProgram good;
  ASSERT_TRUE(good.Build("flat", Vertex, Fragment));
  EXPECT_GE(good.Uniform("uMvp"), 0);
  EXPECT_GE(good.Uniform("uTint"), 0);
  // OpenGL ignores values set at location -1, so a missing uniform does no harm when drawing.
  EXPECT_EQ(good.Uniform("uMissing"), -1);
  EXPECT_EQ(good.Attribute("aPos"), 0);

  GlProgram bad;
  EXPECT_FALSE(bad.Build("broken", Vertex, "#version 300 es\nvoid main() { nope; }\n"));
  EXPECT_FALSE(bad.valid());
  EXPECT_EQ(bad.Uniform("uTint"), -1);
}

TEST_F(GlHelpersTest, TextureCacheUploadsOnceAgainOnChangeAndForgetsDeadTextures) {
  GlTextureCache cache;
  auto tex = std::make_shared<Texture>(4, 4, "t");
  tex->Fill(Color(1, 0, 0, 1));
  const unsigned name = cache.Get(tex);
  EXPECT_NE(name, 0u);
  EXPECT_NE(name, cache.white());
  EXPECT_EQ(cache.Get(tex), name);
  EXPECT_EQ(cache.uploads(), 1);

  // A change keeps the texture's OpenGL name and only uploads the pixels again, so the count goes
  // from 1 to 2.
  tex->SetPixel(0, 0, Color(0, 1, 0, 1));
  tex->Apply();
  EXPECT_EQ(cache.Get(tex), name);
  EXPECT_EQ(cache.uploads(), 2);

  EXPECT_EQ(cache.Get(TexturePtr{}), cache.white());
  EXPECT_EQ(cache.Get(std::make_shared<Texture>()), cache.white());  // empty picture

  tex.reset();
  cache.Collect();
  // The cache must not keep the texture alive itself. Zero also shows that neither the white
  // texture nor the empty picture counts as an entry.
  EXPECT_EQ(cache.size(), 0);

  Texture owned(2, 2);
  cache.Get(owned);
  cache.Collect();  // not watched: stays until its owner forgets it
  EXPECT_EQ(cache.size(), 1);
  cache.Forget(&owned);
  EXPECT_EQ(cache.size(), 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
