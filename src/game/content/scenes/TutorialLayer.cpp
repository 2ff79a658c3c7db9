/*
 * Turns a built map and match layer into the tutorial: it puts the form on the canvas, ties the
 * map's wall, gates and arrows to it, then adds the instruction cards and the practice bots. Build
 * looks up the gates before it calls Texts, because the first gate is given the step objects it
 * switches. The form, the gate and the screen manager end up sharing pointers to the same scene
 * objects. A missing map piece leaves its pointer unset, and the rest is still built.
 */
#include "game/content/scenes/TutorialLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ai/Leader.h"
#include "game/characters/PlayerController.h"
#include "game/data/GameTuning.h"
#include "game/ui/EndTut.h"
#include "game/ui/FormTutorial.h"
#include "game/ui/GUIManager.h"
#include "game/ui/TutManager.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kYellow{1.0f, 0.84f, 0.16f, 1.0f};
// Below the user's character: the way ahead (north, up the screen) stays in view.
constexpr float kCardY = -180.0f;

// A dark rounded card with one or two lines of big text, and an icon on its left.
RectTransform& Card(const std::string& name, Transform& parent, float y, const std::string& icon,
                    const std::string& title, const std::string& line) {
  RectTransform& card = UiBuilder::Widget(name, parent, {0, y}, {960, 230});
  UiBuilder::AddImage(card, "panel_round_dark", Color(1.0f, 1.0f, 1.0f, 0.9f));
  RectTransform& glyph = UiBuilder::Widget("icon", card, {-370, 0}, {150, 150});
  UiBuilder::AddImage(glyph, icon).preserveAspect = true;
  RectTransform& head = UiBuilder::Widget("txt_Title", card, {80, 45}, {760, 90});
  UiBuilder::AddLabel(head, title, 62, kYellow, 5.0f);
  RectTransform& text = UiBuilder::Widget("txt_Line", card, {80, -45}, {760, 90});
  UiBuilder::AddLabel(text, line, 44, kWhite, 4.0f);
  return card;
}

// A knob sliding across a joystick ring: the drag a finger should make.
GameObject& DragDemo(const std::string& name, Transform& parent, Vector2 position) {
  RectTransform& ring = UiBuilder::Widget(name, parent, position, {260, 260});
  UiBuilder::AddImage(ring, "joystick_base", Color(1.0f, 1.0f, 1.0f, 0.85f));
  RectTransform& knob = UiBuilder::Widget("Knob", ring, {0, 0}, {115, 115});
  UiBuilder::AddImage(knob, "joystick_knob");
  // The tween moves the knob between its two ends, starting left of centre and ending to the right
  // and higher, so the demo shows a slanted drag. PingPong sends it back the same way instead of
  // jumping to the start.
  auto& slide = knob.gameObject().AddComponent<TweenPosition>();
  slide.from = {-65, 0, 0};
  slide.to = {65, 50, 0};
  slide.duration = 0.9f;
  slide.style = TweenStyle::PingPong;
  slide.easing = Ease::EaseInOut;
  return ring.gameObject();
}

// The instruction cards of the form, and the steps the first gate switches.
void Texts(FormTutorial& form, RectTransform& canvas, EndTut* firstGate) {
  // The card and the drag demo both sit under this full-screen parent, so switching obj_Text_0 off
  // hides the two together, while obj_Arrow_0 can still be switched alone.
  RectTransform& move = UiBuilder::FullScreen("obj_Text_0", canvas);
  Card("Card", move, -420, "icon_play", "HOLD & DRAG", "anywhere to run");
  form.obj_Arrow_0 = &DragDemo("obj_Arrow_0", move, {0, -665});
  form.obj_Text_0 = &move.gameObject();

  RectTransform& throwCard =
      Card("obj_Text_1", canvas, kCardY, "icon_skull", "LIFT TO THROW", "knock down all 3 targets");
  form.obj_Text_1 = &throwCard.gameObject();

  // Shown by the form once the wall is down, until the first gate.
  RectTransform& step2 = UiBuilder::FullScreen("obj_Step_2", canvas);
  RectTransform& way =
      Card("obj_Text_2", step2, kCardY, "icon_arrow_right", "THE WALL IS DOWN!", "run up through the gates");
  // Two switches govern this card: the card itself starts off and is handed to the form, while its
  // parent obj_Step_2 stays on and is handed to the first gate. Hiding the parent hides the card
  // whatever its own state.
  way.gameObject().SetActive(false);
  form.obj_Text_2 = &way.gameObject();

  RectTransform& step3 = UiBuilder::FullScreen("obj_Step_3", canvas);
  RectTransform& finish =
      Card("obj_Text_3", step3, kCardY, "icon_trophy", "ALMOST THERE!", "the green gate starts a match");
  auto& slide = finish.gameObject().AddComponent<TweenPosition>();
  // The card rises 400 units into place, from y -580 to y -180.
  slide.from = {0, kCardY - 400, 0};
  slide.to = {0, kCardY, 0};
  slide.duration = 0.35f;
  slide.easing = Ease::EaseOut;
  // The tween starts disabled and its parent starts inactive. Both are handed to the first gate
  // below, the parent as obj_Enable and the tween through twn_Pos.
  slide.SetEnabled(false);
  step3.gameObject().SetActive(false);

  // Without a first gate the cards still exist, but nothing here links steps 2 and 3 to a trigger,
  // so step 3 keeps its inactive state.
  if (!firstGate) return;
  firstGate->obj_Disable = &step2.gameObject();
  firstGate->obj_Enable = &step3.gameObject();
  firstGate->twn_Pos.push_back(&slide);
}

// Three figures standing still on the opponents' spots of the first start group.
void PracticeBots(GUIManager& gui, PlayerController& user, const MapData& map, const GameTuning& catalogue) {
  // Rebuilds the character table with the user at index 0. Bots are appended in order, so each
  // one's idChar equals its index. Leaving the function on a failed copy, rather than skipping
  // that bot, keeps this match intact.
  gui.listAllChar.clear();
  gui.listAllChar.push_back(&user);
  if (map.nodes_Player.empty()) return;
  const auto& spots = map.nodes_Player.front().node_Zombie;
  static const char* const kNames[] = {"Target", "Dummy", "Rookie"};
  // Stops at the shorter of the two lists: two spots give two bots, and five spots still give
  // three.
  for (size_t k = 0; k < spots.size() && k < std::size(kNames); ++k) {
    GameObject* go = Resources::Instantiate("Char_Leader");
    auto* bot = go ? go->GetComponent<Leader>() : nullptr;
    if (!bot) {
      Log::Error("tutorial: no practice bot template");
      // A copy that lacks a Leader is destroyed so it does not linger in the scene. Bots made
      // before it stay in the table.
      if (go) Destroy(go);
      return;
    }
    const int i = static_cast<int>(k) + 1;
    go->name = std::string("Leader_Tutorial_") + std::to_string(i);
    // Map spots are flat, so their y becomes the world's z and the figure stands at height 0.
    go->transform().SetPosition({spots[k].pos.x, 0, spots[k].pos.y});
    if (bot->tran_Rotate) bot->tran_Rotate->SetLocalEulerAngles({0, spots[k].yaw, 0});
    bot->idChar = i;
    bot->namePlayer = kNames[k];
    bot->Hp = bot->HpMax = catalogue.maxHP;
    // Colours after the user's own, so no target wears it.
    const int colours = static_cast<int>(catalogue.listColors.size());
    // With 12 colours the three bots take indices 3, 5 and 7. The remainder keeps the index inside
    // a shorter list, and an empty list gives 0 instead of a division by zero.
    bot->idMaterial = colours > 0 ? (2 * i + 1) % colours : 0;
    bot->idGun = 0;
    go->SetActive(false);
    gui.listAllChar.push_back(bot);
  }
}

}  // namespace

void TutorialLayer::Build(GUIManager& gui, PlayerController& user, const MapData& map, GameObject& mapRoot,
                          RectTransform& canvas, const GameTuning& catalogue) {
  auto& form = canvas.gameObject().AddComponent<FormTutorial>();
  form.idForm = FormUI::FormTutorial;
  gui.formCurrent = &form;
  user.Hp = user.HpMax = catalogue.maxHP;
  GameObject::Create("TutManager").AddComponent<TutManager>();

  Transform* tut = mapRoot.transform().Find("Tutorial");
  EndTut* firstGate = nullptr;
  // The map pieces are found by name under "Tutorial". If that object is absent, the wall, gates
  // and arrows are skipped, the error below is logged, and the cards and bots are still made.
  if (tut) {
    if (Transform* wall = tut->Find(map.tutorial.wall.name)) form.obj_Wall_0 = &wall->gameObject();
    if (Transform* gate = tut->Find("EndTut_0")) {
      firstGate = &gate->gameObject().AddComponent<EndTut>();
      firstGate->id = 0;
    }
    // The second gate gets just its id; the step objects go to the first one.
    if (Transform* gate = tut->Find("EndTut_1")) gate->gameObject().AddComponent<EndTut>().id = 1;
    // The passage's arrows point the way once the wall is down.
    if (Transform* passage = tut->Find("Passage")) {
      if (Transform* arrows = passage->Find("Arrows")) {
        form.obj_Arrow_2 = &arrows->gameObject();
        arrows->gameObject().SetActive(false);
      }
    }
  }
  if (!firstGate) Log::Error("tutorial: the map has no first gate");
  Texts(form, canvas, firstGate);
  PracticeBots(gui, user, map, catalogue);
}
