/*
 * Draws nothing: each Draw call only resets the stored count to zero, and drawCalls reports that
 * count.
 */
#include "engine/render/UiRenderer.h"

// Placeholder until the UI drawing lands.
struct UiRenderer::Impl {
  int drawCalls = 0;
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;
void UiRenderer::Draw(int, int, GlTextureCache&) { impl_->drawCalls = 0; }
int UiRenderer::drawCalls() const { return impl_->drawCalls; }
