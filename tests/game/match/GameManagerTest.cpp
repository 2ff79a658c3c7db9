#include "support/HeadlessEngine.h"

#include "game/match/GameManager.h"

using GameManagerTest = HeadlessEngine;

// The first controller stays the instance; a second one removes its own
// object; the instance is cleared only when the live one goes.
TEST_F(GameManagerTest, OneLiveInstance) {
  GameObject& first = GameObject::Create("GameManager");
  GameManager& live = first.AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance, &live);
  EXPECT_EQ(live.MAX_DAY, 5);  // tuning defaults come with it

  GameObject& second = GameObject::Create("GameManager (copy)");
  second.AddComponent<GameManager>();
  Ref<GameObject> secondRef(&second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameManager::instance, &live);

  DestroyImmediate(&first);
  EXPECT_EQ(GameManager::instance, nullptr);
}
