/*
 * Draws the game's own ads: a banner strip, an interstitial and a rewarded video, on a canvas kept
 * across scenes. The ad network holds the state; LateUpdate reads it each frame, switches the
 * panels to match, paints the creative as a panel appears and refreshes the countdowns. Presses go
 * the other way, from a button through the Btn methods to the network, and the panels follow on a
 * later LateUpdate. Closing a video early first opens a question that holds the video, and each
 * way out of that question must release it. Build has to run first, since it creates the widgets
 * and fills the creative list.
 */
#include "game/ui/HouseAdView.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameTuning.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/MaxManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.84f, 0.16f, 1.0f};

// Works byte by byte on its own copy. The cast to unsigned char is needed because toupper is
// undefined for negative values, which a plain char can hold.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Scales the colour channels but sets alpha to 1, so a backdrop is opaque whatever accent it comes
// from.
Color Darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, 1.0f}; }


// The small "Ad" mark every ad carries in its corner.
void AdMark(Transform& parent) {
  RectTransform& mark = UiBuilder::Pinned("AdMark", parent, {0, 1}, {36, -36}, {120, 70});
  UiBuilder::AddImage(mark, "panel_round_dark", Color(1, 1, 1, 0.85f));
  RectTransform& text = UiBuilder::FullScreen("txt_Ad", mark);
  UiBuilder::AddLabel(text, "Ad", 40, kGold, 3.0f);
}

// Add the image before calling this: it is looked up on the same object, and without one the
// button gets no target graphic and nothing is made to take touches.
Button& Press(RectTransform& rt) {
  auto& button = rt.gameObject().AddComponent<Button>();
  if (auto* image = rt.gameObject().GetComponent<Image>()) {
    image->raycastTarget = true;
    button.targetGraphic = image;
  }
  return button;
}

}  // namespace

// The modes come first and the costumes after them, in catalogue order. Creative numbers are
// mapped onto this list by position, so reordering it changes which ad a number shows. The three
// mode entries are there even with an empty catalogue.
std::vector<HouseAdView::Creative> HouseAdView::Creatives(const GameTuning& catalogue) {
  std::vector<Creative> list;
  // The three modes, each with its own picture.
  const auto mapIcon = [&catalogue](size_t i) {
    // A catalogue with fewer maps than asked for falls back to the first map's picture, so the
    // index never runs past the list.
    return i < catalogue.listMap.size() ? catalogue.listMap[i].icon : std::string("map_0");
  };
  list.push_back({mapIcon(0), "RAROZA VI", "Top the kill board before the clock runs out!", "PLAY NOW",
                  Color(0.95f, 0.45f, 0.2f, 1)});
  list.push_back({mapIcon(1), "SURVIVAL", "Outlast every rival and open the next zone!", "PLAY NOW",
                  Color(0.25f, 0.6f, 0.95f, 1)});
  list.push_back({"boss_0", "DUDIRE DIDE", "Hold the city for five days against the horde!", "PLAY NOW",
                  Color(0.45f, 0.75f, 0.3f, 1)});
  // The costume sets that have a face to show.
  static const Color kAccents[] = {
      {0.85f, 0.35f, 0.75f, 1}, {0.98f, 0.72f, 0.15f, 1}, {0.3f, 0.75f, 0.85f, 1}, {0.6f, 0.45f, 0.95f, 1}};
  // Counts only the costumes that are kept, so skipped ones leave no gap in the colours: the kept
  // ones get accents 0, 1, 2, 3, then 0 again.
  int n = 0;
  for (const Data_CharSkin& skin : catalogue.listCharSkin) {
    // Left out are costumes without an icon and those with neither a price nor a number of videos,
    // as there is nothing to unlock. One of the two is enough: price 0 with 3 videos stays in.
    if (skin.iconSkin.empty() || (skin.costUnlock <= 0 && skin.amountVideoAds <= 0)) continue;
    list.push_back({skin.iconSkin, Upper(skin.nameCharSkin) + " SET", "A whole new look. Unlock it in the shop!",
                    "GET IT", kAccents[n++ % 4]});
  }
  return list;
}

// Looked up on each use and not stored, so the view follows the manager if it comes late or goes.
// The result can be null, and callers test it.
HouseAdNetwork* HouseAdView::Network() { return MaxManager::Ins ? MaxManager::Ins->houseNetwork() : nullptr; }

// The number may be any size, since the remainder picks the entry: with 7 creatives, number 9
// shows entry 2. Missing widgets are skipped one by one, and an empty list leaves the panel as it
// was, which also avoids a division by zero.
void HouseAdView::Paint(CreativeWidgets& w, uint32_t creative) {
  if (creatives_.empty()) return;
  const Creative& c = creatives_[creative % creatives_.size()];
  if (w.background) w.background->color = Darker(c.accent, 0.45f);
  if (w.picture) w.picture->sprite = Sprite(c.sprite);
  if (w.title) w.title->text = c.title;
  if (w.line) w.line->text = c.line;
  if (w.action) w.action->text = c.action;
}

void HouseAdView::LateUpdate() {
  // One reading of the state serves the whole frame, so the panels, texts and back key agree with
  // each other. Without a network, or with no full-screen ad up, s is empty and both full-screen
  // panels go off.
  HouseAdNetwork* network = Network();
  const std::optional<HouseAdNetwork::Showing> s = network ? network->showing() : std::nullopt;
  const bool rewarded = s && s->format == AdFormat::Rewarded;
  const bool interstitial = s && s->format == AdFormat::Interstitial;
  // The video can end or vanish while the question is open; this closes the question and releases
  // the hold, so neither carries over to the next ad.
  if (!rewarded && asking_) AskGiveUp(false);
  // Acts only when the panel's state differs from the wanted one, so the creative is painted once,
  // on the frame the panel comes on, and not every frame.
  if (obj_Rewarded && obj_Rewarded->activeSelf() != rewarded) {
    obj_Rewarded->SetActive(rewarded);
    if (rewarded) Paint(rewarded_, s->creative);
  }
  if (obj_Interstitial && obj_Interstitial->activeSelf() != interstitial) {
    obj_Interstitial->SetActive(interstitial);
    if (interstitial) Paint(interstitial_, s->creative);
  }
  // Tracked apart from the full-screen ads, so the banner can be up together with either of them.
  const bool banner = network && network->bannerVisible();
  if (obj_Banner && obj_Banner->activeSelf() != banner) {
    obj_Banner->SetActive(banner);
    if (banner) Paint(banner_, network->bannerCreative());
  }

  if (rewarded) {
    if (txt_AdCountdown) {
      // Rounds up, so 4.2 seconds reads as 5 and the count reaches 0 only at the end. The tiny
      // subtraction keeps a value such as 5.0000001 from showing as 6.
      const int left = static_cast<int>(std::ceil(s->secondsLeft - 1e-6));
      txt_AdCountdown->text = s->rewarded ? "Reward earned!" : "Reward in " + std::to_string(left) + " s";
      txt_AdCountdown->color = s->rewarded ? kGold : kWhite;
    }
    if (img_AdProgress) img_AdProgress->SetFillAmount(static_cast<float>(s->progress));
    if (img_CloseFace) img_CloseFace->sprite = Sprite(s->rewarded ? "button_green" : "button_gray");
  }
  if (interstitial) {
    // The waiting note and the skip button share a corner, and canClose shows exactly one of them.
    if (obj_SkipIn) obj_SkipIn->SetActive(!s->canClose);
    if (obj_BtnSkipAd) obj_BtnSkipAd->SetActive(s->canClose);
    const int left = static_cast<int>(std::ceil(s->secondsLeft - 1e-6));
    // Never below 1, because the note stays up until canClose is set, even if the seconds have
    // already reached 0.
    if (txt_SkipIn) txt_SkipIn->text = "Skip in " + std::to_string(std::max(left, 1));
  }

  // The back key is the ad's close button while one is up (the screens leave it alone then).
  const Platform* platform = Platform::Current();
  // Needs a full-screen ad; a banner alone leaves the key to the screens. With the question open,
  // back means keep watching, so pressing it repeatedly on an unfinished video opens and closes
  // the question and does not give up the reward.
  if (s && platform && platform->BackKeyDown()) {
    if (asking_) {
      BtnKeepWatching();
    } else if (rewarded) {
      BtnCloseAd();
    } else {
      BtnSkipAd();
    }
  }
}

// The flag, the question and the hold on the video change together here. Setting one alone would
// leave a video stopped with no question, or running behind it.
void HouseAdView::AskGiveUp(bool asking) {
  asking_ = asking;
  if (obj_GiveUp) obj_GiveUp->SetActive(asking);
  if (HouseAdNetwork* network = Network()) network->HoldVideo(asking);
}

void HouseAdView::BtnCloseAd() {
  HouseAdNetwork* network = Network();
  // Read afresh because a press arrives outside LateUpdate and the ad may be gone by then. A value
  // in s also means that network is not null, so the call at the end needs no further test.
  const std::optional<HouseAdNetwork::Showing> s = network ? network->showing() : std::nullopt;
  if (!s || s->format != AdFormat::Rewarded) return;
  // Before its end the video asks first: closing now loses the reward.
  if (!s->canClose) {
    AskGiveUp(true);
    return;
  }
  network->PressClose();
}

void HouseAdView::BtnKeepWatching() { AskGiveUp(false); }

void HouseAdView::BtnGiveUp() {
  // Releases the hold before closing, so the network is not left with a held video that has gone.
  AskGiveUp(false);
  if (HouseAdNetwork* network = Network()) network->PressClose();
}

// The button is visible only once canClose is set, but the back key gets here earlier too; the
// press is passed on either way, without a test in the view.
void HouseAdView::BtnSkipAd() {
  if (HouseAdNetwork* network = Network()) network->PressClose();
}

// Both the picture and the call-to-action button of a full-screen creative end up here.
void HouseAdView::BtnCreative() {
  if (HouseAdNetwork* network = Network()) network->PressCreative();
}

// The widgets, built once.
struct HouseAdViewLayout {
  // The layout object lives only while Build runs, so the listeners below capture the view's
  // address and not this object.
  HouseAdView& view;

  // A full-screen creative: backdrop, light, picture, name, line and the call to action.
  HouseAdView::CreativeWidgets Creative(RectTransform& panel, float pictureY, float pictureSize) {
    // Everything under the picture is placed from its lower edge, so the two numbers passed in
    // move the whole column. For 330 and 620 that edge is at 20, the name at -90, the line at
    // -210, the button at -400 and the stars at -550.
    HouseAdView::CreativeWidgets w;
    RectTransform& bg = UiBuilder::FullScreen("img_Background", panel);
    w.background = &UiBuilder::AddImage(bg, "");
    // The ad takes every touch on the screen.
    w.background->raycastTarget = true;
    RectTransform& shade = UiBuilder::FullScreen("Vignette", panel);
    UiBuilder::AddImage(shade, "vignette", Color(0, 0, 0, 0.6f));
    RectTransform& glow = UiBuilder::Widget("Glow", panel, {0, pictureY}, {pictureSize * 1.6f, pictureSize * 1.6f});
    UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.9f, 0.6f, 0.45f));
    RectTransform& picture = UiBuilder::Widget("img_Creative", panel, {0, pictureY}, {pictureSize, pictureSize});
    w.picture = &UiBuilder::AddImage(picture, "");
    w.picture->preserveAspect = true;
    Press(picture).onClick.AddListener([v = &view] { v->BtnCreative(); });
    RectTransform& title =
        UiBuilder::Widget("txt_CreativeTitle", panel, {0, pictureY - pictureSize * 0.5f - 110}, {1000, 150});
    w.title = &UiBuilder::AddLabel(title, "", 104, kWhite, 8.0f);
    RectTransform& line =
        UiBuilder::Widget("txt_CreativeLine", panel, {0, pictureY - pictureSize * 0.5f - 230}, {900, 110});
    w.line = &UiBuilder::AddLabel(line, "", 50, Color(1, 0.95f, 0.85f, 1), 4.0f);
    Button& cta = PopupLayout::TextButton("BtnCreative", panel, {0, pictureY - pictureSize * 0.5f - 420}, {600, 180},
                                          "button_green", "", "", 72);
    // The texts are created empty; Paint fills them when the panel is shown.
    cta.onClick.AddListener([v = &view] { v->BtnCreative(); });
    // Five stars and the price under the button, as a store card has.
    const float starsY = pictureY - pictureSize * 0.5f - 570;
    for (int i = 0; i < 5; ++i) {
      RectTransform& star = UiBuilder::Widget("Star_" + std::to_string(i), panel,
                                              {-250.0f + 62.0f * static_cast<float>(i), starsY}, {64, 64});
      UiBuilder::AddImage(star, "icon_star").preserveAspect = true;
    }
    RectTransform& free = UiBuilder::Widget("txt_Free", panel, {200, starsY}, {260, 70});
    UiBuilder::AddLabel(free, "FREE", 50, kGold, 4.0f, TextAnchor::MiddleLeft);
    // The text button makes its own label, so it is fetched from the children for Paint to write
    // the call to action into.
    w.action = cta.gameObject().GetComponentInChildren<Label>(true);
    return w;
  }

  void Rewarded(RectTransform& canvas) {
    RectTransform& panel = UiBuilder::FullScreen("HouseAd_Rewarded", canvas);
    view.rewarded_ = Creative(panel, 330, 620);
    AdMark(panel);

    // The pill ends 190 from the right edge, which clears the close button and its margin, 36 +
    // 120 = 156.
    RectTransform& pill = UiBuilder::Pinned("obj_AdTimer", panel, {1, 1}, {-190, -40}, {420, 100});
    UiBuilder::AddImage(pill, "panel_round_dark", Color(1, 1, 1, 0.85f));
    RectTransform& text = UiBuilder::FullScreen("txt_AdCountdown", pill);
    view.txt_AdCountdown = &UiBuilder::AddLabel(text, "", 46, kWhite, 3.0f);
    RectTransform& close = UiBuilder::Pinned("BtnCloseAd", panel, {1, 1}, {-36, -36}, {120, 120});
    view.img_CloseFace = &UiBuilder::AddImage(close, "button_gray");
    RectTransform& cross = UiBuilder::Widget("icon", close, {0, 4}, {70, 70});
    UiBuilder::AddImage(cross, "icon_close").preserveAspect = true;
    Press(close).onClick.AddListener([v = &view] { v->BtnCloseAd(); });

    RectTransform& bar = UiBuilder::Pinned("AdProgress", panel, {0.5f, 0}, {0, 150}, {900, 46});
    UiBuilder::AddImage(bar, "bar_bg");
    RectTransform& fill = UiBuilder::FullScreen("img_AdProgress", bar);
    fill.SetOffsetMin({6, 6});
    fill.SetOffsetMax({-6, -6});
    view.img_AdProgress = &UiBuilder::AddImage(fill, "bar_fill", kGold);
    view.img_AdProgress->SetFillAmount(0.0f);
    RectTransform& brand = UiBuilder::Pinned("txt_Brand", panel, {0.5f, 0}, {0, 70}, {900, 60});
    UiBuilder::AddLabel(brand, "ZANDORO  -  WATCH TO EARN YOUR REWARD", 34, Color(1, 1, 1, 0.8f), 2.0f);

    // Closing early asks first, with the video held still.
    RectTransform& ask = UiBuilder::FullScreen("HouseAd_GiveUp", panel);
    // The shade fills the panel and takes touches, so the close button and the creative under it
    // cannot be pressed while the question is open.
    UiBuilder::AddImage(ask, "", Color(0.02f, 0.02f, 0.06f, 0.75f)).raycastTarget = true;
    RectTransform& box = PopupLayout::Panel("Panel", ask, {0, 0}, {880, 660});
    PopupLayout::Ribbon(box, "CLOSE VIDEO?", "button_red");
    PopupLayout::PanelText("txt_GiveUp", box, {0, 70}, {760, 220}, "Close it now and you lose your reward.", 52);
    PopupLayout::TextButton("BtnGiveUp", box, {-205, -200}, {370, 150}, "button_gray", "CLOSE", "", 54)
        .onClick.AddListener([v = &view] { v->BtnGiveUp(); });
    PopupLayout::TextButton("BtnKeepWatching", box, {205, -200}, {370, 150}, "button_green", "RESUME", "icon_play", 54)
        .onClick.AddListener([v = &view] { v->BtnKeepWatching(); });
    view.obj_GiveUp = &ask.gameObject();
    ask.gameObject().SetActive(false);

    // Panels start inactive. LateUpdate paints only on a change from hidden to shown, so a panel
    // left active here would miss its first painting.
    view.obj_Rewarded = &panel.gameObject();
    panel.gameObject().SetActive(false);
  }

  void Interstitial(RectTransform& canvas) {
    RectTransform& panel = UiBuilder::FullScreen("HouseAd_Interstitial", canvas);
    view.interstitial_ = Creative(panel, 300, 720);
    AdMark(panel);
    RectTransform& wait = UiBuilder::Pinned("obj_SkipIn", panel, {1, 1}, {-36, -40}, {300, 100});
    UiBuilder::AddImage(wait, "panel_round_dark", Color(1, 1, 1, 0.85f));
    RectTransform& text = UiBuilder::FullScreen("txt_SkipIn", wait);
    view.txt_SkipIn = &UiBuilder::AddLabel(text, "", 46, kWhite, 3.0f);
    view.obj_SkipIn = &wait.gameObject();
    // Placed over the waiting note's corner; LateUpdate turns one on as it turns the other off.
    RectTransform& skip = UiBuilder::Pinned("BtnSkipAd", panel, {1, 1}, {-36, -36}, {300, 110});
    UiBuilder::AddImage(skip, "button_gray");
    RectTransform& label = UiBuilder::FullScreen("txt_Skip", skip);
    UiBuilder::AddLabel(label, "SKIP  X", 50, kWhite, 4.0f);
    Press(skip).onClick.AddListener([v = &view] { v->BtnSkipAd(); });
    view.obj_BtnSkipAd = &skip.gameObject();
    view.obj_Interstitial = &panel.gameObject();
    panel.gameObject().SetActive(false);
  }

  void Banner(RectTransform& canvas) {
    RectTransform& strip = UiBuilder::NewRect("HouseAd_Banner", canvas);
    // Anchored to both bottom corners, so the width follows the canvas: a sizeDelta of 0 across
    // means no difference from it, while the other value is the height itself.
    strip.SetAnchors({0, 0}, {1, 0});
    strip.pivot = {0.5f, 0};
    strip.sizeDelta = {0, HouseAdView::kBannerHeight};
    strip.SetAnchoredPosition({0, 0});
    // Black, and it keeps its touches: nothing of the game lies under it.
    UiBuilder::AddImage(strip, "", Color(0, 0, 0, 1)).raycastTarget = true;
    RectTransform& card = UiBuilder::Widget("Card", strip, {0, 0}, {900, HouseAdView::kBannerHeight - 22});
    view.banner_.background = &UiBuilder::AddImage(card, "panel_round");
    // The card's height drives what is inside. The picture is a square of h - 12 starting at 14,
    // so it ends at h + 2, and the texts start at h + 20, leaving 18 between.
    const float h = card.sizeDelta.y;
    RectTransform& picture = UiBuilder::Pinned("img_Creative", card, {0, 0.5f}, {14, 0}, {h - 12, h - 12});
    view.banner_.picture = &UiBuilder::AddImage(picture, "");
    view.banner_.picture->preserveAspect = true;
    RectTransform& title = UiBuilder::Pinned("txt_CreativeTitle", card, {0, 0.5f}, {h + 20, 22}, {480, 60});
    view.banner_.title = &UiBuilder::AddLabel(title, "", 44, kWhite, 3.0f, TextAnchor::MiddleLeft);
    RectTransform& line = UiBuilder::Pinned("txt_CreativeLine", card, {0, 0.5f}, {h + 20, -30}, {480, 44});
    view.banner_.line = &UiBuilder::AddLabel(line, "", 26, Color(1, 0.95f, 0.85f, 1), 2.0f, TextAnchor::MiddleLeft);
    RectTransform& cta = UiBuilder::Pinned("BtnBannerAction", card, {1, 0.5f}, {-16, 0}, {220, h - 30});
    UiBuilder::AddImage(cta, "button_green");
    RectTransform& ctaText = UiBuilder::FullScreen("txt_Action", cta);
    view.banner_.action = &UiBuilder::AddLabel(ctaText, "", 38, kWhite, 3.0f);
    view.obj_Banner = &strip.gameObject();
    strip.gameObject().SetActive(false);
  }
};

HouseAdView& HouseAdView::Build(const GameTuning& catalogue) {
  // Created with a RectTransform, which the static_cast further down depends on.
  GameObject& root = GameObject::CreateWith<RectTransform>("HouseAdCanvas");
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& view = root.AddComponent<HouseAdView>();
  // Built once from the catalogue as it is now; later changes to the catalogue do not reach the
  // ads.
  view.creatives_ = Creatives(catalogue);
  RectTransform& canvas = static_cast<RectTransform&>(root.transform());
  HouseAdViewLayout layout{view};
  // The later panels lie over the earlier ones, so a video or interstitial covers the banner.
  layout.Banner(canvas);
  layout.Interstitial(canvas);
  layout.Rewarded(canvas);
  // The network can show an ad across a change of scene, so the canvas must not go with the old
  // one. Its widgets are children of this root and stay along with it, which keeps the view's
  // pointers valid.
  SceneManager::DontDestroyOnLoad(root);
  return view;
}
