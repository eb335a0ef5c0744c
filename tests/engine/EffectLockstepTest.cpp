// Effects are local: a replicated scene whose server makes a burst of every
// filler and one effect of every other family on every frame into a local
// layer, while its client makes none, stays in step for 1,000 net ticks. The
// scene also draws from the synchronised generator on every side at each net
// tick, so an effect that touched it, registered a piece or took an object
// number would show as a difference.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "fx/DriftingSprite.h"
#include "fx/EffectFixture.h"
#include "fx/EggBreak.h"
#include "fx/Feather.h"
#include "fx/FlashEffect.h"
#include "fx/ParticleGroup.h"
#include "fx/SmokeBurst.h"
#include "fx/SparkEffect.h"
#include "fx/SpriteParticle.h"
#include "net/NetRole.h"
#include "net/NetRoleSync.h"
#include "object/Packet.h"
#include "object/RPCCall.h"
#include "support/net/LockstepHarness.h"

namespace EffectLockstepTest {

namespace {

class EffectSceneRoot : public NetRoleSync {
  QEL_DECLARE_CLASS(EffectSceneRoot)

 public:
  // Children, the role's UID counter, the last synchronised draw.
  void netSerializeState(Packet& p) override;
  // The server: the step on its net ticks, a burst of every filler each frame.
  void tick(double time, double delta) override;
  void server_playerConnected(PeerLink*) override { sendNetRandomSeed(gameRandomNext() | gameRandomNext() << 16); }

  // Every side: one synchronised draw.
  void local_step();
  // Nine groups, one per filler, and one effect of every other family,
  // appended to the local layer.
  void makeBursts();
  int32_t localGroups() const;
  int32_t localEffects() const { return effectLayer->getChildCount(); }

  // The scene's local layer for effects, outside the replicated tree (a local
  // child of a replicated object would show in its state's has-children bit).
  // Ticked with the root.
  std::unique_ptr<QelBase> effectLayer = std::make_unique<QelBase>();

  // The test whose sheets the bursts use.
  static fxtest::EffectTest* sheets;
  int32_t steps = 0;
  uint32_t lastDraw = 0;
  int64_t piecesMade = 0;
  int64_t familiesMade = 0;
};

QEL_RPC(RPC_EffectSceneRoot_step, EffectSceneRoot, local_step, RPC_RUNS_EVERYWHERE);

// Registered under their own names, apart from the class table.
ClassInfo EffectSceneRoot::classInfo_(ClassInfo::hashName(u"EffectSceneRoot"), u"EffectSceneRoot",
                                      &NetRoleSync::classInfo_, QEL_FACTORY(EffectSceneRoot));
ClassInfo RPC_EffectSceneRoot_step::classInfo_(ClassInfo::hashName(u"RPC_EffectSceneRoot_step"),
                                               u"RPC_EffectSceneRoot_step", &RPC::classInfo_,
                                               QEL_FACTORY(RPC_EffectSceneRoot_step));

fxtest::EffectTest* EffectSceneRoot::sheets = nullptr;

void EffectSceneRoot::netSerializeState(Packet& p) {
  NetRoleSync::netSerializeState(p);
  if (THEROLE) THEROLE->doNextObjectUID(p);
  p.doU32(&lastDraw);
}

void EffectSceneRoot::tick(double time, double delta) {
  if (THEROLE && THEROLE->isServer()) {
    if (THEROLE->bNetTick) RPC_EffectSceneRoot_step::call(this);
    makeBursts();
  }
  effectLayer->tick(time, delta);
  NetRoleSync::tick(time, delta);
}

void EffectSceneRoot::local_step() {
  ++steps;
  lastDraw = THEROLE->netRandom.getI(1000000);
}

void EffectSceneRoot::makeBursts() {
  using PG = ParticleGroup;
  const V3 at(float(steps % 50) * 4.0f, -30.0f, 0.0f);
  const UColor colour = 0xFFFFC080u;
  const int n = 4;
  QelBase* groups[] = {
      new PG(PG::debris, steps % 10, n, at, 1.0f, 2.0f, 300, 100, 0.5f, 2.0f, true, 1.0, 0.05),
      new PG(PG::skins, sheets->sheet("explosion").skins[0], n, at, 0.0f, 6.0f, 50, 150, 1, 3, 2.0),
      new PG(PG::vents, n, at, 20, 40, 0.5f, 1.0f, colour, 1.5),
      new PG(PG::bubbles, n, at, 10, 30, 1.57f, 0.8f, 0.5f, 1.5f, colour, 1.0, 3.0),
      new PG(PG::crystals, n, at, 2.0f, 1.0f, 200, 50, 1, 0.25f, false, colour, 1.0, 0.05),
      new PG(PG::explosion, n, at, 300, 350, 0.3f, 0.1f, 0.75f, 1.25f, 1.0, 1.5),
      new PG(PG::pieces, n, at, 60, 90, -1.0f, 2.0f, 0.5f, 1.0f, 0u, colour, &sheets->sheet("debrisPanel"), 2.0, 4.0),
      new PG(PG::explosionSkin, n, at, 5, 15, 3.0f, 7.0f, 1, 2, colour, 0.5, 1.0),
      new PG(PG::glints, n, at, 100, 200, 0.0f, 6.0f, colour, 4.0),
  };
  for (QelBase* g : groups) {
    piecesMade += g->getChildCount();
    effectLayer->addChild(g);
  }
  Skin* spark = sheets->sheet("spark").skins[0];
  QelBase* effects[] = {
      new FlashEffect(spark, at, colour, 1.5f, 4.0),
      new FlashEffect(at, colour, 2.0, 2.5f),
      new SparkEffect(n, at, 100, 200, 1.0f, 2.0f, colour, 1.5f, 2.0),
      new DriftingSprite(spark, at, 1.57f, colour, 1.5, 120),
      new SpriteParticle(spark, at, 150, 0.75f, 1.0, 0.02, 2.0f),
      new Feather(steps % 7, at, 60, 0.5f),
      new EggBreak(at),
      new SmokeBurst(n, at, 40, 80, 0.0f, 6.3f, 0.5f, 1.5f, 0xC0202020u, 0xFF808080u, 0xFFFFC040u, nullptr, nullptr,
                     nullptr, 1.0, 2.0),
      new SmokeBurst(&sheets->sheet("debrisPanel"), 3, at, 1.57f, 2.0f, 300, 100, 1.0f, 0.5f, 0xC0202020u, 0u,
                     0xFF808080u, 0x00404040u, 0xFFFFC040u, 0x00FF0000u, 2.0, 0.05),
  };
  for (QelBase* e : effects) effectLayer->addChild(e);
  familiesMade += int64_t(std::size(effects));
}

int32_t EffectSceneRoot::localGroups() const {
  int32_t n = 0;
  for (BasicLink* c = effectLayer->pFirstChild; c; c = c->pNext) n += dynamic_cast<ParticleGroup*>(c) != nullptr;
  return n;
}

using EffectLockstep = fxtest::EffectTest;

TEST_F(EffectLockstep, BurstsOnTheServerOnlyLeaveTheSessionInStepFor1000Ticks) {
  EffectSceneRoot::sheets = this;
  LockstepHarness h([] { return new EffectSceneRoot(); });
  h.start();
  auto* server = static_cast<EffectSceneRoot*>(h.server().root);
  auto* client = static_cast<EffectSceneRoot*>(h.client(0).root);
  const int32_t uidsBefore = h.server().nextObjectUID;
  const uint32_t seedBefore = gameRandomSeed;
  // The steps made while the client was joining reached it as state, not as calls.
  const int32_t serverStepsBefore = server->steps, clientStepsBefore = client->steps;

  ASSERT_FALSE(h.runNetTicks(1000)) << h.firstDifference.describe();

  EXPECT_GE(server->steps - serverStepsBefore, 1000);
  EXPECT_EQ(client->steps - clientStepsBefore, server->steps - serverStepsBefore);
  EXPECT_EQ(client->lastDraw, server->lastDraw);
  EXPECT_GT(server->piecesMade, 30000) << "bursts of every filler on every frame";
  // A piece lives a second: twenty frames of bursts are alive, and none ever reached the client.
  EXPECT_GE(server->localGroups(), 9 * 19);
  EXPECT_EQ(client->localGroups(), 0);
  EXPECT_GT(server->familiesMade, 9000) << "every other family on every frame";
  EXPECT_GT(server->localEffects(), server->localGroups());
  EXPECT_EQ(client->localEffects(), 0);
  EXPECT_EQ(h.server().nextObjectUID, uidsBefore) << "no piece took an object number";
  EXPECT_NE(gameRandomSeed, seedBefore) << "the bursts drew from the game generator";
}

} // namespace

}  // namespace EffectLockstepTest
