// Waves 27 and 111 (the football kick), 42 (the centipede), 47 (the corn
// fireworks) and 67 (the bubble chain) and the two enemies they bring: their
// censuses, alike on both sides; the first row's flight, its balls hanging
// below their kickers and kicked down the field with the clients' spin; a
// ball whose kicker is shot down vanishing; a ball shot down paying its
// points but counting no kill; the centipede's path; the fireworks' danger
// strip; the chain's bubbles and their opening from the chain's end; and the
// food bubble's food, drop and immunity. The flights are over the network,
// compared field by field after every net tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "enemies/Bubble.h"
#include "enemies/CornEnemy2.h"
#include "enemies/EnemyGenerator.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FoodBubble.h"
#include "enemies/Football.h"
#include "enemies/Morblet.h"
#include "fx/EffectRules.h"
#include "gfx/Skin.h"
#include "ingame/WarningStrip.h"
#include "nav/NavGotoPoint.h"
#include "nav/Navigator.h"
#include "object/ChildIterator.h"
#include "object/Packet.h"
#include "pickups/CollectibleFood.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "support/game/WaveBuild.h"
#include "support/game/WaveCensus.h"
#include "support/game/WavePilot.h"
#include "waves/WaveBubbleChain.h"
#include "waves/WaveCentipede.h"
#include "world/GameController.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/PlayerInfo.h"
#include "world/PlayerShip.h"
#include "world/Wave.h"

namespace KickAndChainWavesTest {

namespace {

// One session builds all five waves in turn, and each census is held against a table of expected
// line counts, so a changed registration, remote call or random draw in a builder shows up here as
// a wrong number.
TEST(KickAndChainWaves, TheBuildsAreAlikeOnBothSides) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  // The totals can be checked by hand. Wave 27 has 28 Morblets at two draws and 28 balls at two,
  // so 56 + 56 = 112; wave 111 has 54 of each, so 216. In wave 42 the 12 + 42 + 66 enemies make
  // 120, one NavFollowPathBetween and one NavKill apiece.
  const struct {
    int32_t wave;
    // Each key ends in a blank so that a name does not also count longer ones: "register Morblet "
    // leaves out MorbletEggLayer. The bare "draw " is the total and takes in the getF rows above
    // it, which is why wave 47 has 48 for both.
    std::vector<WaveBuild::Count> counts;
  } cases[] = {
      // A Morblet's construct draws twice, the builder the ball's offset and
      // delay.
      {27,
       {{"register EnemyGeneratorN ", 1},
        {"register EnemyGroup ", 4},
        {"register Morblet ", 28},
        {"register Football ", 28},
        {"register NavGotoPoint ", 56},
        {"register NavDelay ", 28},
        {"register NavKill ", 28},
        {"draw getF 40 ", 28},
        {"draw getF 0.5 ", 28},
        {"draw ", 112}}},
      {111,
       {{"register EnemyGroup ", 3},
        {"register Morblet ", 54},
        {"register Football ", 54},
        {"draw ", 216}}},
      {42,
       {{"register AnimatedPath ", 1},
        {"register EnemyGeneratorN ", 1},
        {"register EnemyGenerator ", 4},
        {"register MorblingEnemy ", 12},
        {"register Morblet ", 42},
        {"register MorbletEggLayer ", 66},
        {"register NavFollowPathBetween ", 120},
        {"register NavKill ", 120},
        {"call RPC_AnimatedPath_addSegment ", 25}}},
      {47,
       {{"register EnemyGenerator ", 1},
        {"register CornEnemy2 ", 12},
        {"register NavGotoBezier ", 12},
        {"call RPC_NavGotoBezier_setPath ", 24},
        {"draw getF 1 ", 48},
        {"draw ", 48}}},
      {67,
       {{"register UfoSaucerEggLayer ", 3},
        {"register MorbletEggLayer ", 3},
        {"register Morblet ", 3},
        {"register MorblingEnemy ", 3},
        {"register NavGotoCurve ", 12},
        {"register Bubble ", 11},
        {"draw getF 800 ", 12}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    WaveBuild::expectBuildCounts(WaveCensus::build(h, c.wave), c.counts);
  }
}

// Looks only into the first of the three rows, its 12 Morblets and their two moves each.
TEST(KickAndChainWaves, Wave111sRowsZigzagDownFromTheirFirstMorblet) {
  GameSessionHarness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / 60});
  h.start();
  WaveBuild::onServer(h, 111, [&](GameController& gc) {
    const std::vector<EnemyGeneratorN*> master = WaveBuild::childrenOf<EnemyGeneratorN>(gc.enemyLayer);
    ASSERT_EQ(master.size(), 1u);
    // The rows are still held in reserve by the master generator, not in the enemy layer, so they
    // are read from its container.
    const std::vector<EnemyGroup*> rows = WaveBuild::childrenOf<EnemyGroup>(master[0]->reserveContainer.get());
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<Morblet*> first = WaveBuild::childrenOf<Morblet>(rows[0]);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(WaveBuild::childrenOf<Football>(rows[0]).size(), 12u);
    // The heights repeat every three Morblets: m = 0, 1, 2 go to 168, 108, 48 and m = 3 starts
    // again at 168. Across, 12 Morblets leave 13 equal gaps over 800 units, so m = 0 stands at 800
    // / 13 - 400 = -338.46 and m = 11 at +338.46.
    const float ys[3] = {168.0f, 108.0f, 48.0f};
    for (size_t m = 0; m < first.size(); ++m) {
      const std::vector<NavGotoPoint*> moves = WaveBuild::childrenOf<NavGotoPoint>(first[m]->navigator);
      ASSERT_EQ(moves.size(), 2u) << m;
      EXPECT_FLOAT_EQ(moves[0]->to.y, ys[m % 3]) << m;
      // The points travel as 16-bit floats: a quarter unit apart out there.
      EXPECT_NEAR(moves[0]->to.x, 800.0f * (float(m + 1) / 13.0f) - 400.0f, 0.25f) << m;
      // The second move takes the Morblet up to 312, the height from which wave 27's row comes in.
      EXPECT_FLOAT_EQ(moves[1]->to.y, 312.0f) << m;
    }
  });
}

// The arguments are half the field's width and height. Even entries are points and odd ones the
// handles belonging to them, so vertex n lies at v[2n] and v[2n + 1].
TEST(KickAndChainWaves, TheCentipedesPathSweepsUpInEightPassesAndLeavesOverTheTop) {
  const std::vector<V3> v = WaveCentipede::pathVertices(400.0f, 240.0f);
  ASSERT_EQ(v.size(), 50u) << "25 vertices, each a point and a handle";
  // The first pass starts 40 outside the left edge (-400 - 40) and 50 above the bottom (-240 +
  // 50).
  EXPECT_EQ(v[0], V3(-440.0f, -190.0f, 0.0f));
  EXPECT_EQ(v[1], V3(25.0f, 0.0f, 0.0f));
  // The product is taken in double and narrowed once, as the comparison is exact: a float product
  // could differ in the last bit.
  EXPECT_EQ(v[3], V3(float(440.0 * 0.33), 0.0f, 0.0f));
  EXPECT_EQ(v[4], V3(440.0f, -190.0f, 0.0f));
  // Pass 2 comes back 50 higher and 50 narrower.
  EXPECT_EQ(v[6], V3(390.0f, -140.0f, 0.0f));
  EXPECT_EQ(v[9], V3(float(-390.0 * 0.33), 0.0f, 0.0f));
  EXPECT_EQ(v[10], V3(-390.0f, -140.0f, 0.0f));
  // Pass 8 starts at 90 and turns up at its centre: no left vertex.
  EXPECT_EQ(v[42], V3(90.0f, 160.0f, 0.0f));
  EXPECT_EQ(v[44], V3(0.0f, 160.0f, 0.0f));
  EXPECT_EQ(v[46], V3(0.0f, 210.0f, 0.0f));
  EXPECT_EQ(v[47], V3(0.0f, 25.0f, 0.0f));
  // The last point lies 36 above the top edge at 240.
  EXPECT_EQ(v[48], V3(0.0f, 276.0f, 0.0f));
}

// A network game moved to a wave, flown by the scripted pilot (holding its
// fire unless told), the worlds compared after every net tick.
class KickAndChainPlay : public ::testing::Test {
 protected:
  // Twenty steps make a second, so the limit of 20 * 20 steps used below is 20 seconds of play.
  static constexpr double kStep = 0.05;
  // Returns with the wave's first enemy in play, so the times in the tests count from that moment,
  // not from the setting of the wave. The exceptions to the comparison are entered before the
  // session starts, so that they hold from its first tick.
  void start(int32_t wave) {
    h.ignoredProperties.insert("pSkin");
    // The ball's spin is the clients' own look.
    h.comparer.ignoredOfClass[Football::staticClass()] = {"rotation.z", "(state bytes)"};
    h.start();
    // The worlds are fetched only after the session has started, and everything that changes the
    // server's state runs inside asServer.
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
    h.asServer([&] {
      for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
        it.get<PlayerInfo>()->setLives(99);
      h.serverRoot()->getGameController()->setWave(wave);
    });
    ASSERT_TRUE(pilot.flyUntil([&] { return !WavePilot::enemiesInPlay(*server).empty(); }, 20 * 20))
        << h.firstDifference.describe();
  }
  // The condition never comes true, so the pilot flies the full time and flyUntil's own result
  // says nothing; success means that no difference between the worlds has been recorded since the
  // start.
  bool fly(double seconds) {
    // Rounding matters: 1.2 / 0.05 comes out just under 24 in doubles, and a plain cast would fly
    // 23 steps.
    pilot.flyUntil([] { return false; }, int(std::lround(seconds / kStep)));
    return !h.firstDifference;
  }
  // Takes subclasses of T as well. The result is sorted by objectUID, so it does not depend on the
  // layer's order and the tests can pair row[i] with balls[i], or take front() of two lists as a
  // kicker and its ball.
  template <class T>
  std::vector<T*> inPlay(GameWorld* world) {
    std::vector<T*> found;
    for (Enemy* e : WavePilot::enemiesInPlay(*world))
      if (auto* t = dynamic_cast<T*>(e)) found.push_back(t);
    std::sort(found.begin(), found.end(), [](T* a, T* b) { return a->objectUID < b->objectUID; });
    return found;
  }
  // Null when the list is empty, so callers assert on it before use.
  PlayerInfo* firstPlayer() {
    ChildIterator it(h.serverRoot()->getPlayerInfoList());
    return it.bAtEnd ? nullptr : it.get<PlayerInfo>();
  }

  GameSessionHarness h{{.gameType = 2, .clients = 1, .timeStep = kStep}};
  GameWorld* server = nullptr;
  GameWorld* client = nullptr;
  // Must stay declared after h: members are initialised in order of declaration, and the pilot is
  // built from the harness.
  WavePilot pilot{h};
};

TEST_F(KickAndChainPlay, Wave27sFirstRowTakesItsPlaceAndKicksItsBallsDownTheField) {
  pilot.bFire = false;
  start(27);
  const std::vector<Morblet*> row = inPlay<Morblet>(server);
  const std::vector<Football*> balls = inPlay<Football>(server);
  ASSERT_EQ(row.size(), 4u) << "one row at a time";
  ASSERT_EQ(balls.size(), 4u);
  // Four Morblets leave five gaps of 160 over the 800 units: 800 / 5 - 400 = -240 for the first.
  const float xs[4] = {-240.0f, -80.0f, 80.0f, 240.0f};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(row[i]->position.x, xs[i], 0.01f) << i;
    EXPECT_GT(row[i]->position.y, 300.0f) << "from 312, " << i;
  }
  // 144 units at 100 a second, eased: there after 1.44 s, and waiting.
  ASSERT_TRUE(fly(2.5)) << h.firstDifference.describe();
  for (size_t i = 0; i < 4; ++i) {
    // The Morblet bobs about its navigator's place; the ball hangs in its frame.
    EXPECT_NEAR(row[i]->navigator->position.y, 168.0f, 0.01f) << i;
    const V3 hang = balls[i]->position - row[i]->position;
    EXPECT_NEAR(hang.y, -30.0f, 1.0f) << i;
    // The offset drawn for a ball spans 40 units about its kicker, so -20 to 20, with one unit of
    // leeway on either side.
    EXPECT_GE(hang.x, -21.0f) << i;
    EXPECT_LT(hang.x, 21.0f) << i;
    EXPECT_EQ(balls[i]->state, Football::STATE_WAITING) << i;
  }
  // Kicked between 3 and 3.5 s after the row came in: to just below the
  // bottom edge, spinning against the kick's horizontal direction on the
  // client, not on the server.
  ASSERT_TRUE(fly(1.2)) << h.firstDifference.describe();
  for (Football* ball : balls) {
    ASSERT_EQ(ball->state, Football::STATE_KICKED);
    // The current command is the kick only while the ball is flying. About 3.7 s have passed by
    // now, so the latest kick, at 3.5 s, has happened and the earliest, at 3 s, is still under
    // way.
    auto* flight = dynamic_cast<NavGotoPoint*>(ball->navigator->currentCommand);
    ASSERT_NE(flight, nullptr);
    // 24 below the bottom edge at -240.
    EXPECT_FLOAT_EQ(flight->to.y, -264.0f);
    EXPECT_GE(flight->to.x, -400.0f);
    EXPECT_LT(flight->to.x, 400.0f);
    EXPECT_EQ(ball->spinSpeed, 0.0f);
    EXPECT_EQ(ball->rotation.z, 0.0f);
    // The server's ball keeps no spin, so the expected value is worked out from the server's
    // flight and compared with the client's copy, found by the shared objectUID.
    auto* copy = h.onClient<Football>(0, ball->objectUID);
    ASSERT_NE(copy, nullptr);
    // The kick point travels as 16-bit floats.
    EXPECT_NEAR(copy->spinSpeed, Football::kickSpin(flight->from, flight->to), 0.01f);
    EXPECT_NE(copy->rotation.z, 0.0f);
  }
  EXPECT_EQ(inPlay<Morblet>(server).size(), 4u) << "the next row waits";
}

// Checks the two helpers without a session. A kick to the right gives a negative spin, one to the
// left a positive spin, and one straight down none.
TEST(KickAndChainWaves, TheSpinIsAgainstTheKicksHorizontalDirection) {
  const V3 s(0.0f, 100.0f, 0.0f);
  EXPECT_NEAR(Football::kickSpin(s, V3(0.0f, -264.0f, 0.0f)), 0.0f, 1e-5f);
  EXPECT_LT(Football::kickSpin(s, V3(390.0f, -264.0f, 0.0f)), -5.0f);
  EXPECT_GT(Football::kickSpin(s, V3(-390.0f, -264.0f, 0.0f)), 5.0f);
  // With a last argument of 0 the target is the left end of the range: x = -800 / 2 and y = -480 /
  // 2 - 24.
  EXPECT_EQ(Football::kickTarget(800.0f, 480.0f, 0.0f), V3(-400.0f, -264.0f, 0.0f));
}

TEST_F(KickAndChainPlay, ABallWhoseKickerIsShotDownVanishesAndIsNeverKicked) {
  pilot.bFire = false;
  start(27);
  // One second is well before the earliest kick at 3 s, so the ball is still waiting when its
  // kicker dies.
  ASSERT_TRUE(fly(1.0)) << h.firstDifference.describe();
  Morblet* kicker = inPlay<Morblet>(server).front();
  Football* ball = inPlay<Football>(server).front();
  ASSERT_EQ(ball->kicker.get(), kicker);
  // The identifier is kept because the ball may be destroyed in the ticks that follow; from there
  // on it is looked up anew, not reached through the old pointer.
  const int32_t uid = ball->objectUID;
  h.asServer([&] { kicker->onKilled(nullptr); });
  ASSERT_TRUE(fly(kStep)) << h.firstDifference.describe();
  // Both outcomes count as vanished: already removed, or marked dead and awaiting removal.
  Football* gone = h.onServer<Football>(uid);
  EXPECT_TRUE(!gone || gone->bDead) << "gone at the next server tick";
  // Brings the time to about 4 s, past the latest kick at 3.5 s, so the three other balls must
  // have been kicked while still being in play.
  ASSERT_TRUE(fly(3.0)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<Football>(uid), nullptr);
  EXPECT_EQ(h.onClient<Football>(0, uid), nullptr);
  for (Football* other : inPlay<Football>(server)) EXPECT_EQ(other->state, Football::STATE_KICKED);
  EXPECT_EQ(inPlay<Football>(server).size(), 3u);
}

TEST_F(KickAndChainPlay, ABallShotDownPaysItsPointsAndCountsNoKill) {
  pilot.bFire = false;
  start(27);
  PlayerInfo* player = firstPlayer();
  ASSERT_NE(player, nullptr);
  Football* ball = inPlay<Football>(server).front();
  // Score and wave counters are taken after the row has come in, so only the kill can move them.
  const int32_t score = player->score;
  const int32_t killed = server->waveStats.enemiesKilled, spawned = server->waveStats.enemiesSpawned;
  h.asServer([&] { ball->onKilled(player->getShip()); });
  ASSERT_TRUE(fly(kStep)) << h.firstDifference.describe();
  // The expected pay goes through calcFinalPoints with the server's difficulty, so the test does
  // not depend on which difficulty the game runs at.
  EXPECT_EQ(player->score - score, GameObject::calcFinalPoints(Football::kPoints, server->difficulty));
  EXPECT_EQ(server->waveStats.enemiesKilled, killed);
  EXPECT_EQ(server->waveStats.enemiesSpawned, spawned);
}

// Does not use start(), which would fly on to the first enemy: the strip has to be caught first,
// and only then is the first rocket awaited.
TEST_F(KickAndChainPlay, Wave47ShowsItsDangerStripOnTheClientAndLetsItsFirstRocketOffAtOnce) {
  pilot.bFire = false;
  const auto strips = [](GameWorld* world) { return WaveBuild::childrenOf<WarningStrip>(world->underlayLayer); };
  h.ignoredProperties.insert("pSkin");
  h.start();
  server = h.serverRoot()->getGameWorld();
  client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] { h.serverRoot()->getGameController()->setWave(47); });
  ASSERT_TRUE(pilot.flyUntil([&] { return !strips(client).empty(); }, 20 * 20)) << h.firstDifference.describe();
  EXPECT_TRUE(strips(server).empty());
  const std::vector<WarningStrip*> shown = strips(client);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->getPosition(), V3(0.0f, -480.0f, 0.0f));
  // The top byte is masked out on both sides, so only the lower 24 bits have to agree.
  EXPECT_EQ(shown[0]->color & 0x00FFFFFFu, WarningStrip::DANGER_ZONE_COLOUR & 0x00FFFFFFu);
  // Minus a quarter turn, in radians.
  EXPECT_EQ(server->getCurrentWave()->backgroundDirection, -1.5707964f);
  ASSERT_TRUE(pilot.flyUntil([&] { return !WavePilot::enemiesInPlay(*server).empty(); }, 20 * 20))
      << h.firstDifference.describe();
  const std::vector<CornEnemy2*> rockets = inPlay<CornEnemy2>(server);
  ASSERT_EQ(rockets.size(), 1u) << "one at a time";
  EXPECT_LT(rockets[0]->position.y, -300.0f) << "from below the bottom edge";
  // -120 is halfway between the bottom edge at -240 and the centre.
  EXPECT_GE(rockets[0]->targetPoint.y, -120.0f);
}

TEST_F(KickAndChainPlay, Wave67sChainOpensFromItsEndUnderThePilotsFire) {
  start(67);
  std::vector<Enemy*> chain;
  std::vector<Bubble*> bubbles;
  // The layer is walked directly, not through inPlay, because its own order is taken as the order
  // of the chain. Bubble is tested first, so that no bubble can land among the members.
  for (ChildIterator it(server->enemyLayer); !it.bAtEnd; it.step()) {
    if (auto* b = dynamic_cast<Bubble*>(it.get<QelBase>()))
      bubbles.push_back(b);
    else if (auto* e = dynamic_cast<Enemy*>(it.get<QelBase>()))
      chain.push_back(e);
  }
  ASSERT_EQ(chain.size(), 12u);
  ASSERT_EQ(bubbles.size(), 11u);
  const float width = EffectRules::findSkin(u"bubble:0")->width;
  for (size_t i = 0; i < 11; ++i) {
    // Eleven bubbles serve twelve members: bubble i encloses member i + 1 and links it to member
    // i, so member 0 has no bubble.
    EXPECT_EQ(bubbles[i]->enclosedObject.get(), chain[i + 1]) << i;
    EXPECT_EQ(bubbles[i]->linkedObject.get(), chain[i]) << i;
    // size is a scale on the skin, so half the scaled width is the radius in world units.
    EXPECT_FLOAT_EQ(bubbles[i]->size * width / 2.0f, WaveBubbleChain::bubbleRadius(int32_t(i))) << i;
  }
  EXPECT_FLOAT_EQ(WaveBubbleChain::bubbleRadius(2), 50.0f);
  EXPECT_FLOAT_EQ(WaveBubbleChain::bubbleRadius(3), 40.0f);
  EXPECT_FLOAT_EQ(WaveBubbleChain::bubbleRadius(10), 30.0f);
  // The pilot's shots open the chain from its end: whenever a member falls,
  // every member after it has fallen before.
  const int32_t uids[3] = {chain[9]->objectUID, chain[10]->objectUID, chain[11]->objectUID};
  bool bOrdered = true;
  const bool bOpened = pilot.flyUntil(
      [&] {
        const bool gone9 = !h.onServer<Enemy>(uids[0]), gone10 = !h.onServer<Enemy>(uids[1]),
                   gone11 = !h.onServer<Enemy>(uids[2]);
        // Looked at once a step and never set back to true. Members that fall within the same step
        // count as in order.
        if ((gone9 && !gone10) || (gone10 && !gone11)) bOrdered = false;
        return gone9;
      },
      int(90.0 / kStep));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  ASSERT_TRUE(bOpened) << "member 9 still in play";
  EXPECT_TRUE(bOrdered);
}

// A food bubble of a kind, made on the server at the centre of the play
// field by its construct call, as a spawn by class index makes it.
class FoodBubblePlay : public KickAndChainPlay {
 protected:
  // Starts the session without setting a wave or excluding pSkin, so the bubble's skins take part
  // in the comparison.
  void SetUp() override {
    h.start();
    server = h.serverRoot()->getGameWorld();
    client = h.clientRoot(0)->getGameWorld();
  }
  // The bubble is constructed and placed in the first callback, before the second sends it into
  // the enemy layer. Three frames then give the client time to make its copy. The pointer returned
  // is the server's object.
  FoodBubble* spawn(int32_t type) {
    FoodBubble* b = h.createOnServer<FoodBubble>(
        [&](FoodBubble& o) {
          o.construct(type);
          o.navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, nullptr);
        },
        [&](FoodBubble* o) { server->enemyLayer->sendAddChild(o); });
    h.runFrames(3);
    return b;
  }
};

// Counts lines, not occurrences: a line holding the text twice adds one. The log may already hold
// the same warning, so callers compare the count before and after.
int logLinesWith(const std::string& text) {
  std::ifstream in(toUtf8(getLogPath()), std::ios::binary);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line.find(text) != std::string::npos;
  return n;
}

TEST_F(FoodBubblePlay, EachKindShowsItsFoodAndDropsExactlyThatFood) {
  const struct {
    int32_t type, dropRow;
  } cases[] = {{0, 16}, {4, 12}, {9, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    FoodBubble* b = spawn(c.type);
    auto* copy = h.onClient<FoodBubble>(0, b->objectUID);
    ASSERT_NE(copy, nullptr);
    Skin* food = EffectRules::findSkin(formatString(u"food:%d", c.type));
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(copy->foodSprite.pSkin, food);
    EXPECT_EQ(copy->foodType, c.type);
    // The bubble is scaled to the food's longer side. A food of 40 by 60 in a bubble skin 100 high
    // would give 1.5 * 60 / 100 = 0.9.
    EXPECT_FLOAT_EQ(copy->bubbleScale,
                    1.5f * std::max(food->width, food->height) / EffectRules::findSkin(u"bubble:0")->height);
    // The whole table is checked, so a chance or count left on any other row fails too.
    for (int32_t k = 0; k < Enemy::DROP_KINDS; ++k) {
      EXPECT_EQ(b->dropChance[k], k == c.dropRow ? 1.0f : 0.0f) << k;
      EXPECT_EQ(b->dropCount[k], k == c.dropRow ? 1 : 0) << k;
    }
  }
}

TEST_F(FoodBubblePlay, ShotsOnlyWobbleItAndAKillReleasesOneFoodOfItsKind) {
  FoodBubble* b = spawn(4);
  HitSphere* sphere = nullptr;
  for (ChildIterator it(&b->hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    sphere = dynamic_cast<HitSphere*>(it.get<QelBase>());
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->baseRadius, 50.0f);
  PlayerInfo* player = firstPlayer();
  ASSERT_NE(player, nullptr);
  for (int shot = 0; shot < 3; ++shot) {
    // Each hit is far above the bubble's health of 1, yet the health must stay at 1 on both sides.
    h.asServer([&] { b->damage(player->getShip(), 5000, 0, false, b->position, sphere); });
    h.runFrames(2);
  }
  auto* copy = h.onClient<FoodBubble>(0, b->objectUID);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(b->health, 1);
  EXPECT_EQ(copy->health, 1);
  // Read on the client two frames after the last hit.
  EXPECT_GT(copy->wobble.value, 0.8f) << "the wobble restarted";
  const size_t before = WaveBuild::childrenOf<CollectibleFood>(server->dropLayer).size();
  // The kill is called directly, since damage() does not bring the bubble down.
  h.asServer([&] { b->onKilled(player->getShip()); });
  h.runFrames(2);
  const std::vector<CollectibleFood*> dropped = WaveBuild::childrenOf<CollectibleFood>(server->dropLayer);
  ASSERT_EQ(dropped.size(), before + 1);
  EXPECT_EQ(dropped.back()->foodType, 4);
  // The layer's full child count must match the number of foods, so a drop of any other class
  // would be noticed.
  EXPECT_EQ(server->dropLayer->getChildCount(), int32_t(before + 1)) << "nothing else";
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

TEST_F(FoodBubblePlay, AnUnknownKindInAStateRecordIsIgnoredWithAWarning) {
  FoodBubble* b = spawn(4);
  // A record of a server's making with kind 42, read by a client's bubble of
  // kind 4 (both outside the tree, so that only the kind is at stake).
  const std::string warning = "a food bubble's unknown food type 42 is ignored";
  const int before = logLinesWith(warning);
  FoodBubble written, read;
  written.foodType = 42;
  read.foodType = 4;
  Packet packet(PACKET_NETWORK);
  // The same function writes and reads; rewinding the packet in between turns it round for the
  // client's side.
  h.asServer([&] { written.netSerializeState(packet); });
  packet.rewindToRead();
  h.asClient(0, [&] { read.netSerializeState(packet); });
  // An unknown kind must not count as a broken packet. The reason may be null, hence the fallback
  // text.
  EXPECT_FALSE(packet.hasError()) << toUtf8(packet.getErrorReason() ? packet.getErrorReason() : u"");
  EXPECT_EQ(read.foodType, 4);
  EXPECT_EQ(logLinesWith(warning) - before, 1);
  // Its hook shows no food and drops nothing for the kind, with a warning.
  read.foodType = 42;
  // Kind 42 is put straight into the field, past the check made on reading, to reach the hook with
  // it.
  h.asClient(0, [&] { read.netPostReplicate(); });
  EXPECT_EQ(read.foodSprite.pSkin, nullptr);
  EXPECT_EQ(std::count(std::begin(read.dropChance), std::end(read.dropChance), 0.0f), Enemy::DROP_KINDS);
  // Counted from the same starting point, so the hook has added exactly one warning to the
  // reader's one.
  EXPECT_EQ(logLinesWith(warning) - before, 2);
  // The game runs on.
  h.runFrames(10);
  EXPECT_NE(h.onClient<FoodBubble>(0, b->objectUID), nullptr);
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

}  // namespace

}  // namespace KickAndChainWavesTest
