// Reference picture of a solo game's client over the program's data: the ten
// food bubbles in two rows, each food in its own bubble, shot at different
// times so that each wobbles in its own phase, and a football kicked from
// below the middle of the lower row, spinning on its way down.
#include <gtest/gtest.h>

#include <memory>

#include "base/GameRandom.h"
#include "engine/ContextBlender.h"
#include "enemies/FoodBubble.h"
#include "enemies/Football.h"
#include "game/ProgramDataFixture.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "session/MyRootObject.h"
#include "support/GoldenImage.h"
#include "support/TestsFolder.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"

namespace FootballAndFoodBubbleGoldenTest {

namespace {

constexpr double kStep = 1.0 / 60;

class FootballAndFoodBubbleGolden : public programdata::ProgramDataTest {
 protected:
  void TearDown() override {
    h.reset();
    ProgramDataTest::TearDown();
  }
  std::unique_ptr<GameSessionHarness> h;
};

TEST_F(FootballAndFoodBubbleGolden, ASpinningBallAndTenFoodsInWobblingBubbles) {
  h = std::make_unique<GameSessionHarness>(
      GameSessionHarness::Options{.gameType = 0, .clients = 1, .timeStep = kStep, .bCompare = false});
  h->start();
  gameRandomSeed = 20261230u;
  GameWorld* server = h->serverRoot()->getGameWorld();
  GameWorld* client = h->clientRoot(0)->getGameWorld();
  FoodBubble* bubbles[FoodBubble::FOOD_KINDS] = {};
  for (int32_t i = 0; i < FoodBubble::FOOD_KINDS; ++i)
    bubbles[i] = h->createOnServer<FoodBubble>(
        [&](FoodBubble& b) {
          b.construct(i);
          b.navigator->setPosition(V3(-280.0f + 140.0f * float(i % 5), i < 5 ? 130.0f : 0.0f, 0.0f), 0.0f, nullptr);
        },
        [&](FoodBubble* b) { server->enemyLayer->sendAddChild(b); });
  // The ball hangs 90 below the middle bubble of the lower row and is kicked
  // after 0.2 s.
  h->createOnServer<Football>(
      [&](Football& f) {
        f.construct(bubbles[7], 0.2, V3(0.0f, -90.0f, 0.0f));
        f.navigator->setPosition(V3(0.0f, -90.0f, 0.0f), 0.0f, bubbles[7]);
      },
      [&](Football* f) { server->enemyLayer->sendAddChild(f); });
  // One shot on each bubble, a tenth of a second apart, the last just now.
  for (int32_t i = 0; i < FoodBubble::FOOD_KINDS; ++i) {
    h->asServer([&] {
      for (ChildIterator it(&bubbles[i]->hitSpheres); !it.bAtEnd; it.step())
        if (auto* s = dynamic_cast<HitSphere*>(it.get<QelBase>()))
          bubbles[i]->damage(nullptr, 100, 0, false, bubbles[i]->position, s);
    });
    h->runFrames(6);
  }
  Football* ball = nullptr;
  for (ChildIterator it(client->enemyLayer); !it.bAtEnd; it.step())
    if (auto* f = dynamic_cast<Football*>(it.get<QelBase>())) ball = f;
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->state, Football::STATE_KICKED);
  EXPECT_NE(ball->spinSpeed, 0.0f);
  EXPECT_NE(ball->rotation.z, 0.0f);
  TgaImage img;
  h->asClient(0, [&] { img = picture(*client->contextPlayfield, 0xFF101820u); });
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("game"), "football_and_food_bubble", img));
}

}  // namespace

}  // namespace FootballAndFoodBubbleGoldenTest
