#include "game/characters/CharacterModel.h"

void CharacterModel::SetWeaponModel(const std::string&, GameObject*, GameObject*, const Color&, int, int, int) {}
Obj_3D* CharacterModel::AddModel(const std::string&, Transform*) { return nullptr; }
void CharacterModel::SetSkinModel(int, CharacterBase*) {}
void CharacterModel::SetBossModel(int) {}
void CharacterModel::BindFigure() {}
