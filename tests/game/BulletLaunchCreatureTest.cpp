// The thrown creatures as a server's packet brings them to a client, in a
// solo game with one client: both fly straight at their speed alike on
// both sides, screaming once at the launch where shown and never on the
// server; the server's copy never turns while the
// client's spins by its own rate of one to two turns a second; at detail 0
// the client makes no feathers and its feather timer stands, and from
// detail 1 a feather step comes every 0.05 s, reset whether its chance
// comes up or not, and a burst makes one to three feathers in the underlay.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"

#include "bullets/BulletLaunchMorblet.h"
#include "bullets/BulletLaunchMorbling.h"
#include "engine/ResourceManager.h"
#include "fx/EffectHooks.h"
#include "fx/Feather.h"
#include "object/QelCore.h"
#include "session/MyRootObject.h"
#include "support/game/EngineWithTexts.h"
#include "support/TempFolder.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/ToneSound.h"
#include "world/GameWorld.h"
#include "game/MorblingGame.h"

namespace BulletLaunchCreatureTest {

namespace {

constexpr double kStep = 1.0 / 60;
constexpr float kPi = 3.14159265f;

int detailForTest = 1;
int testDetail() { return detailForTest; }

template <class T>
void flyOne(const char* name, float reach, const char16_t* scream) {
  SCOPED_TRACE(name);
  EngineWithTexts texts;
  // The scream: a group of one tone, free to sound again at once.
  TempFolder folder;
  std::unique_ptr<Sound> tone(makeToneSound(folder.path()));
  tone->minRepeatInterval = 0.0;
  tone->lastPlayTime = -100.0;
  SoundGroup screams(0.0);
  screams.add(tone.get());
  qelCore->pResourceManager->addResource(&screams, scream);
  int plays = 0;
  double lastPlay = tone->lastPlayTime;
  const auto countPlays = [&] {
    plays += tone->lastPlayTime != lastPlay ? 1 : 0;
    lastPlay = tone->lastPlayTime;
  };
  // The drawn turn is the client's own, so the worlds are not compared
  // field by field; the flight is compared below.
  GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = kStep});
  h.start();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  EffectHooks::DetailFunction saved = EffectHooks::detailSetting;
  EffectHooks::detailSetting = &testDetail;
  for (int detail : {0, 1}) {
    SCOPED_TRACE(detail);
    detailForTest = detail;
    // Thrown as the server's thrower would: made, registered, launched, the
    // post-replicate pair, into the enemy-shot layer.
    T* thrown = h.createOnServer<T>([](T& t) { t.launch(V3(-200, 100, 7), -kPi / 2, 120.0f); },
                                    [&](T* t) { server->enemyBulletLayer->sendAddChild(t); });
    EXPECT_EQ(thrown->values.reach, reach);
    EXPECT_EQ(thrown->position.z, 0.0f) << "z is not sent";
    countPlays();
    EXPECT_EQ(plays, 0) << "no scream on the server";
    h.frame();
    countPlays();
    EXPECT_EQ(plays, 1) << "the client's scream at the launch";
    auto* copy = h.onClient<T>(0, thrown->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_GE(std::fabs(copy->spin), 2 * kPi);
    EXPECT_LT(std::fabs(copy->spin), 4 * kPi);
    const int feathersBefore = countOfClass<Feather>(client->underlayLayer);
    int steps = 0, bursts = 0;
    for (int frame = 0; frame < 60; ++frame) {
      const float turned = copy->rotation.z;
      const double timer = copy->featherTimer;
      const int feathers = countOfClass<Feather>(client->underlayLayer);
      h.frame();
      countPlays();
      EXPECT_EQ(thrown->rotation.z, 0.0f) << "the server's copy never turns";
      EXPECT_EQ(copy->position.y, thrown->position.y) << "the same flight";
      EXPECT_NEAR(copy->rotation.z - turned, copy->spin * float(kStep), 1e-3f);
      const int made = countOfClass<Feather>(client->underlayLayer) - feathers;
      if (detail == 0) {
        EXPECT_EQ(copy->featherTimer, 0.0) << "the timer stands";
        EXPECT_EQ(made, 0);
        continue;
      }
      EXPECT_LT(copy->featherTimer, copy->featherInterval);
      if (timer + kStep >= copy->featherInterval) {
        ++steps;
        EXPECT_EQ(copy->featherTimer, 0.0) << "reset, burst or not";
      }
      EXPECT_LE(made, 3);
      bursts += made > 0 ? 1 : 0;
    }
    EXPECT_EQ(plays, 1) << "one scream, at the launch";
    plays = 0;
    EXPECT_EQ(countOfClass<Feather>(server->underlayLayer), 0) << "the server makes none";
    if (detail == 1) {
      EXPECT_GE(steps, 15);
      EXPECT_LE(steps, 20);
      EXPECT_LE(bursts, steps);
    } else {
      EXPECT_EQ(countOfClass<Feather>(client->underlayLayer), feathersBefore);
    }
    // A second's straight flight at the speed, alike on both sides.
    EXPECT_NEAR(copy->position.y, 100.0f - 120.0f * 61.0f / 60.0f, 3.0f);
    EXPECT_NEAR(copy->position.x, -200.0f, 0.2f) << "straight down, the angle as a 16-bit float";
    h.asServer([&] { thrown->bDead = true; });
    h.frame();
    h.frame();
  }
  EffectHooks::detailSetting = saved;
}

TEST(BulletLaunchCreature, BothCreaturesFlySpinAndShedFeathersOnlyWhereShown) {
  flyOne<BulletLaunchMorbling>("morbling", 10.0f, u"morblingDies");
  flyOne<BulletLaunchMorblet>("morblet", 20.0f, u"morbletDies");
}

}  // namespace

}  // namespace BulletLaunchCreatureTest
