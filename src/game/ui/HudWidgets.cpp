#include "game/ui/HudWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameTuning.h"
#include "game/match/GameTimer.h"
#include "game/ui/Card_TopPlayer.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCountdown{1.0f, 0.33f, 0.22f, 1.0f};
// Opponents' rows before the standings paint them.
const Color kRowShade{0.0f, 0.0f, 0.0f, 160.0f / 255.0f};

// Kept clear of the screen's edges and the phone's notch.
constexpr float kMargin = 28.0f;
constexpr float kTopBarHeight = 100.0f;
constexpr float kPauseSize = 112.0f;
// The row pill's rounded ends need at least this height.
constexpr float kRowHeight = 60.0f;
constexpr float kRowWidth = 296.0f;
// Room for three digits of kills on one line, the name after them.
constexpr float kCountX = 114.0f;
constexpr float kCountWidth = 64.0f;
constexpr float kRowGap = 8.0f;
// The user's own row sits a little apart from the top three.
constexpr float kOwnRowGap = 22.0f;
// How far above its place the display waits on the home screen.
constexpr float kSlideIn = 700.0f;

const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopCentre{0.5f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kMiddleLeft{0.0f, 0.5f};


RectTransform& Icon(const std::string& name, Transform& parent, const std::string& sprite, Vector2 position, float size,
                    const Color& tint = kWhite) {
  RectTransform& rt = UiBuilder::Pinned(name, parent, kMiddleLeft, position, {size, size});
  rt.pivot = kCentre;
  rt.SetAnchoredPosition(position);
  UiBuilder::AddImage(rt, sprite, tint).preserveAspect = true;
  return rt;
}

// A dark rounded pill at the top centre with an icon on its left and a label filling the rest.
Label& TopPill(RectTransform& pill, const std::string& iconName, const std::string& sprite,
               const std::string& labelName, const std::string& text, int fontSize) {
  UiBuilder::AddImage(pill, "panel_round_dark");
  const float h = pill.sizeDelta.y;
  Icon(iconName, pill, sprite, {h * 0.46f, 0.0f}, h * 0.7f);
  RectTransform& rt = UiBuilder::NewRect(labelName, pill);
  rt.SetStretch();
  rt.SetOffsetMin({h * 0.84f, 0.0f});
  rt.SetOffsetMax({-h * 0.22f, 0.0f});
  return UiBuilder::AddLabel(rt, text, fontSize, kWhite, 4.0f);
}

// The Raroza VI clock: a group over the whole screen, so the big last-seconds
// number shows and hides with the clock.
void Clock(FormGamePlay& form, RectTransform& hud, const GameTuning& catalogue) {
  RectTransform& group = UiBuilder::FullScreen("obj_Time", hud);
  // Narrow enough to sit between the standings and the pause button on a 9:21 phone.
  RectTransform& pill = UiBuilder::Pinned("Clock", group, kTopCentre, {0.0f, -kMargin}, {290.0f, kTopBarHeight});
  Label& clock = TopPill(pill, "icon_Clock", "icon_timer", "txt_time", GameTimer::ClockText(catalogue.time), 54);

  // Above the user's character (the screen's centre), under the kill texts.
  RectTransform& big = UiBuilder::Widget("txt_TimeEnd", group, {0.0f, 290.0f}, {560.0f, 360.0f});
  Label& last = UiBuilder::AddLabel(big, "", 300, kCountdown, 10.0f);
  // Each new second pops in large and settles.
  auto& pop = big.gameObject().AddComponent<TweenScale>();
  pop.from = Vector3(1.45f, 1.45f, 1.0f);
  pop.to = Vector3(1.0f);
  pop.duration = 0.3f;
  pop.easing = Ease::EaseOut;
  pop.SetEnabled(false);
  big.gameObject().SetActive(false);

  form.obj_Time = &group.gameObject();
  form.txt_time = &clock;
  form.txt_TimeEnd = &last;
  if (form.gt) {
    form.gt->txt_time = &clock;
    form.gt->txt_TimeEnd = &last;
  }
}

// The Survival head count, where the clock stands in Raroza VI.
void HeadCount(FormGamePlay& form, RectTransform& hud, const GameTuning& catalogue) {
  // Survival shows no standings, so the count may take more of the top.
  RectTransform& pill = UiBuilder::Pinned("obj_Alive", hud, kTopCentre, {0.0f, -kMargin}, {400.0f, kTopBarHeight});
  // The map's whole field, the user and its amountAI - 1 opponents, as the
  // population manager will count it from the first tick of play on.
  int field = 0;
  for (const Data_Map& map : catalogue.listMap)
    if (map.formUI == form.idForm) field = map.amountAI;
  form.txt_alive = &TopPill(pill, "icon_Alive", "icon_person", "txt_alive", "Alive: " + std::to_string(field), 56);
  form.obj_Alive = &pill.gameObject();
}

Card_TopPlayer& Row(const std::string& name, RectTransform& parent, float y, int idCard) {
  RectTransform& card = UiBuilder::Pinned(name, parent, kTopLeft, {0.0f, y}, {kRowWidth, kRowHeight});
  auto& row = card.gameObject().AddComponent<Card_TopPlayer>();
  row.idCard = idCard;

  RectTransform& all = UiBuilder::FullScreen("obj_All", card);
  row.obj_All = &all.gameObject();
  row.img_BG = &UiBuilder::AddImage(all, "indicator_badge", kRowShade);

  // The standings write the texts when they show the row.
  auto cell = [&all](const std::string& cellName, float x, float width) -> RectTransform& {
    return UiBuilder::Pinned(cellName, all, kMiddleLeft, {x, 0.0f}, {width, kRowHeight});
  };
  row.txt_IDTop = &UiBuilder::AddLabel(cell("txt_IDTop", 10, 52), "", 30, kWhite, 3.0f, TextAnchor::MiddleLeft);
  RectTransform& icon = cell("icon_Kill", 62, 36);
  icon.sizeDelta = {36, 36};
  row.icon_Kill = &UiBuilder::AddImage(icon, "icon_skull");
  row.icon_Kill->preserveAspect = true;
  row.txt_X = &UiBuilder::AddLabel(cell("txt_X", 98, 16), "x", 24, kWhite, 3.0f);
  row.txt_KillCount =
      &UiBuilder::AddLabel(cell("txt_KillCount", kCountX, kCountWidth), "0", 30, kWhite, 3.0f, TextAnchor::MiddleLeft);
  const float nameX = kCountX + kCountWidth + 4.0f;
  row.txt_Name = &UiBuilder::AddLabel(cell("txt_Name", nameX, kRowWidth - nameX - 8), "", 26, kWhite, 3.0f,
                                      TextAnchor::MiddleLeft);
  // Only the end screen's standings show a reward.
  RectTransform& reward = cell("txt_Reward", kRowWidth - 80, 64);
  row.txt_Reward = &UiBuilder::AddLabel(reward, "", 28, kWhite, 3.0f, TextAnchor::MiddleRight);
  reward.gameObject().SetActive(false);

  all.gameObject().SetActive(false);
  return row;
}

void Standings(FormGamePlay& form, RectTransform& hud) {
  const float height = HudWidgets::kStandingsRows * (kRowHeight + kRowGap) + kOwnRowGap + kRowHeight;
  RectTransform& group = UiBuilder::Pinned("Standings", hud, kTopLeft, {kMargin, -kMargin}, {kRowWidth, height});
  float y = 0.0f;
  for (int j = 0; j < HudWidgets::kStandingsRows; ++j) {
    form.card_Top_AI.push_back(&Row("card_Top_AI_" + std::to_string(j), group, y, j));
    y -= kRowHeight + kRowGap;
  }
  form.card_Top_Player = &Row("card_Top_Player", group, y - kOwnRowGap, HudWidgets::kStandingsRows);
}

// Opens the settings over the match (the arenas' pause does not stop play).
GameObject& PauseButton(const std::string& name, RectTransform& hud, FormGamePlay& form) {
  RectTransform& rt = UiBuilder::Pinned(name, hud, kTopRight, {-kMargin, -kMargin}, {kPauseSize, kPauseSize});
  Image& face = UiBuilder::AddImage(rt, "button_blue");
  face.raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener([&form] { form.BtnPause(); });
  RectTransform& glyph = UiBuilder::Widget("icon_Pause", rt, {0.0f, 5.0f}, {62.0f, 62.0f});
  UiBuilder::AddImage(glyph, "icon_pause").preserveAspect = true;
  return rt.gameObject();
}

}  // namespace

void HudWidgets::Build(FormGamePlay& form, RectTransform& canvas, const GameTuning& catalogue) {
  RectTransform& hud = UiBuilder::FullScreen("HUD", canvas);
  // Off the top of the screen on the home screen; play slides it in.
  auto& slide = hud.gameObject().AddComponent<TweenPosition>();
  slide.from = Vector3(0.0f, kSlideIn, 0.0f);
  slide.to = Vector3(0.0f);
  slide.duration = 0.3f;
  slide.easing = Ease::EaseOut;
  slide.SetEnabled(false);
  slide.SetFactor(0.0f);
  form.twn_Pos_Gameplay.push_back(&slide);
  Clock(form, hud, catalogue);
  HeadCount(form, hud, catalogue);
  Standings(form, hud);
  form.obj_Pause_Classic = &PauseButton("obj_Pause_Classic", hud, form);
  form.obj_Pause_Survival = &PauseButton("obj_Pause_Survival", hud, form);
}
