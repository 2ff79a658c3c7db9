#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/ShotSubject.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Image;
class Label;
class Transform;

// The picture of the user's character with its place and name, taken the
// first time the popup opens on an end screen, browsable among the last
// three, and shared from here.
class Popup_ShareImage : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_ShareImage";
  // The sprite name the picture on view is drawn under.
  static constexpr const char* kSprite = "share_img_show";

  int indexImg = 0;
  Ref<Image> img_show;
  Ref<GameObject> btn_next, btn_back;
  Ref<Label> txt_Count;  // "2 / 3"
  bool isShow = false;   // this popup has taken its picture

  void Show() override;
  void Btn_NextImg();
  void Btn_BackImg();
  void Btn_NativeShare();
  void Btn_Close();
  // The picture at indexImg, and the arrows that lead to others.
  void Refresh();

  // The user's character as the end screen leaves it, ready to be pictured.
  static ShotSubject UserSubject();

  static GameObject& Build(Transform* parent);

 private:
  Routine TakeAndShow();
};
