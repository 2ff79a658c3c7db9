/*
 * Builds the widget tree of a day screen in code and writes the address of each part the form
 * works with later into the form's own fields. Build makes the root, then hands it to TopBar,
 * Countdown and Upgrades in turn, which share nothing but the form and the parent they are given.
 * Clicks travel the other way, through listeners that hold a reference to the form, so the form
 * has to outlive its buttons. Three of the form's lists are filled by appending with no clearing
 * first, so a second Build on the same form would double their entries.
 */
#include "game/ui/ZombieCityWidgets.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenAlpha.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameTuning.h"
#include "game/match/GameTimer.h"
#include "game/ui/Card_Property.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCardFace{0.30f, 0.22f, 0.46f, 1.0f};
const Color kZombieGreen{0.55f, 0.9f, 0.35f, 1.0f};

// Sizes are in canvas units. The top bar's rows are stacked from these by hand: the shields start
// at 28 + 112 + 16 = 156 below the top edge, and the zombie count at 28 + 100 + 14 = 142, so a new
// size here moves the row beneath it.
constexpr float kMargin = 28.0f;
constexpr float kTopBarHeight = 100.0f;
constexpr float kPauseSize = 112.0f;
constexpr float kCardWidth = 236.0f;
constexpr float kCardHeight = 400.0f;
constexpr float kSlide = 700.0f;

const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopCentre{0.5f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kBottom{0.5f, 0.0f};
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kMiddleLeft{0.0f, 0.5f};

// The box is square, but preserveAspect keeps a picture that isn't square from being stretched to
// fill it.
RectTransform& Icon(const std::string& name, Transform& parent, const std::string& sprite, Vector2 position,
                    float size) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, {size, size});
  UiBuilder::AddImage(rt, sprite).preserveAspect = true;
  return rt;
}

// A dark pill with an icon on its left and a label filling the rest.
Label& Pill(RectTransform& pill, const std::string& sprite, const std::string& labelName, const std::string& text,
            int fontSize, const Color& colour = kWhite) {
  UiBuilder::AddImage(pill, "panel_round_dark");
  // Everything inside is scaled from the pill's height, read from sizeDelta, so the pill must have
  // a fixed size before it comes here. At a height of 100 the icon is 70 wide and centred at 46,
  // so it ends at 81, and the label runs from 84 to 22 short of the right end.
  const float h = pill.sizeDelta.y;
  RectTransform& icon = UiBuilder::Pinned("icon", pill, kMiddleLeft, {h * 0.46f, 0.0f}, {h * 0.7f, h * 0.7f});
  // The position is set again after the pivot moves, so that 0.46 of the height places the middle
  // of the icon and not its left edge.
  icon.pivot = kCentre;
  icon.SetAnchoredPosition({h * 0.46f, 0.0f});
  UiBuilder::AddImage(icon, sprite).preserveAspect = true;
  RectTransform& rt = UiBuilder::FullScreen(labelName, pill);
  rt.SetOffsetMin({h * 0.84f, 0.0f});
  rt.SetOffsetMax({-h * 0.22f, 0.0f});
  return UiBuilder::AddLabel(rt, text, fontSize, colour, 4.0f);
}

// The image has to accept raycasts for a press to reach the button. It is also the button's target
// graphic, so the face passed in should be the one on this same widget.
Button& MakeButton(RectTransform& rt, Image& face) {
  face.raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  return button;
}

void TopBar(FormZombieCity& form, RectTransform& all, GUIManager& gui) {
  RectTransform& top = UiBuilder::FullScreen("TopBar", all);
  auto& slide = top.gameObject().AddComponent<TweenPosition>();
  slide.from = Vector3(0.0f, kSlide, 0.0f);
  slide.to = Vector3(0.0f);
  slide.duration = 0.3f;
  slide.easing = Ease::EaseOut;
  // The slide is left switched off at factor 1, its `to` end, so the bar rests in place until the
  // form plays the tween. The end points are set first because the factor is measured between
  // them.
  slide.SetEnabled(false);
  slide.SetFactor(1.0f);
  form.twn_Pos.push_back(&slide);

  // The pause button, and under it one shield per charge bought.
  RectTransform& pause = UiBuilder::Pinned("obj_Pause", top, kTopLeft, {kMargin, -kMargin}, {kPauseSize, kPauseSize});
  MakeButton(pause, UiBuilder::AddImage(pause, "button_blue")).onClick.AddListener([&form] { form.BtnPause(); });
  Icon("icon_Pause", pause, "icon_pause", {0, 5}, 62);
  form.obj_Pause = &pause.gameObject();
  RectTransform& shields = UiBuilder::Pinned("ListShield", top, kTopLeft, {kMargin, -kMargin - kPauseSize - 16},
                                             {ZombieCityWidgets::kShieldIcons * 78.0f, 78});
  for (int i = 0; i < ZombieCityWidgets::kShieldIcons; ++i) {
    // The offsets run from -156 to 156 in steps of 78, which is balanced around zero for five
    // icons only. If kShieldIcons changes, the -156 must change with it, to half of (count - 1) *
    // 78.
    RectTransform& s = Icon("Shield_" + std::to_string(i), shields, "icon_shield", {-156.0f + 78.0f * i, 0}, 70);
    auto& fade = s.gameObject().AddComponent<TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    fade.SetEnabled(false);
    // Factor 0 is the transparent end, so a shield stays unseen until its own fade is run. The
    // list keeps them in order from left to right.
    fade.SetFactor(0.0f);
    form.twn_ListShield.push_back(&fade);
  }

  // The day and, under it, the zombies left.
  RectTransform& day = UiBuilder::Pinned("obj_Day", top, kTopCentre, {0, -kMargin}, {320, kTopBarHeight});
  UiBuilder::AddImage(day, "button_red");
  RectTransform& dayText = UiBuilder::FullScreen("txt_Day", day);
  // The label's top edge goes 4 units past the button's, which lifts the centre of the text by 2.
  dayText.SetOffsetMax({0, 4});
  form.txt_Day = &UiBuilder::AddLabel(dayText, "Day 1", 58, kWhite, 5.0f);
  form.obj_Day = &day.gameObject();
  RectTransform& left =
      UiBuilder::Pinned("obj_RemainingZombie", top, kTopCentre, {0, -kMargin - kTopBarHeight - 14}, {260, 84});
  form.txt_RemainingZombie = &Pill(left, "icon_skull", "txt_RemainingZombie", "0", 50, kZombieGreen);
  form.obj_RemainingZombie = &left.gameObject();

  // Gold at the top right; a red flash over it says the gold is short.
  RectTransform& gold = UiBuilder::Pinned("Gold", top, kTopRight, {-kMargin, -kMargin}, {290, kTopBarHeight});
  form.txt_Gold = &Pill(gold, "icon_coin", "txt_Gold", "0", 52, PopupLayout::kGold);
  // This tween is stored in the manager and not in the form, replacing the pointer it held before,
  // so the flash on this screen's gold is the one the manager plays from now on.
  gui.twn_Alpha_Gold = &UiBuilder::AddGoldFlash(gold);
}

// "3", "2", "1", "Go!" over the middle of the street.
void Countdown(FormZombieCity& form, RectTransform& all) {
  RectTransform& ready = UiBuilder::Widget("obj_Ready", all, {0, 260}, {700, 420});
  RectTransform& text = UiBuilder::FullScreen("txt_ReadyCount", ready);
  form.txt_ReadyCount = &UiBuilder::AddLabel(text, "3", 300, PopupLayout::kGold, 12.0f);
  auto& pop = text.gameObject().AddComponent<TweenScale>();
  pop.from = Vector3(1.8f, 1.8f, 1.0f);
  pop.to = Vector3(1.0f);
  pop.duration = 0.35f;
  pop.easing = Ease::EaseOut;
  // The pop waits for the form: each run shrinks the number from 1.8 times its size to its normal
  // one in 0.35 seconds.
  pop.SetEnabled(false);
  form.twn_Scale_ReadyCount = &pop;
  form.obj_Ready = &ready.gameObject();
  ready.gameObject().SetActive(false);
}

// Builds one property card. The index serves both as the id and, by a plain cast, as the Property
// value, so the order of the enum decides which property a card sells.
Card_Property& Card(FormZombieCity& form, RectTransform& panel, int i, float x, float y) {
  RectTransform& rt = UiBuilder::Widget("Card_Property_" + std::to_string(i), panel, {x, y}, {kCardWidth, kCardHeight});
  auto& card = rt.gameObject().AddComponent<Card_Property>();
  card.id = i;
  card.type = static_cast<Property>(i);
  UiBuilder::AddImage(rt, "card", kCardFace);
  RectTransform& glow = UiBuilder::Widget("Glow", rt, {0, 100}, {200, 200});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.85f, 0.5f, 0.35f));
  // Every card is built with the same picture whatever its type; the Image is kept in the card so
  // that it can be changed afterwards.
  RectTransform& icon = Icon("icon", rt, "property_shieldtime", {0, 100}, 150);
  card.icon = icon.gameObject().GetComponent<Image>();
  RectTransform& value = UiBuilder::Widget("txt_Value", rt, {0, -32}, {kCardWidth - 20, 110});
  card.txt_Value = &UiBuilder::AddLabel(value, "", 32, kWhite, 3.0f);

  RectTransform& buy = UiBuilder::Widget("obj_BtnBuy_" + std::to_string(i), rt, {0, -140}, {kCardWidth - 24, 96});
  card.img_Button = &UiBuilder::AddImage(buy, "button_green");
  // The listener copies this pointer, so each button hands its own card to the form long after
  // this function has returned.
  Card_Property* self = &card;
  MakeButton(buy, *card.img_Button).onClick.AddListener([&form, self] { form.BtnUpdate(*self); });
  Icon("icon_Coin", buy, "icon_coin", {-62, 4}, 56);
  RectTransform& cost = UiBuilder::Widget("txt_Cost", buy, {26, 4}, {140, 80});
  card.txt_Cost = &UiBuilder::AddLabel(cost, "0", 44, kWhite, 4.0f);
  card.obj_BtnBuy = &buy.gameObject();

  // This plate has the same place and size as the buy button and starts hidden. Showing it should
  // go together with hiding obj_BtnBuy, or the two overlap.
  RectTransform& max = UiBuilder::Widget("obj_Max", rt, {0, -140}, {kCardWidth - 24, 96});
  UiBuilder::AddImage(max, "button_orange", Color(1.0f, 1.0f, 1.0f, 0.9f));
  RectTransform& maxText = UiBuilder::FullScreen("txt_Max", max);
  maxText.SetOffsetMax({0, 4});
  UiBuilder::AddLabel(maxText, "MAX", 50, kWhite, 5.0f);
  card.obj_Max = &max.gameObject();
  max.gameObject().SetActive(false);
  return card;
}

// The upgrade panel at the bottom, clear of the banner strip.
void Upgrades(FormZombieCity& form, RectTransform& all, const GameTuning& catalogue) {
  RectTransform& group = UiBuilder::Pinned("obj_Upgrade", all, kBottom, {0, 150}, {1040, 800});
  RectTransform& panel = PopupLayout::Panel("Panel", group, {0, -20}, {1040, 740});
  form.txt_UpgradeTitle = &PopupLayout::Ribbon(panel, "Day 1", "button_red");
  PopupLayout::PanelText("txt_Hint", panel, {0, 250}, {960, 60}, "Upgrades last for every day", 38);
  const int cards = static_cast<int>(catalogue.listProperty.size());
  const float step = kCardWidth + 14.0f;
  for (int i = 0; i < cards; ++i) {
    // Centres the row on the panel for whatever number of properties there is. Four cards with a
    // step of 250 stand at -375, -125, 125 and 375, and span 986 of the panel's 1040 units; a
    // fifth would not fit at this width. An empty list gives no cards.
    const float x = (static_cast<float>(i) - (cards - 1) * 0.5f) * step;
    form.cardProperty.push_back(&Card(form, panel, i, x, 20));
  }
  Button& play =
      PopupLayout::TextButton("BtnPlayGame", panel, {0, -275}, {520, 150}, "button_green", "PLAY", "icon_play", 64);
  play.onClick.AddListener([&form] { form.BtnPlayGame(); });
  form.obj_Upgrade = &group.gameObject();
  group.gameObject().SetActive(false);
}

}  // namespace

void ZombieCityWidgets::Build(FormZombieCity& form, RectTransform& canvas, GUIManager& gui,
                              const GameTuning& catalogue) {
  // The canvas group and the timer sit on the canvas itself, above obj_All, so hiding obj_All
  // leaves both of them active.
  form.CanvasGroupAll = &canvas.gameObject().AddComponent<CanvasGroup>();
  form.gt = &canvas.gameObject().AddComponent<GameTimer>();
  RectTransform& all = UiBuilder::FullScreen("obj_All", canvas);
  form.obj_All = &all.gameObject();
  form.color_ButtonOn = kWhite;
  form.color_ButtonOff = Color(0.55f, 0.55f, 0.6f, 1.0f);
  form.color_TextCostOn = kWhite;
  form.color_TextCostOff = Color(1.0f, 0.45f, 0.4f, 1.0f);
  TopBar(form, all, gui);
  Countdown(form, all);
  Upgrades(form, all, catalogue);
}
