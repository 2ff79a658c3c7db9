/*
 * Builds the widgets of the arena form's home screen and hands the form pointers to the ones it
 * will update later. Build runs one function per area; each makes a screen-filling group under
 * home, pins its widgets inside it and adds the group's slide to form.twn_Pos_MainMenu, while the
 * gold gets a slide of its own. Buttons call back into the form through lambdas that hold a
 * reference to it, so the form must outlive them. Build sets the slides to their end only after
 * they have been created. The tips, the Day Z button and the video offer start inactive, for other
 * code to turn on.
 */
#include "game/ui/HomeWidgets.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenAlpha.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/HouseAdView.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.16f, 1.0f};
const Color kShade{0.08f, 0.07f, 0.16f, 0.62f};

// Offsets run right and up from the anchor, so the margin is negated at the top and right edges:
// the gold stands at (-36, -36) from the top right corner.
constexpr float kMargin = 36.0f;
// Side of the square buttons in both columns. They stand at y 250, 10 and -230, a step of 240,
// which leaves 64 between faces for what hangs outside them: the zombie caption above its button
// and the offline amount below its own.
constexpr float kSideButton = 176.0f;
constexpr float kSlide = 520.0f;  // how far a group slides off its edge

// Anchors are fractions of the parent, x from its left and y from its bottom, so (0, 1) is the top
// left corner and (0.5, 0) the middle of the bottom edge.
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kLeft{0.0f, 0.5f};
const Vector2 kRight{1.0f, 0.5f};
const Vector2 kBottom{0.5f, 0.0f};
const Vector2 kCentre{0.5f, 0.5f};


// A group filling the screen that slides in from `offset` to its place.
RectTransform& SlidingGroup(const std::string& name, RectTransform& parent, Vector2 offset,
                            std::vector<Ref<TweenPosition>>& into) {
  // The group covers its whole parent, so widgets pinned to the screen's edges inside it land as
  // if pinned to the parent, and moving the group moves them together.
  RectTransform& group = UiBuilder::FullScreen(name, parent);
  auto& slide = group.gameObject().AddComponent<TweenPosition>();
  slide.from = Vector3(offset.x, offset.y, 0.0f);
  // The resting place is zero offset, so a tween factor of 0 means off by the given offset and 1
  // means in place. Build relies on this when it sets the factors to 1.
  slide.to = Vector3(0.0f);
  slide.duration = 0.3f;
  slide.easing = Ease::EaseOut;
  // Disabled, so the slide waits until it is started; the list it joins is how the form reaches
  // it.
  slide.SetEnabled(false);
  into.push_back(&slide);
  return group;
}

// Makes the face the graphic that takes the touches and that the button tints or swaps on a press.
// Use it for buttons with one face; the mode and city buttons have two and are wired by hand.
Button& MakeButton(RectTransform& rt, Image& face) {
  face.raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  return button;
}

// A small round button with a glyph; returns the glyph's image.
Image& RoundButton(const std::string& name, RectTransform& parent, Vector2 anchor, Vector2 position, float size,
                   const std::string& sprite, const std::string& icon, Button*& button) {
  RectTransform& rt = UiBuilder::Pinned(name, parent, anchor, position, {size, size});
  // The button goes out through the reference parameter because the return value is the glyph.
  // Callers reuse one variable for several buttons, so each must add its listener before the next
  // call overwrites it.
  button = &MakeButton(rt, UiBuilder::AddImage(rt, sprite));
  RectTransform& g = UiBuilder::Widget("icon", rt, {0, 4}, {size * 0.62f, size * 0.62f});
  Image& glyph = UiBuilder::AddImage(g, icon);
  glyph.preserveAspect = true;
  return glyph;
}

// A red dot on a button's corner: something waits there.
GameObject& Tip(const std::string& name, RectTransform& button) {
  // An offset of 10 right and 10 up from the corner makes the dot overhang the button instead of
  // covering its picture.
  RectTransform& dot = UiBuilder::Pinned(name, button, kTopRight, {10, 10}, {58, 58});
  UiBuilder::AddImage(dot, "circle", Color(0.93f, 0.2f, 0.2f, 1.0f));
  RectTransform& mark = UiBuilder::FullScreen("txt_Mark", dot);
  UiBuilder::AddLabel(mark, "!", 40, kWhite, 2.0f);
  // The dot grows from a fifth of its size with a bounce. The tween is left disabled and the dot
  // inactive, so showing a tip takes turning the object on, and the bounce has to be started
  // separately.
  auto& pop = dot.gameObject().AddComponent<TweenScale>();
  pop.from = Vector3(0.2f);
  pop.to = Vector3(1.0f);
  pop.duration = 0.35f;
  pop.easing = Ease::BounceOut;
  pop.SetEnabled(false);
  dot.gameObject().SetActive(false);
  return dot.gameObject();
}

// A square side button: a coloured face, a picture and a caption under it.
RectTransform& SideButton(const std::string& name, RectTransform& parent, Vector2 anchor, Vector2 position,
                          const std::string& sprite, const std::string& picture, const std::string& caption,
                          Button*& button) {
  RectTransform& rt = UiBuilder::Pinned(name, parent, anchor, position, {kSideButton, kSideButton});
  // As with the round button, the Button leaves through the reference parameter. The rectangle is
  // returned instead of the picture, so callers can hang a tip or a gauge on it.
  button = &MakeButton(rt, UiBuilder::AddImage(rt, sprite));
  RectTransform& pic = UiBuilder::Widget("icon", rt, {0, 16}, {kSideButton * 0.62f, kSideButton * 0.62f});
  UiBuilder::AddImage(pic, picture).preserveAspect = true;
  RectTransform& text = UiBuilder::Pinned("txt_Caption", rt, {0.5f, 0.0f}, {0, 6}, {kSideButton + 40, 56});
  UiBuilder::AddLabel(text, caption, 34, kWhite, 4.0f);
  return rt;
}

void TopBar(FormGamePlay& form, RectTransform& home) {
  RectTransform& top = SlidingGroup("TopBar", home, {0, kSlide}, form.twn_Pos_MainMenu);

  // The rank badge, the experience bar beside it.
  RectTransform& rank = UiBuilder::Pinned("img_Rank", top, kTopLeft, {kMargin, -kMargin}, {150, 150});
  // The sprite and the rank name below are starting values; the form gets both pointers to replace
  // them.
  form.img_Rank = &UiBuilder::AddImage(rank, "rank_0");
  form.img_Rank->preserveAspect = true;
  RectTransform& caption = UiBuilder::Pinned("txt_Rank", top, kTopLeft, {kMargin + 166, -kMargin - 14}, {360, 50});
  form.txt_Rank = &UiBuilder::AddLabel(caption, "Bronze I", 36, kWhite, 4.0f, TextAnchor::MiddleLeft);
  // The bar's background is 12 wider than kExpBarWidth and the fill starts 6 in, so a full fill
  // leaves 6 free at both ends. Its height, 34 in 46, leaves the same 6 above and below.
  const float barWidth = FormGamePlay::kExpBarWidth;
  RectTransform& back = UiBuilder::Pinned("ExpBar", top, kTopLeft, {kMargin + 166, -kMargin - 76}, {barWidth + 12, 46});
  UiBuilder::AddImage(back, "bar_bg");
  // Starts with no width and is anchored to the left end, so experience is shown by setting the
  // width, from 0 up to kExpBarWidth, not by a fill amount as the offline gauge does.
  RectTransform& fill = UiBuilder::Pinned("img_ExpCore", back, {0.0f, 0.5f}, {6, 0}, {0, 34});
  form.img_ExpCore = &UiBuilder::AddImage(fill, "bar_fill", Color(0.45f, 0.85f, 1.0f, 1.0f));

  // Gold at the top right, with its own slide so it can stay over popups.
  RectTransform& goldGroup = UiBuilder::FullScreen("GoldGroup", home);
  // Same slide as the groups, but written out because SlidingGroup would put it into
  // twn_Pos_MainMenu, and it would then leave together with the rest. Its parent is home and not
  // the top group for the same reason.
  auto& goldSlide = goldGroup.gameObject().AddComponent<TweenPosition>();
  goldSlide.from = Vector3(0, kSlide, 0);
  goldSlide.to = Vector3(0.0f);
  goldSlide.duration = 0.3f;
  goldSlide.easing = Ease::EaseOut;
  goldSlide.SetEnabled(false);
  form.twn_Pos_Gold_MainMenu = &goldSlide;
  RectTransform& gold = UiBuilder::Pinned("Gold", goldGroup, kTopRight, {-kMargin, -kMargin}, {330, 100});
  UiBuilder::AddImage(gold, "panel_round_dark");
  RectTransform& coin = UiBuilder::Pinned("icon_Coin", gold, kLeft, {8, 0}, {84, 84});
  UiBuilder::AddImage(coin, "icon_coin").preserveAspect = true;
  RectTransform& amount = UiBuilder::FullScreen("txt_Gold", gold);
  // The left inset of 100 clears the coin, which ends at 8 + 84 = 92. The number is aligned right,
  // so it grows towards the coin.
  amount.SetOffsetMin({100, 0});
  amount.SetOffsetMax({-20, 0});
  form.txt_Gold = &UiBuilder::AddLabel(amount, "0", 56, kGold, 4.0f, TextAnchor::MiddleRight);

  // Settings, sound and vibration under the gold.
  Button* button = nullptr;
  // The three buttons share y -160 and step 116 to the left; at 104 wide that leaves 12 between
  // them. Only the sound and vibration glyphs are kept, since their picture changes with the
  // setting.
  RoundButton("BtnSetting", top, kTopRight, {-kMargin, -160}, 104, "button_blue", "icon_settings", button);
  button->onClick.AddListener([&form] { form.BtnPause(); });
  form.img_Sound = &RoundButton("BtnPressSound", top, kTopRight, {-kMargin - 116, -160}, 104, "button_blue",
                                "icon_sound_on", button);
  button->onClick.AddListener([&form] { form.BtnPressSound(); });
  form.img_Vibrate = &RoundButton("BtnPressVibrate", top, kTopRight, {-kMargin - 232, -160}, 104, "button_blue",
                                  "icon_vibrate_on", button);
  button->onClick.AddListener([&form] { form.BtnPressVibrate(); });
  // Both states of each glyph are handed over once, so the form can switch a picture without
  // knowing sprite names.
  form.sprite_SoundOn = Sprite("icon_sound_on");
  form.sprite_SoundOff = Sprite("icon_sound_off");
  form.sprite_VibrateOn = Sprite("icon_vibrate_on");
  form.sprite_VibrateOff = Sprite("icon_vibrate_off");

  // The player's name, typed in place.
  RectTransform& field = UiBuilder::Pinned("txt_Name", top, {0.5f, 1.0f}, {0, -300}, {560, 100});
  Image& face = UiBuilder::AddImage(field, "panel_round_dark");
  // The background is what a touch hits to start typing, so it has to be a raycast target.
  face.raycastTarget = true;
  auto& input = field.gameObject().AddComponent<InputField>();
  input.characterLimit = HomeWidgets::kNameLength;
  input.showCaret = true;
  input.placeholder = "Your name";
  RectTransform& text = UiBuilder::FullScreen("Text", field);
  // Text and placeholder use the same insets, so the hint stands where the typed name will. The 90
  // on the right keeps both off the icon, which takes up 22 + 60 = 82.
  text.SetOffsetMin({36, 0});
  text.SetOffsetMax({-90, 0});
  input.textLabel = &UiBuilder::AddLabel(text, "", 52, kWhite, 3.0f);
  RectTransform& hint = UiBuilder::FullScreen("Placeholder", field);
  hint.SetOffsetMin({36, 0});
  hint.SetOffsetMax({-90, 0});
  input.placeholderLabel = &UiBuilder::AddLabel(hint, "", 48, Color(1, 1, 1, 0.5f), 0.0f);
  RectTransform& pen = UiBuilder::Pinned("icon_Edit", field, kRight, {-22, 0}, {60, 60});
  UiBuilder::AddImage(pen, "icon_person").preserveAspect = true;
  // The text passed by the event is ignored; the form has the field itself through txt_Name, set
  // on the next line, and the listener runs only once an edit ends.
  input.onEndEdit.AddListener([&form](const std::string&) { form.Reload_Name(); });
  form.txt_Name = &input;
}

void LeftColumn(FormGamePlay& form, RectTransform& home) {
  // Slides out to the left. The buttons reach 36 + 176 = 212 from the edge, so the shift of 520
  // takes them wholly off the screen.
  RectTransform& left = SlidingGroup("LeftColumn", home, {-kSlide, 0}, form.twn_Pos_MainMenu);
  Button* button = nullptr;
  RectTransform& weapon =
      SideButton("BtnWeapon", left, kLeft, {kMargin, 250}, "button_orange", "ability_triplearrow", "WEAPONS", button);
  button->onClick.AddListener([&form] { form.BtnWeapon(); });
  // The tip is a child of its button, so it slides and hides along with it.
  form.obj_Weapon_Tip = &Tip("obj_Weapon_Tip", weapon);
  RectTransform& skins =
      SideButton("BtnCharSkin", left, kLeft, {kMargin, 10}, "button_blue", "icon_set_ninja", "SKINS", button);
  button->onClick.AddListener([&form] { form.BtnCharSkin(); });
  form.obj_CharSkin_Tip = &Tip("obj_CharSkin_Tip", skins);

  // Offline earning: the gold pile over a gauge.
  RectTransform& earning =
      SideButton("obj_OfflineEarning", left, kLeft, {kMargin, -230}, "button_green", "icon_gold_pile", "", button);
  button->onClick.AddListener([&form] { form.BtnOfflineEarning(); });
  // The gauge lies where a caption would be, which is why this button was given an empty one.
  RectTransform& gauge = UiBuilder::Pinned("Gauge", earning, {0.5f, 0.0f}, {0, 16}, {kSideButton - 36, 26});
  UiBuilder::AddImage(gauge, "bar_bg");
  RectTransform& core = UiBuilder::FullScreen("img_Core_OfflineEarning", gauge);
  core.SetOffsetMin({4, 4});
  core.SetOffsetMax({-4, -4});
  form.img_Core_OfflineEarning = &UiBuilder::AddImage(core, "bar_fill", kGold);
  // Empty until the form sets it. This image spans the gauge less 4 on each side and shows
  // progress by fill amount, so its rectangle never needs to change.
  form.img_Core_OfflineEarning->SetFillAmount(0.0f);
  RectTransform& amount = UiBuilder::Pinned("txt_Gold_OfflineEarning", earning, {0.5f, 0.0f}, {0, -52}, {kSideButton + 60, 56});
  form.txt_Gold_OfflineEarning = &UiBuilder::AddLabel(amount, "OFFLINE", 34, kWhite, 4.0f);
  form.obj_OfflineEarning = &earning.gameObject();
}

void RightColumn(FormGamePlay& form, RectTransform& home) {
  RectTransform& right = SlidingGroup("RightColumn", home, {kSlide, 0}, form.twn_Pos_MainMenu);
  Button* button = nullptr;

  // The mode choice: open from the second match on.
  RectTransform& mode = UiBuilder::Pinned("BtnGameMode", right, kRight, {-kMargin, 250}, {kSideButton, kSideButton});
  // A transparent image on the outer object takes the touches, and the two faces are children. The
  // button therefore works the same whichever face is showing, and the form decides what a press
  // means while locked.
  UiBuilder::AddImage(mode, "", Color(0, 0, 0, 0)).raycastTarget = true;
  mode.gameObject().AddComponent<Button>().onClick.AddListener([&form] { form.BtnGameMode(); });
  {
    RectTransform& open = UiBuilder::FullScreen("obj_GameMode_Unlock", mode);
    UiBuilder::AddImage(open, "button_blue");
    RectTransform& pic = UiBuilder::Widget("icon", open, {0, 16}, {110, 110});
    UiBuilder::AddImage(pic, "icon_trophy").preserveAspect = true;
    RectTransform& text = UiBuilder::Pinned("txt_Caption", open, {0.5f, 0.0f}, {0, 6}, {kSideButton + 40, 56});
    UiBuilder::AddLabel(text, "MODES", 34, kWhite, 4.0f);
    form.obj_GameMode_Unlock = &open.gameObject();
    RectTransform& locked = UiBuilder::FullScreen("obj_GameMode_Lock", mode);
    UiBuilder::AddImage(locked, "button_gray");
    RectTransform& lock = UiBuilder::Widget("icon_Lock", locked, {0, 16}, {96, 96});
    UiBuilder::AddImage(lock, "icon_lock").preserveAspect = true;
    RectTransform& lockText = UiBuilder::Pinned("txt_Caption", locked, {0.5f, 0.0f}, {0, 6}, {kSideButton + 40, 56});
    UiBuilder::AddLabel(lockText, "MODES", 34, Color(0.85f, 0.85f, 0.9f, 1.0f), 4.0f);
    // Both faces are still active at this point; the form must turn one of them off, or they show
    // on top of each other.
    form.obj_GameMode_Lock = &locked.gameObject();
  }

  // Dudire Dide: its next day when open, the countdown while locked.
  RectTransform& city = UiBuilder::Pinned("obj_ZombieCity", right, kRight, {-kMargin, 10}, {kSideButton, kSideButton});
  // Built like the mode button: one touch area over an open and a locked face. The false passed on
  // a press marks the ordinary run, where the Day Z button below passes true.
  UiBuilder::AddImage(city, "", Color(0, 0, 0, 0)).raycastTarget = true;
  city.gameObject().AddComponent<Button>().onClick.AddListener([&form] { form.BtnZombieCity(false); });
  {
    RectTransform& open = UiBuilder::FullScreen("obj_ZombieCity_Unlock", city);
    UiBuilder::AddImage(open, "button_red");
    RectTransform& pic = UiBuilder::Widget("icon", open, {0, 22}, {104, 104});
    UiBuilder::AddImage(pic, "boss_0").preserveAspect = true;
    RectTransform& day = UiBuilder::Pinned("txt_ZombieCity_Level", open, {0.5f, 0.0f}, {0, 6}, {kSideButton, 56});
    form.txt_ZombieCity_Level = &UiBuilder::AddLabel(day, "1", 38, kWhite, 4.0f);
    form.obj_ZombieCity_Unlock = &open.gameObject();
    RectTransform& locked = UiBuilder::FullScreen("obj_ZombieCity_Lock", city);
    UiBuilder::AddImage(locked, "button_gray");
    RectTransform& pic2 = UiBuilder::Widget("icon", locked, {0, 26}, {96, 96});
    // The same picture as on the open face, tinted grey, so the button stays recognisable while
    // locked.
    UiBuilder::AddImage(pic2, "boss_0", Color(0.6f, 0.6f, 0.65f, 1.0f)).preserveAspect = true;
    RectTransform& lock = UiBuilder::Pinned("icon_Lock", locked, kTopRight, {8, 8}, {64, 64});
    UiBuilder::AddImage(lock, "icon_lock").preserveAspect = true;
    RectTransform& count = UiBuilder::Pinned("txt_ZombieCity_TimeUnlock", locked, {0.5f, 0.0f}, {0, 6}, {kSideButton + 30, 56});
    form.txt_ZombieCity_TimeUnlock = &UiBuilder::AddLabel(count, "12 : 00", 36, kWhite, 4.0f);
    form.obj_ZombieCity_Lock = &locked.gameObject();
  }
  // Hung on the outer object and not on a face, so the name stays when the faces change. It stands
  // above the button because both faces use the bottom for a day or a countdown.
  RectTransform& cityCaption = UiBuilder::Pinned("txt_ZombieCity", city, {0.5f, 1.0f}, {0, 46}, {kSideButton + 60, 48});
  UiBuilder::AddLabel(cityCaption, "ZOMBIES", 32, kWhite, 4.0f);
  form.obj_ZombieCity = &city.gameObject();

  // "Day Z": the evening run.
  RectTransform& dayZ =
      SideButton("obj_ZombieCity_DayZ", right, kRight, {-kMargin, -230}, "button_orange", "boss_1", "DAY Z", button);
  button->onClick.AddListener([&form] { form.BtnZombieCity(true); });
  form.obj_ZombieCity_DayZ = &dayZ.gameObject();
  // Hidden at the start; it shares the column's slide but has to be activated through
  // obj_ZombieCity_DayZ.
  dayZ.gameObject().SetActive(false);
}

// The colour arrows either side of the character.
void ColourArrows(FormGamePlay& form, RectTransform& home) {
  // These arrows stand near the middle, about 920 above the bottom edge of the 1920 canvas, so a
  // slide of 520 would leave them in view. Three times that, 1560, takes them past the edge.
  RectTransform& group = SlidingGroup("ColourArrows", home, {0, -kSlide * 3}, form.twn_Pos_MainMenu);
  Button* button = nullptr;
  RoundButton("BtnLeft", group, kCentre, {-190, -40}, 104, "button_gray", "icon_arrow_left", button);
  button->onClick.AddListener([&form] { form.BtnLeft(); });
  RoundButton("BtnRight", group, kCentre, {190, -40}, 104, "button_gray", "icon_arrow_right", button);
  button->onClick.AddListener([&form] { form.BtnRight(); });
}

// Play, the best result over it and the start-bigger offer over that, above the banner.
void BottomBar(FormGamePlay& form, RectTransform& home) {
  RectTransform& bottom = SlidingGroup("BottomBar", home, {0, -kSlide}, form.twn_Pos_MainMenu);
  // Everything below is stacked from this height, so a taller banner lifts the whole bar. From
  // base, play takes 0 to 200, the best result 212 to 286 and the offer 310 to 440.
  const float base = HouseAdView::kBannerHeight + 60.0f;

  // Larger than the play button by 90 on each side, 40 below and 50 above, and created before it
  // so that it lies behind.
  RectTransform& glow = UiBuilder::Pinned("Glow_Play", bottom, kBottom, {0, base - 40}, {760, 290});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.85f, 0.35f, 0.8f));
  auto& pulse = glow.gameObject().AddComponent<TweenAlpha>();
  // Unlike the other tweens here this one is not disabled after setup. PingPong runs it there and
  // back, so a full pulse lasts 1.8 seconds.
  pulse.from = 0.25f;
  pulse.to = 0.85f;
  pulse.duration = 0.9f;
  pulse.style = TweenStyle::PingPong;
  pulse.easing = Ease::EaseInOut;
  form.twn_Alpha_Play = &pulse;

  RectTransform& play = UiBuilder::Pinned("BtnStart", bottom, kBottom, {0, base}, {580, 200});
  Image& face = UiBuilder::AddImage(play, "button_green");
  MakeButton(play, face).onClick.AddListener([&form] { form.BtnStart(); });
  // The face and both mode sprites go to the form, which can recolour the button for the chosen
  // mode; the green one is already in place.
  form.img_Play = &face;
  form.sprite_Play_Survival = Sprite("button_green");
  form.sprite_Play_BattleIO = Sprite("button_orange");
  RectTransform& arrow = UiBuilder::Pinned("icon_Play", play, kLeft, {54, 8}, {100, 100});
  UiBuilder::AddImage(arrow, "icon_play").preserveAspect = true;
  RectTransform& label = UiBuilder::FullScreen("txt_Play", play);
  label.SetOffsetMin({90, 0});
  label.SetOffsetMax({0, 10});
  UiBuilder::AddLabel(label, "PLAY", 96, kWhite, 7.0f);

  RectTransform& best = UiBuilder::Pinned("txt_GameMode_BestCore", bottom, kBottom, {0, base + 212}, {760, 74});
  UiBuilder::AddImage(best, "panel_round_dark", kShade);
  RectTransform& bestText = UiBuilder::FullScreen("Text", best);
  form.txt_GameMode_BestCore = &UiBuilder::AddLabel(bestText, "", 44, kWhite, 3.0f);

  // The offer: a video for a head start of one level.
  RectTransform& video = UiBuilder::Pinned("obj_Video", bottom, kBottom, {0, base + 310}, {600, 130});
  Image& videoFace = UiBuilder::AddImage(video, "button_orange");
  MakeButton(video, videoFace).onClick.AddListener([&form] { form.BtnStartBigger(); });
  RectTransform& cam = UiBuilder::Pinned("icon_Video", video, kLeft, {28, 6}, {86, 86});
  UiBuilder::AddImage(cam, "icon_video").preserveAspect = true;
  RectTransform& videoText = UiBuilder::FullScreen("txt_Video", video);
  videoText.SetOffsetMin({110, 0});
  videoText.SetOffsetMax({-10, 8});
  UiBuilder::AddLabel(videoText, "START BIGGER", 44, kWhite, 5.0f);
  // A wiggle every few seconds that ends where it began.
  auto& shake = video.gameObject().AddComponent<TweenPosition>();
  // The tween writes the whole position, so from must repeat the place the offer was pinned at.
  // Change base + 310 there and here together, or the offer jumps when the wiggle starts.
  shake.from = Vector3(0, base + 310, 0);
  shake.to = shake.from + Vector3(18, 0, 0);
  shake.duration = 0.6f;
  // Three full sine swings whose size shrinks to nothing. The value is 0 at both t = 0 and t = 1;
  // at t = 1/12 it is about 0.92, or 16.5 of the 18 units, and at t = 0.25 it is -0.75, to the
  // other side.
  shake.curve = [](float t) { return std::sin(t * 6.2831853f * 3.0f) * (1.0f - t); };
  shake.SetEnabled(false);
  form.twn_Pos_Video = &shake;
  form.obj_Video = &video.gameObject();
  video.gameObject().SetActive(false);
}

}  // namespace

// The order sets the order of the groups under home and of their slides in twn_Pos_MainMenu. Each
// call appends, so building twice on one form would leave two sets of widgets and tweens.
void HomeWidgets::Build(FormGamePlay& form, RectTransform& home) {
  TopBar(form, home);
  LeftColumn(form, home);
  RightColumn(form, home);
  ColourArrows(form, home);
  BottomBar(form, home);
  // In place until the home screen slides them.
  for (const Ref<TweenPosition>& tween : form.twn_Pos_MainMenu) tween->SetFactor(1.0f);
  // Not part of the list above, so it needs its own call; TopBar must have run by then, as it sets
  // this pointer.
  form.twn_Pos_Gold_MainMenu->SetFactor(1.0f);
}
