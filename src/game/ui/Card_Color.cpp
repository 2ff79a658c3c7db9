/*
 * Paints a swatch and switches its marked look, skipping parts not set.
 */
#include "game/ui/Card_Color.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"

void Card_Color::SetColor(const Color& color) {
  // Alpha is forced to 1, so a translucent colour still shows solid.
  if (img_Color) img_Color->color = Color(color.r, color.g, color.b, 1.0f);
}

void Card_Color::SetMarked(bool marked) {
  if (outline) outline->color = marked ? Color(1.0f, 1.0f, 1.0f, 1.0f) : Color(0.0f, 0.0f, 0.0f, 50.0f / 255.0f);
  if (obj_Arrow) obj_Arrow->SetActive(marked);
}
