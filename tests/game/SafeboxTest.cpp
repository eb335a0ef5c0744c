// Safeboxes in a running game, the clients compared with the server: health
// by planet, four looks with a metal clang at each, ricochets on every hit
// but the killing one, one free satellite per player at the break, and one
// spin rate within +-pi/2 on every side.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "enemies/Safebox.h"
#include "gfx/Texture.h"
#include "object/QelCore.h"
#include "ship/Satellite.h"
#include "support/TempFolder.h"
#include "support/game/ToneSound.h"
#include "HazardGame.h"

namespace SafeboxTest {

using hazardtest::childrenOf;
using hazardtest::HazardGame;
using hazardtest::HazardGameOf;

constexpr float kPi = 3.1415927f;

// Base is a template parameter, so the box helper serves both the one-player and the two-player
// game. The inherited spawn has to be reached through this->template, since the compiler can't
// look it up in a dependent base.
template <class Base>
class SafeboxGameOf : public Base {
 protected:
  Safebox* box() {
    return this->template spawn<Safebox>([](Safebox& s) { s.construct(); });
  }
};
using SafeboxGame = SafeboxGameOf<HazardGame>;
using SafeboxTwoPlayers = SafeboxGameOf<HazardGameOf<1>>;

TEST_F(SafeboxGame, HealthFollowsThePlanetAndTheClassValuesStand) {
  // The two expected values fit 5000 plus 500 per planet: 5000 + 11 * 500 = 10500.
  for (const auto& [planet, health] : {std::pair{0, 5000}, std::pair{11, 10500}}) {
    setPlanet(planet);
    Safebox* s = box();
    // The frames run before copyOf, so that the client has its copy to compare. runFrames yields
    // the first difference between the sides, hence the ASSERT_FALSE.
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    for (Safebox* side : {s, copyOf(s)}) {
      ASSERT_NE(side, nullptr);
      EXPECT_EQ(side->maxHealth, health);
      EXPECT_EQ(side->health, health);
      EXPECT_EQ(side->points, 10000);
      EXPECT_EQ(side->weaknessMask, 0x40u);
      EXPECT_EQ(side->resistanceMask, 0x80u);
      EXPECT_EQ(side->classprop_numDamageStages, 4) << "the data's four looks";
      EXPECT_EQ(side->hitSpheres.getChildCount(), 1);
    }
  }
}

TEST_F(SafeboxGame, FourLooksWithAClangAtEachAndRicochetsButNotOnTheKill) {
  TempFolder folder;
  Sound* clang = makeToneSound(folder.path());
  Sound* ricochet = makeToneSound(folder.path());
  // A play is detected by a change of lastPlayTime. With no minimum interval the tones can sound
  // again on the very next frame, and the start value of -100 keeps the first play from looking
  // like a repeat.
  for (Sound* s : {clang, ricochet}) {
    s->minRepeatInterval = 0.0;
    s->lastPlayTime = -100.0;
  }
  qel->pResourceManager->addResource(clang, u"impactMetal1");
  SoundGroup group(0.0);
  group.add(ricochet);
  qel->pResourceManager->addResource(&group, u"ricochets");
  // The cast gives null for a missing resource and for one of another type, so the assert below
  // covers both before skins is indexed.
  auto* sheet = dynamic_cast<Texture*>(qelCore->pResourceManager->find(false, u"safebox"));
  ASSERT_NE(sheet, nullptr);

  Safebox* s = box();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // Each health is the one before less the damage, from 5000. Four stages make steps of 1250, and
  // landing exactly on a boundary counts as the next stage: 3751 is still stage 0, 3750 is stage
  // 1. The hit of 100 stays within stage 3, so it ricochets without a clang. The last hit goes
  // below zero unclamped, 1150 - 5000 = -3850.
  const struct {
    int32_t damage, health, stage;
    bool bClang, bRicochet;
  } steps[] = {{1249, 3751, 0, false, true}, {1, 3750, 1, true, true}, {1250, 2500, 2, true, true},
               {1250, 1250, 3, true, true},  {100, 1150, 3, false, true}, {5000, -3850, 3, false, false}};
  for (const auto& step : steps) {
    // Both times are taken before the hit, so a sound started by the hit itself or by the
    // following frame counts.
    const double clangBefore = clang->lastPlayTime, ricochetBefore = ricochet->lastPlayTime;
    hit(s, nullptr, step.damage, s->position);
    EXPECT_EQ(s->health, step.health);
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    EXPECT_EQ(clang->lastPlayTime != clangBefore, step.bClang) << step.health;
    EXPECT_EQ(ricochet->lastPlayTime != ricochetBefore, step.bRicochet) << step.health;
    // The table's health is tested, not the box's, so the box isn't touched after the frame that
    // follows its death. The last row's stage is therefore not compared.
    if (step.health <= 0) break;
    if (Safebox* copy = copyOf(s)) {
      EXPECT_EQ(copy->damageStage, step.stage) << step.health;
      EXPECT_EQ(copy->pSkin, sheet->skins[size_t(step.stage)]);
    }
  }
  delete clang;
  delete ricochet;
}

TEST_F(SafeboxGame, EachBoxSpinsAtOneRateWithinAQuarterTurnEitherWayOnEverySide) {
  // Holds true for a positive spin and false for zero or a negative one; two entries at the end
  // mean that the eight boxes gave both.
  std::set<bool> signs;
  for (int i = 0; i < 8; ++i) {
    Safebox* s = box();
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    const float spin = s->spin;
    EXPECT_GE(spin, -kPi / 2.0f);
    EXPECT_LE(spin, kPi / 2.0f);
    EXPECT_EQ(copyOf(s)->spin, spin);
    signs.insert(spin > 0.0f);
    ASSERT_FALSE(h.runFrames(20)) << h.firstDifference.describe();
    EXPECT_EQ(s->spin, spin) << "for its whole life";
    // Exact equality, with no tolerance: both sides have to turn the box by the same steps, or the
    // angles drift apart.
    EXPECT_EQ(copyOf(s)->rotation.z, s->rotation.z);
  }
  EXPECT_EQ(signs.size(), 2u) << "both ways";
}

TEST_F(SafeboxTwoPlayers, TheBreakLeavesOneFreeSatellitePerPlayerAtTheBox) {
  int32_t players = 0;
  h.asServer([&] { players = server->countPlayers(); });
  ASSERT_EQ(players, 2);
  // Counted beforehand, so that the checks after the break measure only what it added.
  const int before = childrenOf<Satellite>(server->satelliteLayer);
  Safebox* s = spawn<Safebox>([](Safebox& o) { o.construct(); }, V3(30.0f, 40.0f, 0.0f));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  // Far more than the box's health on any planet tested here, so one hit breaks it.
  hit(s, nullptr, 100000, s->position);
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(childrenOf<Satellite>(server->satelliteLayer), before + 2);
  EXPECT_EQ(childrenOf<Satellite>(client->satelliteLayer), before + 2);
  // The walk takes in every satellite in the layer, hidden ones too, so one present before the
  // break would have to meet the same limits.
  for (QelBase* layer : {server->satelliteLayer, client->satelliteLayer})
    for (ChildIterator it(layer, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
      auto* satellite = it.get<Satellite>();
      // Each drifts off from where the box broke; the copies are of the
      // server's kinds.
      const float speed = std::hypot(satellite->drift.x, satellite->drift.y);
      // Speeds from 100 to 200, with 0.1 to spare at either end for rounding in the square root.
      EXPECT_GE(speed, 99.9f);
      EXPECT_LT(speed, 200.1f);
      // The farthest a satellite can get in the two frames since the hit: 2/60 s at 200.1 is about
      // 6.67 units from the box's place at (30, 40).
      EXPECT_LT(std::hypot(satellite->position.x - 30.0f, satellite->position.y - 40.0f), 2.0f / 60.0f * 200.1f);
      EXPECT_GE(satellite->satelliteType, 0);
      EXPECT_LT(satellite->satelliteType, Satellite::kTypes);
      EXPECT_EQ(satellite->dockKind, Satellite::kGunDockKind);
      // The server's satellites are the originals; only the client's copies go on to be matched by
      // objectUID.
      if (layer == server->satelliteLayer) continue;
      const auto* original = h.onServer<Satellite>(satellite->objectUID);
      ASSERT_NE(original, nullptr);
      EXPECT_EQ(satellite->satelliteType, original->satelliteType);
      EXPECT_EQ(satellite->drift, original->drift);
    }
}

}  // namespace SafeboxTest
