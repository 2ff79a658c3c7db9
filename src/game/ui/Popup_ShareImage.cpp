/*
 * Takes a picture of the user's character the first time the popup is shown, then lets the user
 * page through the kept pictures and share. Show hands the work to a coroutine run by
 * SocialSharing, which takes the shot described by UserSubject; its `keep` callback stores the
 * picture in GameManager's list. TakeAndShow waits for the shot to complete before the popup
 * appears. Refresh redraws everything from indexImg and that list, so callers set the index and
 * then call it.
 */
#include "game/ui/Popup_ShareImage.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/FireBaseManager.h"
#include "game/services/SocialSharing.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/Popup_EndGame.h"
#include "game/ui/UiBuilder.h"

namespace {

void SetShown(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

void ResetMainCamera() {
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->cam_Follower) gui->cam_Follower->ResetMainCamera();
}

// Gives 0 without a GameManager, so a count above 0 also tells the caller that the manager exists.
int Pictures() {
  GameManager* gm = GameManager::instance;
  return gm ? static_cast<int>(gm->ds.size()) : 0;
}

}  // namespace

// The callbacks hold their own Ref to the player and test it when run, since the shot goes on
// after this function has returned. Without a player the subject keeps its default body, anchor
// and value.
ShotSubject Popup_ShareImage::UserSubject() {
  ShotSubject subject;
  GUIManager* gui = GUIManager::instance;
  const Ref<PlayerController> user = gui ? gui->playerInstance.get() : nullptr;
  if (user) {
    subject.body = &user->transform();
    subject.anchor = user->tran_Rotate;
    subject.value = user->point_gold;
  }
  const auto* end = gui ? dynamic_cast<const Popup_EndGame*>(gui->popup_EndGame.get()) : nullptr;
  // `top` counts from 0 and the place from 1: a top of 3 gives place 4. Without an end popup the
  // place is 1.
  subject.place = (end ? end->top : 0) + 1;
  if (DataLoader::gameSave) subject.name = DataLoader::gameSave->user_name;
  // Read through a callback, so the shot gets the animation state of the moment it asks and not
  // the one at build time.
  subject.animation = [user] { return user ? user->ani : Ani_State::Idle; };
  subject.clearIdle = [user] {
    Animator* anim = user && user->characterModel ? user->characterModel->TempAnimator.get() : nullptr;
    if (!anim) return;
    anim->SetBool(EnumName(Ani_Parameter::IsIdle), false);
    // The idle row is sent again when the pose asks for it.
    user->ani_Apply = Ani_State::None;
  };
  subject.startShot = [user] {
    if (user) user->StartShot();
  };
  subject.endShot = [user](Ani_State old) {
    if (user) user->EndShot(old);
  };
  // Takes over the picture and passes it on to the list Refresh reads; without a GameManager it is
  // dropped.
  subject.keep = [](TexturePtr picture) {
    if (GameManager* gm = GameManager::instance) gm->AddTextureOnList(std::move(picture));
  };
  subject.resetMainCamera = ResetMainCamera;
  return subject;
}

void Popup_ShareImage::Show() {
  // On later openings no new shot is taken, and indexImg stays where the user left it.
  if (isShow) {
    Refresh();
    PopupBase::Show();
    return;
  }
  // Set before the sharing is looked up, so an opening that fails to take a picture also uses up
  // the one attempt.
  isShow = true;
  SocialSharing* sharing = SocialSharing::instance;
  if (!sharing || !sharing->isActiveAndEnabled()) {
    Log::Error("Popup_ShareImage: no SocialSharing in this scene; no new picture");
    // Falls back to the newest picture already kept, or to index 0 when there is none.
    indexImg = Pictures() > 0 ? Pictures() - 1 : 0;
    Refresh();
    PopupBase::Show();
    return;
  }
  // Run by the sharing, which is up while this popup waits hidden.
  sharing->StartCoroutine(TakeAndShow());
}

// Show has checked that the sharing exists and is active before starting this, so it is used here
// without a test.
Routine Popup_ShareImage::TakeAndShow() {
  const Ref<Popup_ShareImage> self = this;
  SocialSharing* sharing = SocialSharing::instance;
  sharing->TakeScreenShot(UserSubject());
  co_await NextFrame();
  // Polled rather than awaited through a predicate: a Ref caught in a
  // temporary of a co_await expression is released twice by some compilers.
  const Ref<SocialSharing> taker = sharing;
  while (taker && !taker->isComplete) co_await NextFrame();
  // Frames have passed since the start, so the popup may be gone by now.
  if (!self) co_return;
  // The newest picture is at the end of the list: with 3 pictures the index becomes 2.
  self->indexImg = Pictures() > 0 ? Pictures() - 1 : 0;
  self->Refresh();
  // Names the base on purpose: the override would see isShow set and refresh a second time.
  self->PopupBase::Show();
}

void Popup_ShareImage::Refresh() {
  GameManager* gm = GameManager::instance;
  const int count = Pictures();
  // The upper bound is applied first. With no pictures it gives -1, which the next line lifts to
  // 0. The arrow handlers step the index unchecked and rely on this clamp.
  if (indexImg >= count) indexImg = count - 1;
  if (indexImg < 0) indexImg = 0;
  const TexturePtr shown = count > 0 ? gm->ds[static_cast<size_t>(indexImg)] : nullptr;
  if (shown) {
    // The one sprite name is registered again for each picture, and the loader holds its own copy
    // of the texture pointer.
    SpriteAtlas::Current().Register(kSprite, [shown] {
      SpriteImage image;
      image.texture = shown;
      return image;
    });
  }
  if (img_show) {
    // Without a picture the image loses its sprite and becomes a plain dark area.
    img_show->sprite = shown ? Sprite(kSprite) : Sprite();
    img_show->color = shown ? Color(1.0f) : Color(0.2f, 0.16f, 0.3f, 1.0f);
  }
  SetShown(btn_back, indexImg > 0);
  // With an empty list this compares 0 with -1, so both arrows are hidden.
  SetShown(btn_next, indexImg < count - 1);
  if (txt_Count) txt_Count->text = count > 0 ? std::to_string(indexImg + 1) + " / " + std::to_string(count) : "";
}

void Popup_ShareImage::Btn_NextImg() {
  GUIManager::PlayClick();
  ++indexImg;
  Refresh();
}

void Popup_ShareImage::Btn_BackImg() {
  GUIManager::PlayClick();
  --indexImg;
  Refresh();
}

void Popup_ShareImage::Btn_NativeShare() {
  GUIManager::PlayClick();
  if (FireBaseManager::me) FireBaseManager::me->post_event_click_share();
  if (SocialSharing::instance) {
    SocialSharing::instance->ShareImage();
  } else {
    Log::Error("Popup_ShareImage: no SocialSharing in this scene; nothing shared");
  }
}

void Popup_ShareImage::Btn_Close() {
  GUIManager::PlayClick();
  Close(true);
  // Undoes the camera change made for the shot once the popup is closed.
  ResetMainCamera();
}

GameObject& Popup_ShareImage::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_ShareImage", parent);
  auto& popup = root.gameObject().AddComponent<Popup_ShareImage>();
  popup.idPopup = PopupUI::PopupShareImage;

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 40}, {900, 1380});
  PopupLayout::Ribbon(panel, "SNAPSHOT", "button_blue");
  Button& close = PopupLayout::CloseButton("Btn_Close_Share", panel);
  close.onClick.AddListener([&popup] { popup.Btn_Close(); });

  // The picture in a frame, at its own 3 : 4.
  RectTransform& frame = UiBuilder::Widget("Frame", panel, {0, 90}, {636, 836});
  UiBuilder::AddImage(frame, "panel_round_dark");
  RectTransform& shot = UiBuilder::Widget("img_show", frame, {0, 0}, {600, 800});
  popup.img_show = &UiBuilder::AddImage(shot, "");

  Button& back = PopupLayout::IconButton("btn_back", panel, {-390, 90}, 110, "button_orange", "icon_arrow_left");
  back.onClick.AddListener([&popup] { popup.Btn_BackImg(); });
  popup.btn_back = &back.gameObject();
  Button& next = PopupLayout::IconButton("btn_next", panel, {390, 90}, 110, "button_orange", "icon_arrow_right");
  next.onClick.AddListener([&popup] { popup.Btn_NextImg(); });
  popup.btn_next = &next.gameObject();

  popup.txt_Count = &PopupLayout::PanelText("txt_Count", panel, {0, -385}, {400, 60}, "", 40);

  Button& share = PopupLayout::TextButton("Btn_NativeShare", panel, {0, -530}, {600, 150}, "button_green", "SHARE");
  share.onClick.AddListener([&popup] { popup.Btn_NativeShare(); });

  root.gameObject().SetActive(false);
  return root.gameObject();
}
