/*
 * Builds the screen manager's object tree in code and stores each piece in the GUIManager field
 * that will drive it. Build makes the root canvases first, then the in-match pieces if asked for,
 * then the covers and the sounds. The helpers above it each build one piece under a given canvas,
 * and most leave it switched off or transparent until other code plays or shows it. Nothing is
 * animated or decided here beyond the tweens' settings, so a field left unset means that its piece
 * was not built.
 */
#include "game/ui/MatchWidgets.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TweenAlpha.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Indicator.h"
#include "game/characters/LocationIndicator.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/content/art/GameSounds.h"
#include "game/data/GameTuning.h"
#include "game/ui/GUIManager.h"
#include "game/ui/IndicatorLayout.h"
#include "game/ui/JoystickView.h"
#include "game/ui/TouchToResume.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kNight{0.07f, 0.08f, 0.13f, 1.0f};  // cover and loading backdrop
const Color kKillYellow{1.0f, 0.84f, 0.16f, 1.0f};

// The order passed in, not the order of creation, places the canvases against one another, so a
// new one needs a number that fits between its neighbours.
RectTransform& RootCanvas(const std::string& name, Transform* parent, int order) {
  GameObject& go = GameObject::CreateWith<RectTransform>(name, parent);
  go.AddComponent<Canvas>().sortingOrder = order;
  return static_cast<RectTransform&>(go.transform());
}

AudioSource& Sound(const std::string& name, Transform& parent, const std::string& clip) {
  GameObject& go = GameObject::Create(name, &parent);
  auto& source = go.AddComponent<AudioSource>();
  // The clip is looked up once, while the screen is being built; the source is not started here.
  source.SetClip(AudioClipLibrary::Current().Find(clip));
  return source;
}

// Tweens wait, switched off, until the screen code plays them.
template <class T>
T& Idle(T& tween) {
  // Returns the same tween, so a call can wrap AddComponent and the settings can still be made on
  // the result.
  tween.SetEnabled(false);
  return tween;
}

// Three dots that swell in turn while their screen is up: the game is busy, not stuck.
void LoadingDots(RectTransform& parent, float y) {
  RectTransform& row = UiBuilder::Widget("LoadingDots", parent, {0, y}, {240, 60});
  for (int i = 0; i < 3; ++i) {
    // Places the dots at -80, 0 and 80, centred on the row.
    const float x = -80.0f + 80.0f * static_cast<float>(i);
    RectTransform& dot = UiBuilder::Widget("Dot_" + std::to_string(i), row, {x, 0}, {44, 44});
    UiBuilder::AddImage(dot, "circle", kKillYellow);
    auto& pulse = dot.gameObject().AddComponent<TweenScale>();
    pulse.from = Vector3(0.55f);
    pulse.to = Vector3(1.0f);
    pulse.duration = 0.4f;
    // Delays of 0, 0.2 and 0.4 seconds make the swelling travel from left to right.
    pulse.delay = 0.2f * static_cast<float>(i);
    // These tweens are not passed through Idle: no code holds a reference to start them, so they
    // must be enabled from the beginning.
    pulse.style = TweenStyle::PingPong;
    pulse.easing = Ease::EaseInOut;
    // Gives the dot its small size before its tween first writes to it; otherwise it would begin
    // at its default scale.
    dot.SetLocalScale(pulse.from);
  }
}

// The full-screen soft dark cover: opaque at its start, gone at its end.
void Cover(GUIManager& gui, RectTransform& canvas) {
  RectTransform& cover = UiBuilder::FullScreen("twn_FakeLoading", canvas);
  UiBuilder::AddImage(cover, "", kNight);
  RectTransform& shade = UiBuilder::FullScreen("Vignette", cover);
  UiBuilder::AddImage(shade, "vignette", Color(0, 0, 0, 0.55f));
  // A warm light behind the name, the leader's crown on top of it.
  RectTransform& glow = UiBuilder::Widget("Glow", cover, {0, 150}, {1300, 900});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.75f, 0.3f, 0.28f));
  RectTransform& crown = UiBuilder::Widget("Crown", cover, {0, 330}, {260, 190});
  UiBuilder::AddImage(crown, "icon_crown").preserveAspect = true;
  RectTransform& title = UiBuilder::Widget("txt_Title", cover, {0, 120}, {1000, 200});
  UiBuilder::AddLabel(title, "ZANDORO", 150, Color(1.0f), 7.0f);
  RectTransform& line = UiBuilder::Widget("txt_Subtitle", cover, {0, -10}, {900, 80});
  UiBuilder::AddLabel(line, "THROW. GROW. WIN.", 48, kKillYellow, 4.0f);
  LoadingDots(cover, -700);
  // The cover fills the screen, so without this it could take touches meant for what lies beneath
  // it while it fades.
  cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  // Sits on the cover's root next to the group, so the picture, the texts and the dots go as one.
  auto& fade = Idle(cover.gameObject().AddComponent<TweenAlpha>());
  fade.from = 1.0f;
  fade.to = 0.0f;
  fade.duration = 0.5f;
  fade.easing = Ease::EaseIn;
  gui.twn_FakeLoading = &fade;
  // The screen manager shows it when the scene opens with a fade.
  cover.gameObject().SetActive(false);
}

// The loading panel: a picture of an arena in a rounded card and a big tip.
void LoadingPanel(GUIManager& gui, RectTransform& canvas) {
  RectTransform& panel = UiBuilder::FullScreen("obj_Loading", canvas);
  UiBuilder::AddImage(panel, "", kNight);
  RectTransform& shade = UiBuilder::FullScreen("Vignette", panel);
  UiBuilder::AddImage(shade, "vignette", Color(0, 0, 0, 0.5f));

  RectTransform& frame = UiBuilder::Widget("Picture", panel, {0, 220}, {820, 820});
  UiBuilder::AddImage(frame, "panel_round", Color(1.0f, 0.86f, 0.36f, 1.0f));
  // The three pictures lie on the same spot, all switched off, so showing the panel also means
  // switching one of them on. Their place in the list follows the order here: index 0 is map_0.
  for (const char* picture : {"map_0", "map_1", "map_2"}) {
    RectTransform& rt = UiBuilder::Widget(std::string("img_") + picture, frame, {0, 0}, {760, 760});
    UiBuilder::AddImage(rt, picture).preserveAspect = true;
    rt.gameObject().SetActive(false);
    gui.obj_ListImageLoading.push_back(&rt.gameObject());
  }

  RectTransform& tipCard = UiBuilder::Widget("Tip", panel, {0, -420}, {960, 300});
  UiBuilder::AddImage(tipCard, "panel_round_dark", Color(1.0f, 1.0f, 1.0f, 0.92f));
  RectTransform& heading = UiBuilder::Widget("txt_TipTitle", tipCard, {0, 100}, {900, 70});
  UiBuilder::AddLabel(heading, "TIP", 46, kKillYellow, 3.0f);
  RectTransform& tip = UiBuilder::Widget("txt_Loading", tipCard, {0, -25}, {880, 190});
  // Left empty here; the tip is written through this reference.
  gui.txt_Loading = &UiBuilder::AddLabel(tip, "", 54, Color(1.0f), 3.0f);

  RectTransform& loading = UiBuilder::Widget("txt_LoadingTitle", panel, {0, -680}, {900, 90});
  UiBuilder::AddLabel(loading, "LOADING", 64, Color(1.0f), 5.0f);
  // At -780 the dots sit 100 units under the LOADING line, which is at -680.
  LoadingDots(panel, -780);
  gui.obj_Loading = &panel.gameObject();
  panel.gameObject().SetActive(false);
}

void TouchToResumeOverlay(GUIManager& gui, RectTransform& canvas) {
  RectTransform& overlay = UiBuilder::FullScreen("obj_TouchToResume", canvas);
  // Takes the touch that resumes the game.
  UiBuilder::AddImage(overlay, "", Color(0, 0, 0, 0.45f)).raycastTarget = true;
  auto& resume = overlay.gameObject().AddComponent<TouchToResume>();
  // The listener holds a reference to a component on the same object as the button, so the two
  // belong to one lifetime.
  overlay.gameObject().AddComponent<Button>().onClick.AddListener([&resume] { resume.BtnResume(); });
  RectTransform& pill = UiBuilder::Widget("Pill", overlay, {0, -300}, {760, 150});
  UiBuilder::AddImage(pill, "panel_round_dark", Color(1.0f, 1.0f, 1.0f, 0.9f));
  RectTransform& text = UiBuilder::Widget("txt_TouchToResume", pill, {0, 0}, {720, 130});
  UiBuilder::AddLabel(text, "TOUCH TO RESUME", 62, Color(1.0f), 4.0f);
  gui.obj_TouchToResume = &overlay.gameObject();
  overlay.gameObject().SetActive(false);
}

// Swallows every touch while on: an invisible raycast target over the screen.
void BlockInput(GUIManager& gui, RectTransform& canvas) {
  RectTransform& block = UiBuilder::FullScreen("obj_BlockInput", canvas);
  // Alpha zero hides the image, but it is still needed, since the image is what carries the
  // raycast target.
  UiBuilder::AddImage(block, "", Color(0, 0, 0, 0)).raycastTarget = true;
  gui.obj_BlockInput = &block.gameObject();
  block.gameObject().SetActive(false);
}

// Kill texts fly up from near the top centre; the size text sits above them.
void FloatingTexts(GUIManager& gui, RectTransform& canvas) {
  // Sideways offsets that keep kills in quick succession from covering one another exactly. The
  // table must grow with kKillSlots: a missing entry becomes 0 and lands on the first slot.
  static constexpr float kSlotX[MatchWidgets::kKillSlots] = {0, -70, 70, -35, 35};
  for (int i = 0; i < MatchWidgets::kKillSlots; ++i) {
    // Used both for the widget's place and for the start of its rise, so the text does not jump
    // when the tween begins. Slot 1 starts at (-70, 440) and ends at (-70, 495).
    const Vector3 at(kSlotX[i], 440, 0);
    RectTransform& rt = UiBuilder::Widget("txt_AddKillPoint_" + std::to_string(i), canvas, {at.x, at.y}, {420, 140});
    // The colour's alpha is 0, which keeps the sample text unseen until the slot's fade is played
    // from 1.
    Label& label = UiBuilder::AddLabel(rt, "+ 1", 104, Color(kKillYellow.r, kKillYellow.g, kKillYellow.b, 0.0f), 6.0f);
    auto& fade = Idle(rt.gameObject().AddComponent<TweenAlpha>());
    fade.from = 1.0f;
    fade.to = 0.0f;
    fade.duration = 0.9f;
    fade.easing = Ease::EaseIn;  // holds, then goes
    auto& rise = Idle(rt.gameObject().AddComponent<TweenPosition>());
    rise.from = at;
    rise.to = at + Vector3(0, 55, 0);
    rise.duration = 0.9f;
    rise.easing = Ease::EaseOut;
    // The three lists are filled together, so one index means the same slot in each of them.
    // Adding to one alone would pair a label with another slot's tweens.
    gui.txt_AddKillPoint.push_back(&label);
    gui.twn_Alpha_Kill.push_back(&fade);
    gui.twn_Position_Kill.push_back(&rise);
  }

  // The size text begins 160 units above the kill texts and rises from 600 to 700.
  const Vector3 at(0, 600, 0);
  RectTransform& rt = UiBuilder::Widget("txt_Size", canvas, {at.x, at.y}, {600, 120});
  gui.txt_Size = &UiBuilder::AddLabel(rt, "", 84, Color(1, 1, 1, 0), 6.0f);
  auto& fade = Idle(rt.gameObject().AddComponent<TweenAlpha>());
  // Runs the opposite way to the kill texts: it fades in, within 0.25 seconds, while the rise goes
  // on until 0.6.
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 0.25f;
  auto& rise = Idle(rt.gameObject().AddComponent<TweenPosition>());
  rise.from = at;
  rise.to = at + Vector3(0, 100, 0);
  rise.duration = 0.6f;
  rise.easing = Ease::EaseOut;
  gui.twn_Alpha_SizeUp = &fade;
  gui.twn_Position_SizeUp = &rise;
}

// The joystick hint of the early matches, low on the screen where the thumb
// goes: a knob sliding in its ring, and what to do. Off until play begins.
void JoystickHint(GUIManager& gui, RectTransform& canvas) {
  RectTransform& hint = UiBuilder::FullScreen("Tutorial", canvas);
  auto& tutorial = hint.gameObject().AddComponent<Tutorial>();
  // A child of its own holds everything visible, so the Tutorial component can hide the hint
  // without switching off the object it sits on.
  RectTransform& all = UiBuilder::FullScreen("obj_All", hint);
  tutorial.obj_All = &all.gameObject();
  RectTransform& ring = UiBuilder::Widget("Ring", all, {0, -560}, {300, 300});
  UiBuilder::AddImage(ring, "joystick_base", Color(1.0f, 1.0f, 1.0f, 0.8f));
  RectTransform& hand = UiBuilder::Widget("obj_Hand", ring, {0, 0}, {130, 130});
  UiBuilder::AddImage(hand, "joystick_knob");
  // Left enabled, unlike the tweens passed through Idle, because the hint has only this one motion
  // and no GUIManager field refers to it.
  auto& slide = hand.gameObject().AddComponent<TweenPosition>();
  slide.from = {-80, 0, 0};
  slide.to = {80, 50, 0};
  slide.duration = 0.9f;
  slide.style = TweenStyle::PingPong;
  slide.easing = Ease::EaseInOut;
  tutorial.obj_Hand = &hand.gameObject();
  RectTransform& text = UiBuilder::Widget("txt_Hint", all, {0, -310}, {900, 90});
  UiBuilder::AddLabel(text, "HOLD & DRAG TO RUN, LIFT TO THROW", 48, Color(1.0f), 5.0f);
  gui.tutorial = &hint.gameObject();
  hint.gameObject().SetActive(false);
}

void Indicators(GUIManager& gui, RectTransform& canvas) {
  // Asked once, since the answer is the same for every badge in the loop.
  const bool authored = Resources::Exists(MatchWidgets::kIndicatorTemplate);
  for (int i = 0; i < MatchWidgets::kIndicators; ++i) {
    // Null comes from a missing template or from a failed load; both end in the bare badge below.
    GameObject* go = authored ? Resources::Instantiate(MatchWidgets::kIndicatorTemplate, &canvas) : nullptr;
    if (!go) {
      // No badge art registered: a bare badge still keeps one slot per character.
      go = &GameObject::CreateWith<RectTransform>("Indicator", &canvas);
      auto& indicator = go->AddComponent<Indicator>();
      auto& location = go->AddComponent<LocationIndicator>();
      // The two components refer to each other, so both links have to be set.
      indicator.locationIndicator = &location;
      location.indicator = &indicator;
    }
    // Renamed in both cases, so that every badge carries its index, from Indicator_0 to
    // Indicator_17.
    go->name = "Indicator_" + std::to_string(i);
    // An authored template without an Indicator on its root is not listed, so the list can be
    // shorter than kIndicators.
    if (auto* indicator = go->GetComponent<Indicator>()) gui.listIndicator.push_back(indicator);
  }
}

}  // namespace

// Order 3 falls between indicatorCanvas at 1 and HudCanvas at 4, so changing either of those must
// keep the gap.
RectTransform& MatchWidgets::FormCanvas(const std::string& name, Transform* parent) {
  return RootCanvas(name, parent, kFormOrder);
}

// The returned manager belongs to the new GUIManager object in the scene; the caller gets a
// reference, not ownership.
GUIManager& MatchWidgets::Build(const GameTuning& catalogue, bool match) {
  (void)catalogue;
  GameObject& root = GameObject::Create("GUIManager");
  auto& gui = root.AddComponent<GUIManager>();
  Transform& t = root.transform();

  RectTransform& player = RootCanvas("playerCanvas", &t, 0);
  gui.playerCanvas = &player.gameObject();
  RectTransform& indicators = RootCanvas("indicatorCanvas", &t, 1);
  gui.indicatorCanvas = &indicators.gameObject();
  RectTransform& hud = RootCanvas("HudCanvas", &t, 4);
  RectTransform& popups = RootCanvas("popupCanvas", &t, 10);
  gui.popupCanvas = &popups;
  RectTransform& cover = RootCanvas("CoverCanvas", &t, 20);

  // Outside a match the badge and kill lists stay empty and the tutorial field stays unset, so
  // code that uses them has to allow for that.
  if (match) {
    Indicators(gui, indicators);
    // Placed on the indicator canvas itself, so it is switched off and on together with the badges
    // it arranges.
    indicators.gameObject().AddComponent<IndicatorLayout>();
    // Under the floating texts, over the arena.
    JoystickView::Build(hud, root.AddComponent<TouchRotateSingle>());
    FloatingTexts(gui, hud);
    JoystickHint(gui, hud);
  }
  // Shown once play begins.
  indicators.gameObject().SetActive(false);

  // These four share one canvas, where later siblings are drawn over earlier ones, so the order of
  // the calls is the stacking order. BlockInput has to remain last to lie above the rest.
  Cover(gui, cover);
  LoadingPanel(gui, cover);
  TouchToResumeOverlay(gui, cover);
  BlockInput(gui, cover);

  // Groups the sources under one child, which keeps them apart from the canvases.
  GameObject& audio = GameObject::Create("Audio", &t);
  gui.audio_Click = &Sound("audio_Click", audio.transform(), "click");
  gui.audio_Count = &Sound("audio_Count", audio.transform(), "count");
  gui.audio_Count2 = &Sound("audio_Count2", audio.transform(), "count_go");
  gui.audio_Lose = &Sound("audio_Lose", audio.transform(), "lose");
  gui.audio_Win = &Sound("audio_Win", audio.transform(), "win");
  // Death sounds are stored as lists of clips to choose from; no source is created for them here.
  gui.list_audio_Die = GameSounds::Clips(GameSounds::PlayerDeathNames());
  gui.list_audio_DieAI = GameSounds::Clips(GameSounds::AiDeathNames());
  return gui;
}
