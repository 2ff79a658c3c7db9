/*
 * Builds the end screen's widget tree and wires it to one Popup_EndGame component. Build makes the
 * root, puts the component on it, then passes that popup to the mode builders, which store the
 * widgets they make in its fields and bind button presses to its methods; so the component has to
 * exist before a builder runs. Later siblings draw over earlier ones, hence fireworks first and
 * the replay control last. The layout numbers are centres measured from the parent's centre,
 * unless a widget sets other anchors. The tree is handed back inactive.
 */
#include "game/ui/EndGameLayout.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Card_ProcessionDay.h"
#include "game/ui/Card_TopPlayer.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/Popup_EndGame.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kMuted{0.45f, 0.38f, 0.55f, 1.0f};
const Color kWinGreen{0.3f, 0.78f, 0.36f, 1.0f};
const Color kLoseRed{0.9f, 0.27f, 0.24f, 1.0f};
const Color kBarBack{0.86f, 0.8f, 0.72f, 1.0f};
const Color kBarBest{1.0f, 0.78f, 0.35f, 1.0f};
const Color kBarNow{0.36f, 0.62f, 0.98f, 1.0f};

// The panels' widest content, and where the buttons below them sit.
constexpr float kPanelWidth = 960.0f;
// Leaves room for the button under both panel sizes: the lowest panel edge is Raroza's, 230 - 1170
// / 2 = -355, and a 150-high button centred at -450 tops out at -375.
constexpr float kX3Y = -450.0f;
// A 160-high button here spans -545 to -705, so it stays 20 below the x3 button, whose lower edge
// is -525, and 15 above the replay control, which starts at -720.
constexpr float kLeaveY = -625.0f;

Label& Text(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const std::string& text,
            int fontSize, const Color& color = PopupLayout::kPanelText,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  Label& label = PopupLayout::PanelText(name, parent, position, size, text, fontSize);
  label.color = color;
  label.alignment = alignment;
  return label;
}

RectTransform& Icon(const std::string& name, Transform& parent, const std::string& sprite, Vector2 position,
                    float size) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, {size, size});
  UiBuilder::AddImage(rt, sprite).preserveAspect = true;
  return rt;
}

// Two cards side by side: the experience with a star, the gold with a coin.
void Rewards(Transform& parent, float y, const std::string& suffix, Ref<Label>& exp, Ref<Label>& gold) {
  // The suffix keeps the names apart between panels, as in txt_Gold_KillBy and txt_Gold_LastMan.
  // exp and gold are the popup's own fields, passed by reference so that they can be filled here.
  RectTransform& row = UiBuilder::Widget("Rewards" + suffix, parent, {0, y}, {820, 130});
  // Each entry carries the address of the field its number label goes to, so one loop builds both
  // cards. Centres at -210 and 210 with 380-wide cards leave a gap of 40.
  const struct {
    float x;
    const char* icon;
    const char* caption;
    std::string name;
    Ref<Label>* field;
  } cards[] = {{-210, "icon_star", "EXP", "txt_Reward" + suffix, &exp},
               {210, "icon_coin", "GOLD", "txt_Gold" + suffix, &gold}};
  for (const auto& c : cards) {
    RectTransform& card = UiBuilder::Widget(std::string("Card_") + c.caption, row, {c.x, 0}, {380, 130});
    UiBuilder::AddImage(card, "card", Color(0.93f, 0.87f, 1.0f, 1.0f));
    Icon("icon", card, c.icon, {-130, 0}, 90);
    Text("txt_Caption", card, {40, 32}, {240, 50}, c.caption, 34, kMuted);
    *c.field = &Text(c.name, card, {40, -20}, {240, 80}, "0", 62);
  }
}

// The triple-gold offer: a video button whose face turns grey while no video is ready.
Button& X3Button(const std::string& name, Transform& parent, Vector2 position, Ref<GameObject>& obj, Ref<Image>& img) {
  // Three results come out: the object to show or hide, the face image whose sprite can be
  // swapped, and the button itself, so that the caller can attach its listener.
  Button& button = PopupLayout::TextButton(name, parent, position, {620, 150}, "button_green", "GOLD x3", "icon_video");
  obj = &button.gameObject();
  img = button.gameObject().GetComponent<Image>();
  return button;
}

Button& LeaveButton(const std::string& name, Transform& parent, Vector2 position, float width,
                    const std::string& sprite, const std::string& text, const std::string& icon) {
  return PopupLayout::TextButton(name, parent, position, {width, 160}, sprite, text, icon, 56);
}

// A map picture in a gold frame with its zone under it.
void ZoneCard(Transform& parent, Vector2 position, const std::string& imageName, const std::string& labelName,
              Ref<Image>& image, Ref<Label>& label) {
  RectTransform& frame = UiBuilder::Widget(imageName + "_Frame", parent, position, {250, 250});
  UiBuilder::AddImage(frame, "panel_round", Color(1.0f, 0.86f, 0.36f, 1.0f));
  RectTransform& pic = UiBuilder::Widget(imageName, frame, {0, 0}, {226, 226});
  image = &UiBuilder::AddImage(pic, "map_0");
  image->preserveAspect = true;
  // The label belongs to the parent, not the frame: 165 below the frame's centre puts its top edge
  // at 135, 10 under the frame's lower edge at 125.
  label = &Text(labelName, parent, {position.x, position.y - 165}, {300, 60}, "ZONE: 1", 44);
}

void Zones(Transform& parent, float y, const std::string& suffix, Ref<Image>& cur, Ref<Label>& curLabel,
           Ref<Image>& next, Ref<Label>& nextLabel) {
  ZoneCard(parent, {-240, y}, "img_MapCur" + suffix, "txt_ZoneCur" + suffix, cur, curLabel);
  Icon("Arrow", parent, "icon_arrow_right", {0, y}, 110);
  ZoneCard(parent, {240, y}, "img_MapNext" + suffix, "txt_ZoneNext" + suffix, next, nextLabel);
}

// A bar grown from its left end.
RectTransform& Bar(const std::string& name, Transform& parent, float width, float height, const Color& color) {
  RectTransform& rt = UiBuilder::NewRect(name, parent);
  // Anchor and pivot both sit at the left middle, so changing sizeDelta.x moves the right end
  // alone. With a centred pivot a fill would grow both ways and leave the start of its track. Both
  // anchors being the same point, sizeDelta is the plain size.
  rt.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  rt.pivot = {0.0f, 0.5f};
  rt.sizeDelta = {width, height};
  rt.SetAnchoredPosition({0, 0});
  UiBuilder::AddImage(rt, "", color);
  return rt;
}

Button& ShotButton(const std::string& name, Transform& panel, Popup_EndGame& popup) {
  Button& button = PopupLayout::IconButton(name, panel, {0, 0}, 120, "button_blue", "icon_star");
  // IconButton places from the centre, so the button is re-anchored to the panel's top left
  // corner. Its centre then lies 80 in and 80 down, which leaves 20 around a 120-wide button.
  auto& rt = static_cast<RectTransform&>(button.transform());
  rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rt.SetAnchoredPosition({80, -80});
  // The popup is captured as a plain reference, here and in the other listeners, so the component
  // must be alive whenever a button can be pressed.
  button.onClick.AddListener([&popup] { popup.BtnShot(); });
  return button;
}

Card_TopPlayer& StandingsRow(Transform& parent, int i, float y) {
  // The visuals hang under obj_All, one level below the card, so hiding the row leaves the card
  // object and its Card_TopPlayer active.
  RectTransform& card = UiBuilder::Widget("Card_Top_" + std::to_string(i), parent, {0, y}, {860, 66});
  auto& row = card.gameObject().AddComponent<Card_TopPlayer>();
  row.idCard = i;
  RectTransform& all = UiBuilder::FullScreen("obj_All", card);
  row.obj_All = &all.gameObject();
  row.img_BG = &UiBuilder::AddImage(all, "panel_round_dark", Color(0, 0, 0, 150.0f / 255.0f));
  // The spelled-out Label& return matters: a deduced type would drop the reference, and the row's
  // fields would point at a copy.
  auto label = [&all](const std::string& name, float x, float width, TextAnchor anchor, int size) -> Label& {
    RectTransform& rt = UiBuilder::Widget(name, all, {x, 0}, {width, 62});
    return UiBuilder::AddLabel(rt, "", size, kWhite, 3.0f, anchor);
  };
  row.txt_IDTop = &label("txt_IDTop", -360, 120, TextAnchor::MiddleCenter, 38);
  row.txt_Name = &label("txt_Name", -95, 420, TextAnchor::MiddleLeft, 42);
  RectTransform& skull = UiBuilder::Widget("icon_Kill", all, {160, 0}, {48, 48});
  row.icon_Kill = &UiBuilder::AddImage(skull, "icon_skull");
  row.icon_Kill->preserveAspect = true;
  row.txt_KillCount = &label("txt_KillCount", 235, 110, TextAnchor::MiddleLeft, 42);
  row.txt_Reward = &label("txt_Reward", 365, 120, TextAnchor::MiddleCenter, 42);
  row.txt_Reward->color = PopupLayout::kGold;
  return row;
}

void Raroza(Popup_EndGame& popup, RectTransform& root) {
  RectTransform& mode = UiBuilder::FullScreen("obj_ClassicMode", root);
  popup.obj_ClassicMode = &mode.gameObject();
  RectTransform& panel = PopupLayout::Panel("Panel", mode, {0, 230}, {kPanelWidth, 1170});
  PopupLayout::Ribbon(panel, "TIME'S UP!", "button_orange");
  const float headerY = 445;
  Text("txt_HeadPlace", panel, {-365, headerY}, {130, 50}, "#", 34, kMuted);
  Text("txt_HeadName", panel, {-95, headerY}, {420, 50}, "PLAYER", 34, kMuted, TextAnchor::MiddleLeft);
  Text("txt_HeadKills", panel, {205, headerY}, {170, 50}, "KILLS", 34, kMuted);
  Text("txt_HeadExp", panel, {365, headerY}, {130, 50}, "EXP", 34, kMuted);
  // Row i is centred at 385 - 72 * i: row 0 at 385, row 10 at -335. Rows are 66 high, so 6 stays
  // between them, and the last ends at -368, above the reward cards' top at -405. More rows or a
  // larger step would run into the cards. They are pushed in order, so a list index equals the
  // row's idCard.
  for (int i = 0; i < EndGameLayout::kStandingsRows; ++i) {
    popup.listCardTop.push_back(&StandingsRow(panel, i, 385.0f - 72.0f * static_cast<float>(i)));
  }
  Rewards(panel, -470, "_TimeOut", popup.txt_Reward_TimeOut, popup.txt_Gold_TimeOut);
  X3Button("obj_BtnX3Gold_TimeOut", mode, {0, kX3Y}, popup.obj_BtnX3Gold_TimeOut, popup.img_BtnX3Gold_TimeOut)
      .onClick.AddListener([&popup] { popup.BtnX3Reward(); });
  Button& home = LeaveButton("obj_Home_TimeOut", mode, {-235, kLeaveY}, 420, "button_orange", "HOME", "icon_home");
  home.onClick.AddListener([&popup] { popup.BtnHome(); });
  popup.obj_Home_TimeOut = &home.gameObject();
  Button& next =
      LeaveButton("obj_TouchToContinue_TimeOut", mode, {235, kLeaveY}, 420, "button_green", "PLAY", "icon_play");
  next.onClick.AddListener([&popup] { popup.BtnContinue(); });
  popup.obj_TouchToContinue_TimeOut = &next.gameObject();
}

// The killed panel: the place and the killer, the zones, how far this match got.
void KillBy(Popup_EndGame& popup, RectTransform& mode) {
  // A full-screen group of its own under the mode object, beside LastMan's, so the popup can show
  // one outcome and hide the other; the x3 and leave buttons belong to the group and go with it.
  RectTransform& group = UiBuilder::FullScreen("obj_KillBy", mode);
  popup.obj_KillBy = &group.gameObject();
  RectTransform& panel = PopupLayout::Panel("Panel", group, {0, 300}, {kPanelWidth, 1160});
  PopupLayout::Ribbon(panel, "DEFEATED", "button_red");
  popup.obj_BtnShot_Lose = &ShotButton("obj_BtnShot_Lose", panel, popup).gameObject();
  Text("txt_PlaceCaption", panel, {0, 470}, {600, 50}, "YOUR PLACE", 36, kMuted);
  popup.txt_Top_KillBy = &Text("txt_Top_KillBy", panel, {0, 370}, {600, 170}, "#1", 150, kLoseRed);
  Text("txt_KillByCaption", panel, {-130, 250}, {240, 60}, "Killed by", 42, kMuted, TextAnchor::MiddleRight);
  RectTransform& name = UiBuilder::Widget("txt_NameAttacker_KillBy", panel, {240, 250}, {440, 70});
  popup.txt_NameAttacker_KillBy = &UiBuilder::AddLabel(name, "", 50, kWhite, 4.0f, TextAnchor::MiddleLeft);
  Zones(panel, 60, "_KillBy", popup.img_MapCur_KillBy, popup.txt_ZoneCur_KillBy, popup.img_MapNext_KillBy,
        popup.txt_ZoneNext_KillBy);

  RectTransform& track = UiBuilder::Widget("Progress", panel, {0, -190}, {640, 44});
  UiBuilder::AddImage(track, "", kBarBack);
  // The best bar is added first, so this match's bar lies on top. At 28 high on 44, it leaves 8 of
  // the best bar visible above and below even where it is as long or longer. Both start at half of
  // kBarFull.
  RectTransform& best = Bar("img_ProcessBest_KillBy", track, Popup_EndGame::kBarFull * 0.5f, 44, kBarBest);
  RectTransform& now = Bar("img_ProcessCur_KillBy", track, Popup_EndGame::kBarFull * 0.5f, 28, kBarNow);
  popup.img_ProcessBest_KillBy = &best;
  popup.img_ProcessCur_KillBy = &now;
  Icon("icon_Goal", panel, "icon_crown", {350, -190}, 64);
  Text("txt_Legend", panel, {0, -245}, {700, 44}, "this match  /  your best", 30, kMuted);

  popup.txt_NotiNextMap_KillBy = &Text("txt_NotiNextMap_KillBy", panel, {0, -320}, {880, 90}, "", 42);
  Rewards(panel, -480, "_KillBy", popup.txt_Reward_KillBy, popup.txt_Gold_KillBy);
  X3Button("obj_BtnX3Gold_KillBy", group, {0, kX3Y}, popup.obj_BtnX3Gold_KillBy, popup.img_BtnX3Gold_KillBy)
      .onClick.AddListener([&popup] { popup.BtnX3Reward(); });
  Button& next =
      LeaveButton("obj_TouchToContinue_KillBy", group, {0, kLeaveY}, 620, "button_green", "TRY AGAIN", "icon_play");
  next.onClick.AddListener([&popup] { popup.BtnContinue(); });
  popup.obj_TouchToContinue_KillBy = &next.gameObject();
}

// The last one standing: the crown, the zone unlocked.
void LastMan(Popup_EndGame& popup, RectTransform& mode) {
  RectTransform& group = UiBuilder::FullScreen("obj_LastMan", mode);
  popup.obj_LastMan = &group.gameObject();
  RectTransform& panel = PopupLayout::Panel("Panel", group, {0, 300}, {kPanelWidth, 1160});
  PopupLayout::Ribbon(panel, "WINNER!", "button_green");
  popup.obj_BtnShot_Victory = &ShotButton("obj_BtnShot_Victory", panel, popup).gameObject();
  RectTransform& glow = UiBuilder::Widget("Glow", panel, {0, 380}, {520, 300});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.8f, 0.3f, 0.7f));
  Icon("icon_Crown", panel, "icon_crown", {0, 400}, 190);
  Text("txt_LastMan", panel, {0, 255}, {880, 80}, "LAST ONE STANDING", 58, kWinGreen);
  Zones(panel, 60, "_LastMan", popup.img_MapCur_LastMan, popup.txt_ZoneCur_LastMan, popup.img_MapNext_LastMan,
        popup.txt_ZoneNext_LastMan);
  popup.txt_NotiNextMap_LastMan = &Text("txt_NotiNextMap_LastMan", panel, {0, -250}, {880, 120}, "", 44);
  Rewards(panel, -450, "_LastMan", popup.txt_Reward_LastMan, popup.txt_Gold_LastMan);
  X3Button("obj_BtnX3Gold_LastMan", group, {0, kX3Y}, popup.obj_BtnX3Gold_LastMan, popup.img_BtnX3Gold_LastMan)
      .onClick.AddListener([&popup] { popup.BtnX3Reward(); });
  Button& next =
      LeaveButton("text_TouchToContinue_LastMan", group, {0, kLeaveY}, 620, "button_green", "CONTINUE", "icon_play");
  next.onClick.AddListener([&popup] { popup.BtnContinue(); });
  popup.text_TouchToContinue_LastMan = &next.gameObject();
  // TextButton returns the button alone, so its caption is looked up by the name "txt_" plus the
  // button's name. Renaming the button without this string leaves txt_TouchToContinue_LastMan
  // unset, though the screen still builds.
  if (Transform* caption = next.transform().Find("txt_text_TouchToContinue_LastMan")) {
    popup.txt_TouchToContinue_LastMan = caption->gameObject().GetComponent<Label>();
  }
}

void Survival(Popup_EndGame& popup, RectTransform& root) {
  RectTransform& mode = UiBuilder::FullScreen("obj_SurvivalMode", root);
  popup.obj_SurvivalMode = &mode.gameObject();
  KillBy(popup, mode);
  LastMan(popup, mode);
}

void DayCards(Transform& parent, float y, std::vector<Ref<Card_ProcessionDay>>& cards) {
  // Centres run -340, -170, 0, 170, 340, and 150-wide cards leave 20 between them. Start and step
  // are worked out for kDayCards = 5, so another count needs new numbers to stay centred.
  for (int k = 0; k < EndGameLayout::kDayCards; ++k) {
    const float x = -340.0f + 170.0f * static_cast<float>(k);
    RectTransform& rt = UiBuilder::Widget("Card_Day_" + std::to_string(k), parent, {x, y}, {150, 190});
    UiBuilder::AddImage(rt, "card", Color(0.93f, 0.87f, 1.0f, 1.0f));
    auto& card = rt.gameObject().AddComponent<Card_ProcessionDay>();
    card.idCard = k;
    card.txt_Day = &Text("txt_Day", rt, {0, 60}, {150, 50}, "Day " + std::to_string(k + 1), 32);
    // Star and skull take the same spot below the caption, as alternatives: with both active they
    // would overlap.
    RectTransform& win = UiBuilder::Widget("obj_Win", rt, {0, -25}, {100, 100});
    UiBuilder::AddImage(win, "icon_star", kWinGreen).preserveAspect = true;
    RectTransform& lose = UiBuilder::Widget("obj_Lose", rt, {0, -25}, {100, 100});
    UiBuilder::AddImage(lose, "icon_skull", kLoseRed).preserveAspect = true;
    card.obj_Win = &win.gameObject();
    card.obj_Lose = &lose.gameObject();
    cards.push_back(&card);
  }
}

// Where ZombiePanel stores what it builds: pointers into the popup's fields, so the same code
// fills the win set or the lose set. The braces in DudireDide fill it by position, and several
// members share a type, so a swapped pair still compiles and wires the wrong widget. Keep their
// order in step with the struct.
struct DayPanel {
  Ref<GameObject>* group;
  Ref<Image>* boss;
  std::vector<Ref<Card_ProcessionDay>>* cards;
  Ref<GameObject>* home;
  Ref<GameObject>* x3;
  Ref<Image>* x3Image;
  Ref<Label>* gold;
  Ref<Label>* x3Gold;
};

// Home, or on into the next day (the same day again after a defeat).
GameObject& DayLeaveButtons(Popup_EndGame& popup, RectTransform& group, const std::string& suffix, bool won) {
  // One parent for both buttons, so the popup's single home field shows or hides the pair. won
  // changes the second caption only: NEXT DAY and RETRY both call BtnContinue, and which day
  // follows is not decided here.
  RectTransform& both = UiBuilder::FullScreen("obj_Home" + suffix, group);
  LeaveButton("BtnHome" + suffix, both, {-250, kLeaveY}, 440, "button_orange", "HOME", "icon_home")
      .onClick.AddListener([&popup] { popup.BtnHome(); });
  LeaveButton("BtnNextDay" + suffix, both, {250, kLeaveY}, 480, "button_green", won ? "NEXT DAY" : "RETRY", "icon_play")
      .onClick.AddListener([&popup] { popup.BtnContinue(); });
  return both.gameObject();
}

// Builds one outcome of the Dudire Dide mode and fills the fields p points to. The panel is
// returned so that the caller can add widgets of its own, as the win side does with a title and
// the experience.
RectTransform& ZombiePanel(Popup_EndGame& popup, RectTransform& mode, const std::string& name, const std::string& title,
                           const std::string& ribbon, const std::string& suffix, bool won, const DayPanel& p) {
  RectTransform& group = UiBuilder::FullScreen(name, mode);
  *p.group = &group.gameObject();
  RectTransform& panel = PopupLayout::Panel("Panel", group, {0, 300}, {kPanelWidth, 1160});
  PopupLayout::Ribbon(panel, title, ribbon);
  RectTransform& frame = UiBuilder::Widget("BossFrame", panel, {0, 330}, {330, 330});
  UiBuilder::AddImage(frame, "circle", Color(0.25f, 0.18f, 0.32f, 1.0f));
  RectTransform& boss = UiBuilder::Widget("img_Boss" + suffix, frame, {0, 0}, {290, 290});
  *p.boss = &UiBuilder::AddImage(boss, "boss_0");
  (*p.boss)->preserveAspect = true;
  DayCards(panel, 30, *p.cards);
  RectTransform& gold = UiBuilder::Widget("Gold", panel, {0, -300}, {820, 150});
  UiBuilder::AddImage(gold, "card", Color(0.93f, 0.87f, 1.0f, 1.0f));
  Icon("icon", gold, "icon_coin", {-320, 0}, 100);
  *p.gold = &Text("txt_Gold" + suffix, gold, {-130, 0}, {260, 100}, "0", 70);
  Text("txt_Or", gold, {60, 0}, {120, 60}, "or", 40, kMuted);
  *p.x3Gold = &Text("txt_X3Gold" + suffix, gold, {250, 0}, {280, 100}, "0", 70, kWinGreen);
  X3Button("obj_X3Gold" + suffix, group, {0, kX3Y}, *p.x3, *p.x3Image).onClick.AddListener([&popup] {
    popup.BtnX3Reward();
  });
  *p.home = &DayLeaveButtons(popup, group, suffix, won);
  return panel;
}

void DudireDide(Popup_EndGame& popup, RectTransform& root) {
  RectTransform& mode = UiBuilder::FullScreen("obj_ZombieCity", root);
  popup.obj_ZombieCity = &mode.gameObject();
  ZombiePanel(popup, mode, "obj_ZombieCity_Lose", "YOU FELL", "button_red", "_ZombieCity_Lose", false,
              {&popup.obj_ZombieCity_Lose, &popup.img_Boss_Lose, &popup.listProcession_DayLose,
               &popup.obj_Home_ZombieCity_Lose, &popup.obj_X3Gold_ZombieCity_Lose, &popup.img_BtnX3Gold_ZombieCity_Lose,
               &popup.txt_Gold_ZombieCity_Lose, &popup.txt_X3Gold_ZombieCity_Lose});
  RectTransform& win = ZombiePanel(
      popup, mode, "obj_ZombieCity_Win", "SURVIVED!", "button_green", "_ZombieCity_Win", true,
      {&popup.obj_ZombieCity_Win, &popup.img_Boss_Win, &popup.listProcession_DayWin, &popup.obj_Home_ZombieCity_Win,
       &popup.obj_X3Gold_ZombieCity_Win, &popup.img_BtnX3Gold_ZombieCity_Win, &popup.txt_Gold_ZombieCity_Win,
       &popup.txt_X3Gold_ZombieCity_Win});
  // The extras fit the gaps the shared layout leaves: the title spans -110 to -190, between day
  // cards ending at -65 and the gold card starting at -225; the experience row spans -395 to -485,
  // under the gold card's end at -375.
  popup.txt_Title_ZombieCity_Win = &Text("txt_Title_ZombieCity_Win", win, {0, -150}, {880, 80}, "", 54, kWinGreen);
  RectTransform& exp = UiBuilder::Widget("Exp", win, {0, -440}, {400, 90});
  Icon("icon", exp, "icon_star", {-130, 0}, 70);
  popup.txt_Exp_ZombieCity_Win = &Text("txt_Exp_ZombieCity_Win", exp, {40, 0}, {260, 80}, "0", 56);
}

// Stars bursting over the screen's top corners, each swelling in turn.
GameObject& Firework(const std::string& name, Transform& parent, Vector2 position, const Color& tint) {
  RectTransform& burst = UiBuilder::Widget(name, parent, position, {420, 420});
  RectTransform& glow = UiBuilder::FullScreen("Glow", burst);
  UiBuilder::AddImage(glow, "glow", Color(tint.r, tint.g, tint.b, 0.55f));
  // Five points around a centre. Star 5, the middle one, is 120 wide against 70, and the odd
  // indices 1, 3 and 5 take the tint while 0, 2 and 4 stay white.
  static constexpr Vector2 kStars[] = {{0, 120}, {110, 40}, {70, -100}, {-70, -100}, {-110, 40}, {0, 0}};
  for (size_t i = 0; i < std::size(kStars); ++i) {
    RectTransform& star = Icon("Star_" + std::to_string(i), burst, "icon_star", kStars[i], i == 5 ? 120.0f : 70.0f);
    star.gameObject().GetComponent<Image>()->color = i % 2 ? tint : kWhite;
    auto& pulse = star.gameObject().AddComponent<TweenScale>();
    pulse.from = Vector3(0.4f);
    pulse.to = Vector3(1.15f);
    pulse.duration = 0.5f;
    // Staggers the stars: star 0 starts at once, star 5 after 0.40 s, less than one 0.5 s swing,
    // so they ripple rather than beat together.
    pulse.delay = 0.08f * static_cast<float>(i);
    pulse.style = TweenStyle::PingPong;
    pulse.easing = Ease::EaseInOut;
    // Puts the star at its small size right away; a delayed one would otherwise stand at full size
    // until its tween begins.
    star.SetLocalScale(pulse.from);
  }
  burst.gameObject().SetActive(false);
  return burst.gameObject();
}

// The small "keep replay" control under the leave buttons, clear of the banner, in every mode.
void KeepReplay(Popup_EndGame& popup, RectTransform& root) {
  // Hangs on the root instead of a mode object, so switching modes does not touch it.
  Button& keep =
      PopupLayout::TextButton("obj_KeepReplay", root, {0, -752}, {330, 64}, "button_blue", "KEEP REPLAY", "", 30);
  keep.onClick.AddListener([&popup] { popup.BtnKeepReplay(); });
  if (Transform* caption = keep.transform().Find("txt_obj_KeepReplay")) {
    popup.txt_KeepReplay = caption->gameObject().GetComponent<Label>();
  }
}

}  // namespace

GameObject& EndGameLayout::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_EndGame", parent);
  // Lighter than other popups: the arena and the winner stay in view.
  if (Transform* backdrop = root.Find("Backdrop")) {
    if (auto* dim = backdrop->gameObject().GetComponent<Image>()) dim->color.a = 0.4f;
  }
  auto& popup = root.gameObject().AddComponent<Popup_EndGame>();
  popup.idPopup = PopupUI::PopupEndGame;
  popup.sprite_BtnOn = Sprite("button_green");
  popup.sprite_BtnOff = Sprite("button_gray");

  // Behind the panels: they burst out around the title.
  popup.obj_EffectFirework_1 = &Firework("obj_EffectFirework_1", root, {-400, 860}, PopupLayout::kGold);
  popup.obj_EffectFirework_2 = &Firework("obj_EffectFirework_2", root, {400, 880}, Color(0.5f, 0.85f, 1.0f, 1.0f));
  Raroza(popup, root);
  Survival(popup, root);
  DudireDide(popup, root);
  KeepReplay(popup, root);

  root.gameObject().SetActive(false);
  return root.gameObject();
}
