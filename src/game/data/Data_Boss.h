#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "game/data/FieldRule.h"

// A city boss: its end-screen picture and the hat it wears.
struct Data_Boss {
  int id = 0;
  std::string sprite_Boss;
  Vector3 pos_Hat{0.0f};
  Vector3 rot_Hat{0.0f};
  float sca_Hat = 1.0f;
  std::string mesh_Hat;

  // The authored fields, in file order, with their rules (read by CatalogueReader).
  template <class Self, class V>
  static void VisitFields(Self& self, V& v) {
    v("id", self.id, FieldRule::Position());
    v("sprite_Boss", self.sprite_Boss, FieldRule::NotEmpty());
    v("pos_Hat", self.pos_Hat, FieldRule::Between(-10.0f, 10.0f, "metres on the head"));
    v("rot_Hat", self.rot_Hat, FieldRule::Angle());
    v("sca_Hat", self.sca_Hat, FieldRule::Positive(10.0f, "a scale"));
    v("mesh_Hat", self.mesh_Hat, FieldRule::NotEmpty());
  }
};
