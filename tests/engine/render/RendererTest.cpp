/*
 * Builds small scenes, renders them through OpenGL ES and judges the result by pixels read back
 * and by the renderer's counters for the last frame. A test places camera, sun and meshes, then
 * either steps the engine and reads the screen, or calls Render on a camera whose targetTexture
 * receives the picture. At finds the pixel for a world point, so checks can name places in the
 * scene. Colours are compared with wide margins or between channels, as light scales them. Two
 * tests cover only the writing of PNG files.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/render/BlobShadow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "support/PngFile.h"

namespace {

class RendererTest : public RenderScene {
 protected:
  // One face of the test box (order +x, -x, +y, -y, +z, -z), seen from one side only.
  static MeshPtr OneFace(int face) {
    MeshPtr box = Box({2, 2, 2});
    std::vector<uint32_t>& list = box->subMeshes[0];
    // Six indices make a face, so face 5 keeps entries 30 to 35. They go through a new vector
    // because a vector may not be assigned from a range of its own elements.
    list = std::vector<uint32_t>(list.begin() + face * 6, list.begin() + face * 6 + 6);
    box->Apply();
    return box;
  }
};

TEST_F(RendererTest, KnownSceneIsLitShadowedAndWritesAPngOfTheScreenSize) {
  Open({320, 480});
  Camera* cam = LookFrom({0, 7, -9}, {0, 0, 0});
  // The +z part of the direction gives the box's front, which faces -z, some light of its own.
  Sun({0.35f, -1.0f, 0.2f});
  Place("Ground", Ground(30), Matte(Color(0.55f, 0.75f, 0.45f, 1)), {0, 0, 0});
  MeshRenderer* box = Place("Box", Box({2, 2, 2}), Matte(Color(0.9f, 0.3f, 0.2f, 1)), {0, 1, 0});
  auto* shadow = &box->gameObject().AddComponent<BlobShadow>();
  shadow->round = false;
  shadow->size = {3.6f, 3.6f};
  shadow->height = 2.0f;
  shadow->opacity = 2.0f;  // twice the light's strength, for a clear difference

  engine_->Step();
  EXPECT_GT(renderer_->lastFrame().drawCalls, 0);
  Texture screen = renderer_->ReadScreen();
  ASSERT_EQ(screen.width(), 320);
  ASSERT_EQ(screen.height(), 480);

  const Color boxFront = At(screen, *cam, {0, 1, -1});
  const Color ground = At(screen, *cam, {-2.5f, 0, -3.5f});
  // Past the box's side at x = 1 but within 1.8, half the blob's size. It also lies in front of
  // the box, which would otherwise hide it from the camera.
  const Color shaded = At(screen, *cam, {1.6f, 0, -1.3f});
  EXPECT_GT(boxFront.r, boxFront.g + 0.1f) << "the box is drawn in its own colour";
  EXPECT_GT(ground.g, 0.3f) << "the sunny ground is lit";
  EXPECT_GT(ground.g, ground.r);
  EXPECT_LT(Brightness(shaded), Brightness(ground) - 0.08f) << "the blob darkens the ground beside the box";

  const auto file = root_ / "shot.png";
  ASSERT_TRUE(Renderer::WritePng(file, screen));
  PngPicture png;
  ASSERT_TRUE(ReadPng(file, png));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 480);
  EXPECT_GT(png.ShareUnlikeBackground(), 0.05);
  // PNG rows start at the top: the sky-coloured clear is up there, the ground below.
  const uint8_t* bottom = &png.rgba[(static_cast<size_t>(479) * 320 + 160) * 4];
  EXPECT_GT(bottom[1], 60);
  // An OpenGL error stays flagged until it is read, so this can catch one left by an earlier call.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(RendererTest, WritePngRefusesEmptyPicturesAndMissingFolders) {
  Texture empty;
  EXPECT_FALSE(Renderer::WritePng(std::filesystem::temp_directory_path() / "zandoro-empty.png", empty));
  Texture tiny(2, 2);
  EXPECT_FALSE(Renderer::WritePng("/nonexistent-folder/zandoro/shot.png", tiny));
}

// A screenshot replaces only a picture file: a folder, a FIFO or a device at
// the path (or behind a link) stays as it is. A link to a file stays a link.
TEST_F(RendererTest, WritePngReplacesOnlyAFile) {
  namespace fs = std::filesystem;
  Open({16, 16});
  Texture tiny(2, 2);
  const fs::path folder = root_ / "a folder.png";
  fs::create_directories(folder);
  const fs::path fifo = root_ / "fifo.png";
  // Opening a FIFO for writing normally waits for a reader, so a writer that skipped the type
  // check would hang here, and one that renamed a finished file over the path would destroy the
  // FIFO.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path toFifo = root_ / "to-fifo.png";
  fs::create_symlink(fifo, toFifo);
  for (const fs::path& path : {folder, fifo, toFifo}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Renderer::WritePng(path, tiny));
  }
  EXPECT_TRUE(fs::is_directory(folder));
  // symlink_status describes the entry itself, where plain status would follow a link and report
  // on its target.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(toFifo)));

  const fs::path real = root_ / "real.png";
  const fs::path link = root_ / "link.png";
  // The temporary stream closes at the end of the statement, so the old content is in the file
  // before WritePng runs.
  std::ofstream(real) << "old";
  fs::create_symlink(real, link);
  ASSERT_TRUE(Renderer::WritePng(link, tiny));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  PngPicture png;
  ASSERT_TRUE(ReadPng(real, png));
  EXPECT_EQ(png.width, 2);
  // The refused writes used this folder too, so their leftovers would also show. The whole path is
  // searched, so root_ must not contain ".tmp" itself.
  for (const auto& entry : fs::directory_iterator(root_)) {
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
  }
}

TEST_F(RendererTest, MaterialSettingsDriveBlending) {
  struct Case {
    const char* name;
    bool fade;
    int srcBlend;  // written over the fade's 5 when not 0
    bool purple;
  };
  const Case cases[] = {
      {"opaque", false, 0, false},
      {"fade", true, 0, true},
      {"unknown factor draws opaque", true, 42, false},
  };
  Open({96, 96});
  // The 0.01 keeps the view off the exact vertical, where looking along the up axis leaves the
  // camera's roll undefined.
  Camera* cam = LookFrom({0, 10, 0.01f}, {0, 0, 0});
  auto target = std::make_shared<RenderTexture>(96, 96);
  cam->targetTexture = target;
  Sun({0, -1, 0});
  Place("Ground", Ground(30), Matte(Color(0.1f, 0.2f, 1.0f, 1)), {0, 0, 0});
  // The box is given this same object, so overwriting *red in the loop resets its material and no
  // setting leaks into the next case.
  auto red = Matte(Color(1.0f, 0.1f, 0.1f, 0.5f));
  Place("Box", Box({3, 2, 3}), red, {0, 1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    *red = Material("red", Color(1.0f, 0.1f, 0.1f, 0.5f));
    red->SetGlossiness(0.0f);
    if (c.fade) red->SetFadeMode();
    // Must follow SetFadeMode, which sets the same factor.
    if (c.srcBlend) red->SetInt("_SrcBlend", c.srcBlend);
    cam->Render();
    Texture picture = target->ReadPixels();
    ASSERT_EQ(picture.width(), 96);
    const Color p = At(picture, *cam, {0, 2, 0});
    // Before lighting, half red over blue is 0.5 * (1, 0.1, 0.1) + 0.5 * (0.1, 0.2, 1) = (0.55,
    // 0.15, 0.55): red and blue both stand above green. Drawn opaque, blue stays at a tenth of
    // red.
    if (c.purple) {
      EXPECT_GT(p.r, p.g + 0.1f);
      EXPECT_GT(p.b, p.g + 0.1f);
    } else {
      EXPECT_GT(p.r, 0.3f);
      EXPECT_LT(p.b, p.r * 0.3f);
    }
  }
}

TEST_F(RendererTest, SameMeshInManyColoursIsOneInstancedDraw) {
  Open({256, 64});
  Camera* cam = LookFrom({0, 0, -12}, {0, 0, 0});
  cam->targetTexture = std::make_shared<RenderTexture>(256, 64);
  Sun({0, -0.5f, 1});
  // The five boxes share this one mesh and differ only in colour and position, which lets a single
  // draw take them all.
  MeshPtr box = Box({1, 1, 1});
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
  for (int i = 0; i < 5; ++i) {
    Place("Box" + std::to_string(i), box, Matte(colours[i]), {(i - 2) * 2.0f, 0, 0});
  }
  cam->Render();
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 1);
  EXPECT_EQ(renderer_->lastFrame().batches, 1);
  EXPECT_EQ(renderer_->lastFrame().triangles, 5 * 12);
  Texture picture = cam->targetTexture->ReadPixels();
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The centre of the face towards the camera. No two boxes have the same colour, so instances
    // that swapped colours would fail in some channel.
    const Color p = At(picture, *cam, {(i - 2) * 2.0f, 0, -0.5f});
    for (int ch = 0; ch < 3; ++ch) {
      if (colours[i][ch] > 0.5f) {
        EXPECT_GT(p[ch], 0.25f) << "channel " << ch;
      } else {
        EXPECT_LT(p[ch], 0.1f) << "channel " << ch;
      }
    }
  }
}

TEST_F(RendererTest, FrontFacesShowOnTheSideTheCameraPutsThem) {
  struct Case {
    const char* name;
    int face;
    float scaleX;
    bool drawn;
  };
  // Face 5 looks to -z, towards the camera, and face 4 away from it. A negative scale on one axis
  // reverses the winding of the triangles, so the renderer must swap which winding counts as
  // front, or the mirrored cases come out the wrong way round.
  const Case cases[] = {
      {"facing the camera", 5, 1.0f, true},
      {"facing away", 4, 1.0f, false},
      {"facing the camera, mirrored model", 5, -1.0f, true},
      {"facing away, mirrored model", 4, -1.0f, false},
  };
  Open({64, 64});
  Camera* cam = LookFrom({0, 0, -10}, {0, 0, 0});
  cam->targetTexture = std::make_shared<RenderTexture>(64, 64);
  Sun({0, 0, 1});
  // On the camera's right, so the picture also shows which way x runs on screen.
  const Vector3 at = cam->transform().right() * 2.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* quad = Place("Quad", OneFace(c.face), Matte(Color(1, 0.2f, 0.2f, 1)), at);
    quad->transform().SetLocalScale({c.scaleX, 1, 1});
    cam->Render();
    const Texture picture = cam->targetTexture->ReadPixels();
    const Vector3 screen = cam->WorldToScreenPoint(at + Vector3(0, 0, c.face == 5 ? -1.0f : 1.0f));
    EXPECT_GT(screen.x, 40.0f);
    const Color p = picture.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (c.drawn) {
      EXPECT_GT(p.r, 0.3f);
    } else {
      EXPECT_LT(p.r, 0.05f);
    }
    // A quad left in place would still be drawn in the next case and show red where nothing should
    // be.
    DestroyImmediate(&quad->gameObject());
  }
}

TEST_F(RendererTest, RenderTexturesSmoothEdgesUnlessAskedNotTo) {
  Open({64, 64});
  Camera* cam = LookFrom({0, 0, -10}, {0, 0, 0});
  Sun({0, 0, 1});
  MeshRenderer* quad = Place("Quad", OneFace(5), Matte(Color(1, 1, 1, 1)), {0, 0, 0});
  quad->transform().SetEulerAngles({0, 0, 23});  // slanted edges
  for (int samples : {1, 4}) {
    SCOPED_TRACE(samples);
    cam->targetTexture = std::make_shared<RenderTexture>(64, 64);
    cam->targetTexture->antiAliasing = samples;
    cam->Render();
    const Texture picture = cam->targetTexture->ReadPixels();
    ASSERT_EQ(picture.width(), 64);
    const float inside = Brightness(picture.GetPixel(32, 32));
    // The band below scales with this value. In a black picture it would be empty, and the
    // one-sample case would pass without testing anything.
    ASSERT_GT(inside, 0.3f);
    int between = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const float b = Brightness(picture.GetPixel(x, y));
        // With one sample a pixel is wholly inside or outside the quad. With four, an edge pixel
        // can be covered by 1/4, 1/2 or 3/4, and over a dark background all three fall inside this
        // band.
        if (b > inside * 0.15f && b < inside * 0.85f) ++between;
      }
    }
    if (samples > 1) {
      EXPECT_GT(between, 20) << "edge pixels take a share of both sides";
    } else {
      EXPECT_EQ(between, 0);
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the resolve and read-back are legal";
}

TEST_F(RendererTest, ShadowsFadeIntoTheFogWithTheGroundTheyLieOn) {
  Open({96, 96});
  Camera* cam = LookFrom({0, 12, -16}, {0, 0, 0});  // 20 away
  cam->targetTexture = std::make_shared<RenderTexture>(96, 96);
  Light* sun = Sun({0, -1, 0});
  Place("Ground", Ground(60), Matte(Color(0.6f, 0.8f, 0.5f, 1)), {0, 0, 0});
  // The blob's object has no mesh, so nothing hides the darkened ground from the camera.
  auto* blob = &GameObject::Create("Blob").AddComponent<BlobShadow>();
  blob->size = {6, 6};
  blob->opacity = 2.0f;
  for (bool fogged : {false, true}) {
    SCOPED_TRACE(fogged ? "beyond the fog" : "clear air");
    // At 20 units the ground lies well short of a fog that starts at 100, but far beyond one that
    // ends at 8. There both points must take the fog's colour, and a shadow drawn without fog
    // would stay visible as a dark patch.
    sun->fogStart = fogged ? 2.0f : 100.0f;
    sun->fogEnd = fogged ? 8.0f : 200.0f;
    cam->Render();
    const Texture picture = cam->targetTexture->ReadPixels();
    const float under = Brightness(At(picture, *cam, {0, 0, 0}));
    const float beside = Brightness(At(picture, *cam, {8, 0, 0}));
    if (fogged) {
      EXPECT_NEAR(under, beside, 0.02f);
    } else {
      EXPECT_LT(under, beside - 0.08f);
    }
  }
}

TEST_F(RendererTest, CullingSkipsHiddenLayersAndThingsOutOfView) {
  Open({64, 64});
  Camera* cam = LookFrom({0, 0, -10}, {0, 0, 0});
  cam->targetTexture = std::make_shared<RenderTexture>(64, 64);
  cam->cullingMask = ~(1u << 8);
  MeshRenderer* seen = Place("Seen", Box({1, 1, 1}), Matte(Color(1)), {0, 0, 0});
  Place("Behind", Box({1, 1, 1}), Matte(Color(0.5f)), {0, 0, -20});
  Place("Aside", Box({1, 1, 1}), Matte(Color(0.2f)), {40, 0, 0});
  Place("Character", Box({1, 1, 1}), Matte(Color(0.7f)), {1, 0, 0})->gameObject().SetLayer(8);
  cam->Render();
  // Only Seen's 12 triangles remain: Behind is at z = -20 with the camera at -10, Aside is far off
  // to the right, and Character is in view but on the masked layer 8.
  EXPECT_EQ(renderer_->lastFrame().triangles, 12);
  seen->gameObject().SetActive(false);
  cam->Render();
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 0);
}

TEST_F(RendererTest, ParticlesDrawAfterTheSceneAsDots) {
  Open({64, 64});
  Camera* cam = LookFrom({0, 0, -6}, {0, 0, 0});
  cam->targetTexture = std::make_shared<RenderTexture>(64, 64);
  auto* ps = &GameObject::Create("Burst").AddComponent<ParticleSystem>();
  ps->startColor = Color(1, 0.8f, 0.1f, 1);
  // Without speed, radius or gravity the particles stay at the origin, where the pixel is read.
  ps->startSpeed = 0.0f;
  ps->shapeRadius = 0.0f;
  ps->startSize = 1.5f;
  ps->gravity = 0.0f;
  ps->burstCount = 3;
  ps->Play();
  cam->Render();
  EXPECT_EQ(renderer_->lastFrame().drawCalls, 1);
  const Color p = At(cam->targetTexture->ReadPixels(), *cam, {0, 0, 0});
  EXPECT_GT(p.r, 0.8f);
  EXPECT_GT(p.g, 0.5f);
  EXPECT_LT(p.b, 0.3f);
}

}  // namespace
