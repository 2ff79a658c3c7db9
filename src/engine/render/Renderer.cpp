#include "engine/render/Renderer.h"

// Placeholder until the GL renderer lands.
struct Renderer::Impl {};
Renderer::Renderer() = default;
Renderer::~Renderer() = default;
void Renderer::Render() {}
void Renderer::SceneUnloading(Scene&) {}
void Renderer::RenderCamera(Camera&) {}
void Renderer::ReadPixels(const RenderTexture&, Texture&) {}
Texture Renderer::ReadScreen() { return {}; }
bool Renderer::WritePng(const std::filesystem::path&, const Texture&) { return false; }
