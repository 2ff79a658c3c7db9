/*
 * Checks how a figure is dressed from the catalogues: the weapon in the hand, skin parts on the
 * bones, the pants mesh, boss hats and the body colour. The fixture registers the authored models
 * and textures, starts a real match controller and builds characters around copies of the figure.
 * A dressing call reads the controller's lists, hangs new parts under the bone containers and sets
 * their materials, and the tests then inspect both. Replaced parts stay in the tree until a frame
 * has run, so counts made earlier have to leave them out. The last tests step the user's colour
 * and read it back from the stored save.
 */
#include "game/characters/CharacterModel.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Random.h"
#include "engine/platform/PrefsStore.h"
#include "engine/render/TextureLibrary.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/FigureRig.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/characters/PlayerMaterialChanger.h"
#include "game/content/art/GameTextures.h"
#include "game/content/scenes/GameModels.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/ShippedTuning.h"

namespace {

// Compares all four components exactly, with no tolerance, which suits colours that are copied
// from a table and not computed.
bool Same(const Color& a, const Color& b) { return glm::all(glm::equal(a, b)); }

// Gives the first matching position, or -1 when the colour is not in the palette; a repeated
// colour would be reported at its lowest position.
int IndexIn(const std::vector<Color>& palette, const Color& c) {
  for (size_t i = 0; i < palette.size(); ++i) {
    if (Same(palette[i], c)) return static_cast<int>(i);
  }
  return -1;
}

// Loose parts hanging under a bone that are not on their way out.
std::vector<Obj_3D*> PartsOn(const Transform* bone) {
  std::vector<Obj_3D*> out;
  // A slot without a container counts as empty, so callers can go through every slot without
  // checking first.
  if (!bone) return out;
  for (Transform* child : bone->children()) {
    // Destroying takes effect with a later frame, so a replaced part is still a child here right
    // after the call that replaced it.
    if (child->gameObject().IsDestroying()) continue;
    if (auto* obj = child->GetComponent<Obj_3D>()) out.push_back(obj);
  }
  return out;
}

// A real match controller with the authored catalogues, a save, and
// characters made of a CharacterBase root with a copy of "Models/Figure" under it.
class CharacterModelTest : public HeadlessEngine {
 protected:
  // Models and textures are registered before anything is instantiated. The save is in place
  // before the controller is added, because this controller is active and its start-up looks at
  // it.
  void SetUp() override {
    HeadlessEngine::SetUp();
    GameModels::RegisterAll();
    GameTextures::RegisterAll();
    prefs = std::make_unique<PrefsStore>(folder / "data" / "prefs.json");
    PrefsStore::SetCurrent(prefs.get());
    DataLoader::Reset();
    DataLoader::gameSave.emplace();
    DataLoader::gameSave->idMode = 1;
    DataLoader::isLoaded = true;  // the controller's start-up keeps this record
    gm = &GameObject::Create("GameManager").AddComponent<GameManager>();
    static_cast<GameTuning&>(*gm) = ShippedTuning();
  }

  void TearDown() override {
    SceneTables::current = nullptr;
    // The engine and its objects go while the preference store is still current; the store is
    // detached and released only afterwards.
    engine.reset();
    PrefsStore::SetCurrent(nullptr);
    prefs.reset();
    DataLoader::Reset();
    HeadlessEngine::TearDown();
  }

  // Builds the root first and hangs the figure under it, then ties the two together through
  // characterModel and mesh3D. The body mesh from the rig is the one that takes the character's
  // colour.
  template <class T = CharacterBase>
  T& Character(int idChar, int idMaterial = 2, bool active = true) {
    GameObject& root = GameObject::Create("Char_" + std::to_string(idChar));
    root.SetActive(active);
    T& c = root.template AddComponent<T>();
    c.idChar = idChar;
    c.idMaterial = idMaterial;
    GameObject* figure = Resources::Instantiate("Models/Figure", &root.transform());
    // A fatal assertion cannot be used in a function that returns a value, so this one only
    // records the failure.
    EXPECT_NE(figure, nullptr);
    c.characterModel = &figure->AddComponent<CharacterModel>();
    if (!active) c.characterModel->BindFigure();  // Awake waits for activation
    c.mesh3D = figure->GetComponent<FigureRig>()->body;
    return c;
  }

  static FigureRig& Rig(CharacterBase& c) { return *c.characterModel->GetComponent<FigureRig>(); }

  // Returns a reference into the controller's list, valid as long as that list is not rebuilt. An
  // unknown key throws and ends the test instead of handing back a wrong weapon.
  const WeaponData& Weapon(const std::string& key) const {
    for (const auto& w : gm->listWeapon) {
      if (w.keyID == key) return w;
    }
    throw std::runtime_error("no weapon " + key);
  }
  // The index is the distance from the start of the list, which works only because Weapon returns
  // the element itself and not a copy.
  int WeaponId(const std::string& key) const { return static_cast<int>(&Weapon(key) - gm->listWeapon.data()); }

  std::unique_ptr<PrefsStore> prefs;
  GameManager* gm = nullptr;
};

TEST_F(CharacterModelTest, BindsTheFigureItselfWhenNobodyDid) {
  CharacterBase& c = Character(0);
  CharacterModel& m = *c.characterModel;
  FigureRig& rig = Rig(c);
  EXPECT_EQ(m.TempAnimator.get(), rig.GetComponent<Animator>());
  EXPECT_EQ(m.rightHandContainer.get(), rig.rightHandContainer.get());
  // Slot numbers equal the skeleton enum's values, and the other tests rely on this when they use
  // entry 1 for the head. Entry 0 is left out of the check.
  for (size_t i = 1; i < m.listSkinModel.size(); ++i) {
    EXPECT_EQ(m.listSkinModel[i].skeleton, static_cast<CharSkin_Skeleton>(i));
    EXPECT_EQ(m.listSkinModel[i].tran_Container.get(), rig.slots[i].get()) << i;
  }
  const SkinModel& pants = m.listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Pants)];
  EXPECT_TRUE(pants.isSkinMesh);
  EXPECT_EQ(pants.skinMesh3D.get(), rig.pantsMesh.get());
  EXPECT_FALSE(m.listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Head)].skinMesh3D);
}

// Bots on the custom skin draw each material on their own: the bright one
// over the whole palette, the others over its first half only.
TEST_F(CharacterModelTest, BotsOnTheCustomSkinDrawIndependentColours) {
  const WeaponData& axe = Weapon("axe");
  // The loop below treats material 2 as the bright one, so the test stops if the catalogue says
  // otherwise.
  ASSERT_EQ(axe.idMat_Bright, 2);
  const auto& palette = gm->listColors_SkinCustom;
  const int half = static_cast<int>(palette.size()) / 2;
  CharacterModel& a = *Character(1).characterModel;
  CharacterModel& b = *Character(2).characterModel;

  Random::InitState(7);
  std::set<int> bright, plain;
  int sameLooks = 0;
  const int draws = 200;
  for (int n = 0; n < draws; ++n) {
    // The third argument from the end is the weapon's index, then come the skin, 0 for the custom
    // one, and the character's id.
    a.SetWeaponModel(axe.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("axe"), 0, 1);
    b.SetWeaponModel(axe.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("axe"), 0, 2);
    for (CharacterModel* m : {&a, &b}) {
      ASSERT_TRUE(m->weapon);
      const auto& materials = m->weapon->mesh3D->materials();
      ASSERT_EQ(materials.size(), 3u);
      for (size_t i = 0; i < materials.size(); ++i) {
        const int k = IndexIn(palette, m->weapon->listColor[i]);
        ASSERT_GE(k, 0);
        EXPECT_TRUE(Same(materials[i]->color(), m->weapon->listColor[i]));
        (i == 2 ? bright : plain).insert(k);
      }
    }
    if (std::equal(a.weapon->listColor.begin(), a.weapon->listColor.end(), b.weapon->listColor.begin(), Same)) {
      ++sameLooks;
    }
    // A frame every 50 draws clears the replaced models, which would otherwise pile up under both
    // hands for 400 calls.
    if (n % 50 == 49) Frames(1);  // let the replaced models go
  }
  EXPECT_LT(*plain.rbegin(), half);
  // Two plain materials on two bots over 200 rounds make 800 picks, enough to meet every colour of
  // the first half. The bright material has 400 picks and must also reach into the second half.
  EXPECT_EQ(static_cast<int>(plain.size()), half);
  EXPECT_GE(*bright.rbegin(), half);
  EXPECT_GT(static_cast<int>(bright.size()), half);
  // Two bots sharing one draw would look alike in all 200 rounds; independent ones may match in
  // fewer than 20.
  EXPECT_LT(sameLooks, draws / 10);
}

// A bot's colours are one draw per material in material order on the shared
// stream, and nobody else draws: a seeded match dresses the same every time.
TEST_F(CharacterModelTest, WeaponColourDrawsFollowTheMaterialOrder) {
  const WeaponData& axe = Weapon("axe");
  const auto& palette = gm->listColors_SkinCustom;
  const int n = static_cast<int>(palette.size());
  CharacterModel& bot = *Character(3).characterModel;
  CharacterModel& user = *Character(0).characterModel;

  // The expected colours are drawn here by hand from the same seed, in material order, with the
  // full palette for the bright material and half of it for the rest.
  Random::InitState(11);
  std::vector<Color> expected;
  for (int i = 0; i < 3; ++i)
    expected.push_back(palette[static_cast<size_t>(Random::Range(0, i == axe.idMat_Bright ? n : n / 2))]);
  // The fourth value of the stream serves as a marker: it comes up again below only if exactly
  // three draws were made before it.
  const int next = Random::Range(0, 1000000);

  // After reseeding, the bot on skin 0 should take three draws, and the user and the bot on a
  // bought skin none. One draw too many or too few would shift the marker.
  Random::InitState(11);
  bot.SetWeaponModel(axe.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("axe"), 0, 3);
  user.SetWeaponModel(axe.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("axe"), 0, 0);
  bot.SetWeaponModel(axe.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("axe"), 1, 3);  // a bought skin
  EXPECT_EQ(Random::Range(0, 1000000), next);

  // The bought skin has replaced the drawn colours by now, so the stream is started again to
  // compare the colours themselves.
  Random::InitState(11);
  bot.SetWeaponModel(axe.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("axe"), 0, 3);
  ASSERT_EQ(bot.weapon->listColor.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(Same(bot.weapon->listColor[i], expected[i])) << i;
}

// The user on any skin, and a bot on a bought skin, wear the skin's colours
// and texture; a second call replaces the hand model rather than adding one.
TEST_F(CharacterModelTest, WeaponSkinsGiveTheirColoursAndTexture) {
  const WeaponData& knife = Weapon("knife");
  struct Case {
    int idChar;
    int idSkin;
  };
  // A bot on skin 0 is missing on purpose, because its colours are drawn at random and do not come
  // from the skin.
  for (Case k : {Case{0, 0}, Case{0, 3}, Case{4, 3}, Case{4, 1}}) {
    SCOPED_TRACE("char " + std::to_string(k.idChar) + " skin " + std::to_string(k.idSkin));
    CharacterModel& m = *Character(k.idChar).characterModel;
    // The first call puts a model in the hand so that the second has something to replace. For the
    // bots it also leaves random colours that the bought skin must overwrite.
    m.SetWeaponModel(knife.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("knife"), 0, k.idChar);
    m.SetWeaponModel(knife.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("knife"), k.idSkin, k.idChar);
    EXPECT_EQ(PartsOn(m.rightHandContainer.get()).size(), 1u);
    ASSERT_TRUE(m.weapon);
    EXPECT_EQ(PartsOn(m.rightHandContainer.get())[0], m.weapon.get());
    const WeaponSkinData& skin = knife.listSkin[static_cast<size_t>(k.idSkin)];
    const TexturePtr texture = TextureLibrary::Current().Find(skin.texture);
    const auto& materials = m.weapon->mesh3D->materials();
    ASSERT_EQ(materials.size(), skin.listColor.size());
    for (size_t i = 0; i < materials.size(); ++i) {
      EXPECT_TRUE(Same(m.weapon->listColor[i], skin.listColor[i])) << i;
      EXPECT_TRUE(Same(materials[i]->color(), skin.listColor[i])) << i;
      EXPECT_EQ(materials[i]->mainTexture(), texture) << i;
    }
  }
}

// A save or catalogue that points past the lists still gives a weapon in the
// hand: the last skin for a skin too high, the model's own colours for an
// unknown weapon; nothing for an unknown model.
TEST_F(CharacterModelTest, WeaponIndicesOutsideTheCataloguesDoNotBreakTheHand) {
  const WeaponData& knife = Weapon("knife");
  CharacterModel& m = *Character(0).characterModel;

  // Said once per model however often it is dressed, and by every model.
  LogCapture log;
  // Three calls with skin 99 give two warnings: one for this model, which is dressed twice, and
  // one for the other character's.
  for (int i = 0; i < 2; ++i)
    m.SetWeaponModel(knife.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("knife"), 99, 0);
  CharacterModel& other = *Character(5).characterModel;
  other.SetWeaponModel(knife.rightHandObject, nullptr, nullptr, Color(1.0f), WeaponId("knife"), 99, 5);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  // Capturing ends here, so whatever the bad weapon and model names below may log stays out of the
  // count.
  log.Stop();
  ASSERT_TRUE(m.weapon);
  EXPECT_TRUE(Same(m.weapon->listColor[1], knife.listSkin.back().listColor[1]));

  // A fresh copy of the model supplies the authored colours. Character 3 is a bot on skin 0, which
  // would normally draw from the palette, but weapon 1000 has no entry and the model's own colours
  // stay.
  GameObject* plain = Resources::Instantiate(CharacterModel::ModelPath(knife.rightHandObject));
  const std::vector<Color> own = plain->GetComponent<Obj_3D>()->listColor;
  m.SetWeaponModel(knife.rightHandObject, nullptr, nullptr, Color(1.0f), 1000, 0, 3);
  ASSERT_TRUE(m.weapon);
  EXPECT_TRUE(std::equal(own.begin(), own.end(), m.weapon->listColor.begin(), Same));

  // The old weapon is taken away even though no new one can be made, so the hand ends up empty and
  // the pointer is cleared.
  m.SetWeaponModel("no_such_model", nullptr, nullptr, Color(1.0f), 0, 0, 0);
  EXPECT_FALSE(m.weapon);
  EXPECT_TRUE(PartsOn(m.rightHandContainer.get()).empty());
}

TEST_F(CharacterModelTest, SkinZeroLeavesThePlainBodyInItsColour) {
  CharacterBase& c = Character(0, 5);
  CharacterModel& m = *c.characterModel;
  // The full set goes on first, so the checks test that skin 0 removes things and not just that a
  // new figure is bare.
  m.SetSkinModel(24, &c);  // a set with a hat, textured pants and a tail
  m.SetSkinModel(0, &c);
  for (const SkinModel& slot : m.listSkinModel) {
    EXPECT_FALSE(slot.obj_3D);
    EXPECT_TRUE(PartsOn(slot.tran_Container.get()).empty()) << EnumName(slot.skeleton);
  }
  // The pants mesh belongs to the figure and is switched off instead of being destroyed like the
  // loose parts.
  EXPECT_FALSE(Rig(c).pantsMesh->enabled());
  Material* body = c.mesh3D->material();
  EXPECT_TRUE(Same(body->color(), gm->listColorsChar[5]));
  EXPECT_EQ(body->mainTexture(), nullptr);
}

// Each dressing takes off what the last one put on, whatever the two skins.
TEST_F(CharacterModelTest, DressingAgainDoesNotPileUpParts) {
  CharacterBase& c = Character(0);
  CharacterModel& m = *c.characterModel;
  const Transform* head = m.listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Head)].tran_Container.get();
  const Transform* spine = m.listSkinModel[static_cast<size_t>(CharSkin_Skeleton::Spine)].tran_Container.get();
  const size_t bare = head->children().size();  // the head's own mesh
  m.SetSkinModel(24, &c);
  m.SetSkinModel(24, &c);
  EXPECT_EQ(PartsOn(head).size(), 1u);
  EXPECT_EQ(PartsOn(spine).size(), 1u);
  m.SetSkinModel(1, &c);  // a cap only
  ASSERT_EQ(PartsOn(head).size(), 1u);
  // The part left on the head must be the one the slot points to; a leftover hat from set 24 would
  // also give a count of one.
  EXPECT_EQ(PartsOn(head)[0], m.listSkinModel[1].obj_3D.get());
  EXPECT_TRUE(PartsOn(spine).empty());
  EXPECT_FALSE(Rig(c).pantsMesh->enabled());
  Frames(1);
  // This counts every child, including those being destroyed, so it holds only after the frame has
  // really removed them.
  EXPECT_EQ(head->children().size(), bare + 1);  // the replaced ones are gone, not just hidden
}

TEST_F(CharacterModelTest, ASetShowsAndTexturesThePantsMeshAndPlacesItsParts) {
  CharacterBase& c = Character(0);
  CharacterModel& m = *c.characterModel;
  const Data_CharSkin& banana = gm->listCharSkin[21];
  m.SetSkinModel(21, &c);

  SkinnedMeshRenderer* pants = Rig(c).pantsMesh.get();
  EXPECT_TRUE(pants->enabled());
  const TexturePtr pantsTexture = TextureLibrary::Current().Find("tex_set_banana_pants");
  ASSERT_NE(pantsTexture, nullptr);
  for (const MaterialPtr& mat : pants->materials()) EXPECT_EQ(mat->mainTexture(), pantsTexture);

  const CharSkin_Component& hat = banana.listComponent[0];
  ASSERT_EQ(hat.skeleton, CharSkin_Skeleton::Head);
  Obj_3D* part = m.listSkinModel[1].obj_3D.get();
  ASSERT_NE(part, nullptr);
  const Transform& t = part->transform();
  EXPECT_EQ(t.parent(), m.listSkinModel[1].tran_Container.get());
  EXPECT_NEAR(glm::distance(t.localPosition(), hat.pos_Skin), 0.0f, 1e-5f);
  EXPECT_NEAR(t.localScale().x, hat.sca_Skin, 1e-5f);
  // A second copy of the hat model shows which colours it was authored with; the worn part must
  // carry the same ones on its materials.
  GameObject* tmpl = Resources::Instantiate(CharacterModel::ModelPath(hat.obj_3D));
  const auto& authored = tmpl->GetComponent<Obj_3D>()->listColor;
  ASSERT_EQ(part->listColor.size(), authored.size());
  for (size_t j = 0; j < authored.size(); ++j) {
    EXPECT_TRUE(Same(part->mesh3D->materials()[j]->color(), authored[j])) << j;
  }
}

// A save or catalogue mismatch, or no character to recolour, dresses the plain body.
TEST_F(CharacterModelTest, UnknownSkinsAndAMissingCharacterDressThePlainBody) {
  CharacterBase& c = Character(0);
  CharacterModel& m = *c.characterModel;
  m.SetSkinModel(1, &c);
  // One id lies below the list and one above it. The cap from skin 1 is on when the first is
  // tried, so that call has to take it off.
  for (int bad : {-3, 9999}) {
    m.SetSkinModel(bad, &c);
    EXPECT_FALSE(m.listSkinModel[1].obj_3D) << bad;
  }
  // The slot is empty at this point, so the cap found afterwards was put on by this call: without
  // a character the parts are still hung.
  m.SetSkinModel(1, nullptr);
  EXPECT_TRUE(m.listSkinModel[1].obj_3D);
}

TEST_F(CharacterModelTest, TheBossHatTakesTheHeadAndANegativeIdHidesIt) {
  CharacterBase& c = Character(3);
  CharacterModel& m = *c.characterModel;
  // The cap goes on first so that the boss hat has something to replace; a single part on the head
  // shows that it did.
  m.SetSkinModel(1, &c);
  m.SetBossModel(1);
  const Data_Boss& boss = gm->listDataBoss[1];
  const Transform* head = m.listSkinModel[1].tran_Container.get();
  ASSERT_EQ(PartsOn(head).size(), 1u);
  Obj_3D* hat = m.listSkinModel[1].obj_3D.get();
  ASSERT_EQ(PartsOn(head)[0], hat);
  EXPECT_EQ(hat->gameObject().name, boss.mesh_Hat);
  EXPECT_TRUE(hat->gameObject().activeSelf());
  EXPECT_NEAR(glm::distance(hat->transform().localPosition(), boss.pos_Hat), 0.0f, 1e-5f);
  EXPECT_NEAR(hat->transform().localScale().x, boss.sca_Hat, 1e-5f);

  // A negative id only deactivates the hat. The object stays in its slot, which is why the pointer
  // is still good in the checks that follow.
  m.SetBossModel(-1);
  EXPECT_FALSE(hat->gameObject().activeSelf());
  // The list's size is the first index past its end, the closest id that must be ignored.
  m.SetBossModel(static_cast<int>(gm->listDataBoss.size()));  // no such boss: nothing changes
  EXPECT_EQ(m.listSkinModel[1].obj_3D.get(), hat);
}

// The colour arrows work on the home screen's user character, kept out of its
// own start-up here (an inactive object) so only the arrows act on it.
class PlayerMaterialChangerTest : public CharacterModelTest {
 protected:
  void SetUp() override {
    CharacterModelTest::SetUp();
    GameObject& holder = GameObject::Create("SceneTables");
    holder.SetActive(false);
    SceneTables& tables = holder.AddComponent<SceneTables>();
    SceneTables::current = &tables;
    // Character 0 starts with material 0 and is built inactive, so its figure is bound by hand
    // inside Character.
    user = &Character<PlayerController>(0, 0, false);
    tables.playerInstance = user;
    changer = &GameObject::Create("Colours").AddComponent<PlayerMaterialChanger>();
  }

  // Reads the stored text and not the save in memory, so it proves that a step was written out.
  // The -100 for a missing or unreadable record cannot be confused with a colour index.
  int SavedMaterial() const {
    const auto saved = GameSave::FromJson(prefs->GetString(DataLoader::SaveKey));
    return saved ? saved->idMaterial : -100;
  }

  PlayerController* user = nullptr;
  PlayerMaterialChanger* changer = nullptr;
};

TEST_F(PlayerMaterialChangerTest, StepsWrapAtBothEndsAndAreSavedAtOnce) {
  const int last = static_cast<int>(gm->listColorsChar.size()) - 1;
  changer->currentIndex = 0;
  // Stepping left from 0 goes to the last colour. The index, the character, the save in memory,
  // the stored save and the body material must all agree with no frame in between.
  changer->leftButton();
  EXPECT_EQ(changer->currentIndex, last);
  EXPECT_EQ(user->idMaterial, last);
  EXPECT_EQ(DataLoader::gameSave->idMaterial, last);
  EXPECT_EQ(SavedMaterial(), last);
  EXPECT_TRUE(Same(user->mesh3D->material()->color(), gm->listColorsChar[static_cast<size_t>(last)]));

  // From the last colour the next step right wraps to 0, and the one after it gives 1.
  changer->rightButton();
  EXPECT_EQ(changer->currentIndex, 0);
  EXPECT_EQ(SavedMaterial(), 0);
  changer->rightButton();
  EXPECT_EQ(user->idMaterial, 1);
  EXPECT_EQ(SavedMaterial(), 1);
}

TEST_F(PlayerMaterialChangerTest, ArrowsDoNothingUnderASkinWithItsOwnColour) {
  // A skin with a material of 0 or more brings its own colour, and that is the condition which
  // turns the arrows off.
  ASSERT_GE(gm->listCharSkin[21].idMaterial, 0);
  DataLoader::gameSave->idCharSkin = 21;
  DataLoader::gameSave->idMaterial = 4;
  user->idMaterial = 4;
  changer->currentIndex = 4;
  // One step left and two right would end at 5 if the arrows worked, so opposite steps cannot
  // cancel out and hide a change.
  changer->leftButton();
  changer->rightButton();
  changer->rightButton();
  EXPECT_EQ(changer->currentIndex, 4);
  EXPECT_EQ(user->idMaterial, 4);
  // The key was never written, so the arrows did not store even an unchanged save.
  EXPECT_FALSE(prefs->HasKey(DataLoader::SaveKey));
}

}  // namespace
