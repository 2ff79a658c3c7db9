#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Image;
class Label;
class Transform;

// Shows the badge of the rank left behind and the badge of the rank gained.
// However it closes, its onOk runs once.
class Popup_RankUp : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_RankUp";

  Ref<Image> img_RankOld, img_RankNew;
  Ref<Label> txt_Unlock;
  std::function<void()> onOk;

  void Show() override;
  void Close(bool hideForm) override;
  void BtnOk();
  void BtnClose();

  static GameObject& Build(Transform* parent);
};
