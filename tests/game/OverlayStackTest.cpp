// The overlay stack in a whole solo session: the server makes and shows a
// story stack, the client runs it (here with overlays of the test's own in
// its list, as its builder would fill it), the player skips them with the
// fire keys and Escape, and the stack is released on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutscenePlanetEarthDone2.h"
#include "cutscenes/CutscenePlanetEarthDone3.h"
#include "cutscenes/CutscenePlanetEarthDone4.h"
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneWin1.h"
#include "cutscenes/CutsceneWin2.h"
#include "cutscenes/CutsceneWin3.h"
#include "overlays/MissionProgressOverlay.h"
#include "enemies/FormationGrid.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "fonts/TextLabel.h"
#include "object/ChildIterator.h"
#include "ProgramDataFixture.h"
#include "net/NetRandom.h"
#include "object/Packet.h"
#include "overlays/OverlayStack.h"
#include "rpc/OverlaysRPCTable.h"
#include "ship/PlayerObject.h"
#include "ship/ShieldRing.h"
#include "session/ContextNetManager.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "support/game/FirstPlayer.h"
#include "support/game/EachMachinesLooks.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameWorld.h"
#include "world/PlayerInfo.h"
#include "session/RootServices.h"
#include "support/game/ServicesOverride.h"

namespace OverlayStackTest {

namespace {

using Harness = GameSessionHarness;

// An overlay that writes down when the stack activates, ticks and
// deactivates it.
class RecordingOverlay : public Context {
 public:
  RecordingOverlay(std::vector<std::string>& log_, std::string name_) : log(log_), name(std::move(name_)) {}
  void onActivate(bool) override { log.push_back(name + " on"); }
  void onDeactivate(bool) override { log.push_back(name + " off"); }
  void tickContents(double, double) override { log.push_back(name + " tick"); }

  std::vector<std::string>& log;
  std::string name;
};

int fireKey(int player) { return theGlobal->gameConfiguration.controls[GameConfiguration::CONTROL_FIRE][player]; }

// The stacks build no sequence of their own: the tests list their overlays.
struct NoSequences : ServicesOverride {
  void buildStoryOverlays(int32_t, QelBase&) override {}
  GameServices* next() const { return below(); }
};

class OverlayStackTest : public ::testing::Test {
 protected:
  // A solo session whose server shows the stack of planet 0; the client's
  // copy gets one recording overlay per name once it has arrived.
  OverlayStack* startWithStack(const std::vector<std::string>& names) {
    h.start();
    h.asServer([&] { MyRootObject::showOverlayStack(0 + 1); });
    serverStack = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay());
    EXPECT_NE(serverStack, nullptr);
    if (!serverStack) return nullptr;
    uid = serverStack->objectUID;
    EXPECT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    OverlayStack* stack = h.onClient<OverlayStack>(0, uid);
    EXPECT_NE(stack, nullptr);
    if (!stack) return nullptr;
    for (const std::string& name : names) stack->overlayList.addChild(new RecordingOverlay(log, name));
    return stack;
  }
  bool logHas(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  // The entries logged since the given count.
  std::vector<std::string> logSince(size_t from) const { return {log.begin() + long(from), log.end()}; }

  // The stacks show the test's overlays alone, as their builder would list them.
  NoSequences noSequences;
  // Declared before the harness: the overlays it deletes write into it.
  std::vector<std::string> log;
  Harness h{{.gameType = 0}};
  OverlayStack* serverStack = nullptr;
  int32_t uid = 0;
};

// The game root's builder, standing in: a recording overlay per stack.
struct RecordingSequences : ServicesOverride {
  explicit RecordingSequences(std::vector<std::string>& log_) : log(log_) {}
  void buildStoryOverlays(int32_t id, QelBase& list) override {
    list.addChild(new RecordingOverlay(log, "stack " + std::to_string(id)));
  }
  std::vector<std::string>& log;
};

TEST(OverlayStackBuild, TheClientsBuildTheSequenceOfTheStackIDAndTheServersListStaysEmpty) {
  std::vector<std::string> log;
  RecordingSequences sequences(log);
  Harness h{{.gameType = 0}};
  h.start();
  for (int32_t id : {1, 7, 13}) {
    h.asServer([&] { MyRootObject::showOverlayStack(id); });
    auto* server = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay());
    ASSERT_NE(server, nullptr);
    const int32_t uid = server->objectUID;
    EXPECT_EQ(server->overlayList.getChildCount(), 0) << "stack " << id << " on the server";
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    auto* client = h.onClient<OverlayStack>(0, uid);
    ASSERT_NE(client, nullptr);
    auto* built = dynamic_cast<RecordingOverlay*>(client->getCurrentOverlay());
    ASSERT_NE(built, nullptr) << "stack " << id;
    EXPECT_EQ(built->name, "stack " + std::to_string(id));
    for (int frame = 0; frame < 120 && h.onServer<OverlayStack>(uid); ++frame) {
      if (auto* c = h.onClient<OverlayStack>(0, uid)) c->bCloseRequested = true;
      ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    }
    EXPECT_EQ(h.onServer<OverlayStack>(uid), nullptr) << "stack " << id << " closes";
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  }
}

TEST_F(OverlayStackTest, ThePlanetStackReachesTheClientEmptyClosesAfterItsShortestTimeAndTheGameGoesOn) {
  ASSERT_NE(startWithStack({}), nullptr);
  EXPECT_EQ(serverStack->stackID, 1);
  OverlayStack* clientStack = h.onClient<OverlayStack>(0, uid);
  EXPECT_EQ(clientStack->stackID, 1);
  EXPECT_EQ(h.clientRoot(0)->getContextOverlay(), clientStack);
  EXPECT_EQ(serverStack->overlayList.getChildCount(), 0);
  EXPECT_EQ(clientStack->overlayList.getChildCount(), 0);

  GameWorld* controller = h.serverRoot()->getGameWorld();
  const double controllerTime = controller->localTime;
  int shownFrames = 1;
  while (h.onServer<OverlayStack>(uid) && shownFrames < 60) {
    ASSERT_EQ(serverStack->localTime, 0.0) << "the server's copy is never ticked";
    ASSERT_EQ(controller->localTime, controllerTime) << "the game stands still under the stack";
    EXPECT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    ++shownFrames;
  }
  EXPECT_EQ(h.onServer<OverlayStack>(uid), nullptr);
  // Shown past the shortest showing time and not much longer.
  EXPECT_GT(shownFrames / 60.0, 0.1);
  EXPECT_LT(shownFrames / 60.0, 0.2);
  EXPECT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_EQ(h.clientRoot(0)->getContextOverlay(), nullptr);
  EXPECT_GT(controller->localTime, controllerTime);
}

TEST_F(OverlayStackTest, TheStackIdTravelsAsOneSignedVarintByte) {
  ASSERT_NE(startWithStack({}), nullptr);
  RPC_OverlayStack_setStackID rpc;
  rpc.target = serverStack;
  rpc.args = decltype(rpc.args)(13);
  Packet p(0, 64);
  h.asServer([&] { rpc.serialize(p); });
  p.rewindToRead();
  uint32_t target = 0;
  p.doUVarInt(&target);
  EXPECT_EQ(int32_t(target), uid);
  ASSERT_EQ(p.remaining(), 1);
  uint8_t byte = 0;
  p.doBytes(&byte, 1);
  EXPECT_EQ(byte, 0x0D);
}

TEST_F(OverlayStackTest, AnUnknownStackIdFromAPacketLeavesTheStackWithoutASequence) {
  ASSERT_NE(startWithStack({}), nullptr);
  OverlayStack* clientStack = h.onClient<OverlayStack>(0, uid);
  for (int32_t id : {0, 14, -1}) {
    SCOPED_TRACE(id);
    h.asClient(0, [&] { clientStack->local_setStackID(id); });
    EXPECT_EQ(clientStack->stackID, 1) << "the call is dropped";

    Packet state(0, 64);
    h.asServer([&] {
      serverStack->stackID = id;
      serverStack->netSerializeState(state);
      serverStack->stackID = 1;
    });
    state.rewindToRead();
    OverlayStack copy;
    h.asClient(0, [&] { copy.netSerializeState(state); });
    EXPECT_FALSE(state.hasError());
    EXPECT_EQ(copy.stackID, 0);
  }
  EXPECT_DEATH(h.asServer([&] { serverStack->setStackID(14); }), "Unknown overlay stack");
}

TEST_F(OverlayStackTest, FireReleasesSkipOneOverlayEachAndTheNextStartsInTheSameTick) {
  OverlayStack* stack = startWithStack({"A", "B", "C"});
  ASSERT_NE(stack, nullptr);
  // The first fire key goes down as the first overlay starts, and is held.
  h.script(0).at(h.frames).keyDown(fireKey(0));
  EXPECT_FALSE(h.runFrames(3)) << h.firstDifference.describe();
  EXPECT_EQ(log, (std::vector<std::string>{"A on", "A tick", "A tick", "A tick"})) << "held fire does not skip";

  // Released: A goes and B starts and ticks in that tick.
  h.script(0).at(h.frames).keyUp(fireKey(0));
  size_t mark = log.size();
  h.frame();
  EXPECT_EQ(logSince(mark), (std::vector<std::string>{"A off", "B on", "B tick"}));

  // Player 2's fire key skips too, in a one-player game.
  h.script(0).at(h.frames).keyDown(fireKey(1)).at(h.frames + 1).keyUp(fireKey(1));
  h.frame();
  mark = log.size();
  h.frame();
  EXPECT_EQ(logSince(mark), (std::vector<std::string>{"B off", "C on", "C tick"}));

  // With the chat entry open a release skips nothing.
  {
    struct ChatOpen : ServicesOverride {
      bool isChatEntryOpen() override { return true; }
    } chat;
    h.script(0).at(h.frames).keyDown(fireKey(0)).at(h.frames + 1).keyUp(fireKey(0));
    h.frame();
    h.frame();
  }
  EXPECT_FALSE(logHas("C off"));

  // Skipping the last one asks to close the stack in that tick.
  h.script(0).at(h.frames).keyDown(fireKey(0)).at(h.frames + 1).keyUp(fireKey(0));
  h.frame();
  mark = log.size();
  h.frame();
  EXPECT_EQ(logSince(mark), (std::vector<std::string>{"C off"}));
  EXPECT_TRUE(stack->bCloseRequested);
  EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 10));
  EXPECT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
}

TEST_F(OverlayStackTest, EscapeDuringTheSecondOverlayEndsTheWholeStack) {
  OverlayStack* stack = startWithStack({"A", "B", "C"});
  ASSERT_NE(stack, nullptr);
  h.script(0).at(2).keyDown(fireKey(0)).at(3).keyUp(fireKey(0));
  h.script(0).at(12).keyDown(ContextOverlay::KEY_ESCAPE);
  EXPECT_FALSE(h.runFrames(12)) << h.firstDifference.describe();
  ASSERT_TRUE(logHas("B on"));
  EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 10));
  EXPECT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_TRUE(logHas("B off")) << "deactivated with the stack";
  EXPECT_FALSE(logHas("C on"));
}

} // namespace

namespace {

// The game controller's chapter set-up shows the chapter's story stack through
// the hook that the game root installs; the empty stack closes and the game
// goes on from where it stood.
TEST(OverlayStackGame, AChaptersSetUpShowsItsStackAndTheGameGoesOnOnceItCloses) {
  NoSequences noSequences;
  Harness h{{.gameType = 0, .bStoryOverlays = true}};
  h.start();
  ASSERT_NE(dynamic_cast<RootServices*>(noSequences.next()), nullptr) << "the game root's services show the stacks";
  GameWorld* controller = h.serverRoot()->getGameWorld();
  ASSERT_NE(controller, nullptr);
  OverlayStack* shown = nullptr;
  for (int frame = 0; frame < 30 && !shown; ++frame) {
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
    shown = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay());
  }
  ASSERT_NE(shown, nullptr) << "state " << controller->state;
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_PLANET_SETUP);
  EXPECT_EQ(shown->stackID, controller->planet + 1);
  const int32_t uid = shown->objectUID;
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  ASSERT_NE(h.onClient<OverlayStack>(0, uid), nullptr);

  for (int frame = 0; frame < 120 && controller->state == GameWorld::GAMESTATE_PLANET_SETUP; ++frame)
    ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<OverlayStack>(uid), nullptr);
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_PLANET_ARRIVAL);
}

// A level chapter's set-up also gives every ship a shield ring, which each
// side builds itself under its next UID; the stack, which the server alone
// makes and spawns, must leave the rings the same UID on every side (else the
// client's copy of the stack meets a taken UID and the client is dropped).
TEST(OverlayStackGame, ALevelChaptersSetUpShowsItsStackAndTheShipsRingsUnderTheSameUIDsOnEverySide) {
  // In the frame that shows the stack the server's camera takes one step
  // along the rail that the client's, stopped by the stack, does not: the
  // worlds are not compared field by field here.
  NoSequences noSequences;
  Harness h{{.gameType = 0, .bCompare = false, .bStoryOverlays = true}};
  // Chapter 4 is planet 3, played on its level document.
  h.profile().startChapter = 4;
  h.start();
  GameWorld* controller = h.serverRoot()->getGameWorld();
  ASSERT_NE(controller, nullptr);
  OverlayStack* shown = nullptr;
  for (int frame = 0; frame < 30 && !shown; ++frame) {
    h.runFrames(1);
    shown = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay());
  }
  ASSERT_NE(shown, nullptr) << "state " << controller->state;
  EXPECT_EQ(shown->stackID, 4);
  const int32_t uid = shown->objectUID;
  PlayerObject* ship = PlayerObject::of(firstPlayer(h.serverRoot()));
  ASSERT_NE(ship, nullptr);
  std::vector<int32_t> rings;
  for (ChildIterator it(ship->attachments.get(), CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
    if (auto* ring = dynamic_cast<ShieldRing*>(it.get<QelBase>())) rings.push_back(ring->objectUID);
  ASSERT_EQ(rings.size(), 1u) << "the set-up's ring";

  h.runFrames(2);
  EXPECT_NE(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_NE(h.onClient<ShieldRing>(0, rings[0]), nullptr);
  EXPECT_EQ(h.uidClasses(0), h.uidClasses(GameSessionHarness::SERVER));
  // The client stays in the game and keeps every object's UID as the stack
  // closes and the camera sets off along the rail.
  for (int frame = 0; frame < 120 && controller->state == GameWorld::GAMESTATE_PLANET_SETUP; ++frame) h.runFrames(1);
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_PLANET_ARRIVAL);
  h.runFrames(30);
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_EQ(h.uidClasses(0), h.uidClasses(GameSessionHarness::SERVER));
}

} // namespace


namespace {

// The intro stack as the game root builds it over the program's data: on
// each client the five intro cutscenes, skipped by fire one at a time and all
// at once by Escape.
using IntroHarness = GameSessionHarness;

class OverlayStackIntro : public programdata::ProgramDataTest {};

// The first frames of a new game at planet 0 until the server shows its
// stack; the stack's UID, or 0.
int32_t runUntilTheStackShows(IntroHarness& h) {
  for (int frame = 0; frame < 30; ++frame) {
    if (h.runFrames(1)) return 0;
    if (auto* shown = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay())) return shown->objectUID;
  }
  return 0;
}

// The class of each cutscene still in a client's stack, current first.
std::vector<const std::type_info*> cutscenesLeft(const OverlayStack& stack) {
  std::vector<const std::type_info*> left;
  for (BasicLink* c = stack.overlayList.pFirstChild; c; c = c->pNext) left.push_back(&typeid(*c));
  return left;
}

const std::vector<const std::type_info*> kIntros = {&typeid(CutsceneIntro1), &typeid(CutsceneIntro2),
                                                    &typeid(CutsceneIntro3), &typeid(CutsceneIntro4),
                                                    &typeid(CutsceneIntro5)};

TEST_F(OverlayStackIntro, EscapeInTheSecondIntroSkipsTheRestAndTheGameGoesOn) {
  IntroHarness h{{.gameType = 0, .bStoryOverlays = true}};
  h.start();
  const int32_t uid = runUntilTheStackShows(h);
  ASSERT_NE(uid, 0) << h.firstDifference.describe();
  EXPECT_EQ(h.onServer<OverlayStack>(uid)->overlayList.getChildCount(), 0) << "the server's copy stays empty";
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  OverlayStack* stack = h.onClient<OverlayStack>(0, uid);
  ASSERT_NE(stack, nullptr);
  std::vector<const std::type_info*> soloIntro = kIntros;
  soloIntro.push_back(&typeid(MissionProgressOverlay));
  EXPECT_EQ(cutscenesLeft(*stack), soloIntro) << "a solo game's sequence ends on the overview";

  const int start = h.frames;
  h.script(0).at(start + 20).keyDown(fireKey(0)).at(start + 21).keyUp(fireKey(0));
  ASSERT_FALSE(h.runFrames(30)) << h.firstDifference.describe();
  EXPECT_EQ(cutscenesLeft(*stack), std::vector<const std::type_info*>(soloIntro.begin() + 1, soloIntro.end()))
      << "fire skips the first";
  GameWorld* controller = h.serverRoot()->getGameWorld();
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_PLANET_SETUP) << "the game waits for the stack";

  h.script(0).at(h.frames + 5).keyDown(ContextOverlay::KEY_ESCAPE).at(h.frames + 6).keyUp(ContextOverlay::KEY_ESCAPE);
  EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 30));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_TRUE(h.runUntil([&] { return controller->state == GameWorld::GAMESTATE_WAVE_PLAY; }, 12 * 60))
      << "state " << controller->state;
  EXPECT_FALSE(h.firstDifference) << h.firstDifference.describe();
}

// Two LAN clients run the intro stack, each its own: client 0 watches the
// first intro to its end while client 1 skips it at once. The replicated
// worlds stay equal on every net tick and the synchronised generator alike,
// since the cutscenes draw only from the game generator; then client 0's
// Escape ends the stack for all and wave 0 is built and played, the same on
// every side. Every frame is a net tick: a client takes in the server's calls
// only on net ticks, so at 60 frames a second what the server builds between
// two of them (wave 0 itself) runs on the clients a frame or two later, as
// over any network, and the phases and paths compared right after would be
// that much behind.
TEST_F(OverlayStackIntro, TwoLanClientsWatchingAndSkippingTheIntroStayInStepIntoWaveZero) {
  constexpr double kStep = 0.05;
  const auto frames = [](double seconds) { return int(seconds / kStep); };
  IntroHarness h{{.gameType = ContextNetManager::GAME_LAN, .clients = 2, .timeStep = kStep, .bStoryOverlays = true}};
  h.start();
  const int32_t uid = runUntilTheStackShows(h);
  ASSERT_NE(uid, 0) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  OverlayStack* watching = h.onClient<OverlayStack>(0, uid);
  OverlayStack* skipping = h.onClient<OverlayStack>(1, uid);
  ASSERT_NE(watching, nullptr);
  ASSERT_NE(skipping, nullptr);
  h.script(1).at(h.frames + 5).keyDown(fireKey(0)).at(h.frames + 6).keyUp(fireKey(0));
  ASSERT_FALSE(h.runFrames(8)) << h.firstDifference.describe();
  EXPECT_EQ(cutscenesLeft(*skipping).size(), 4u);
  EXPECT_EQ(cutscenesLeft(*watching).size(), 5u);

  // The first intro closes itself 25.5 s in.
  EXPECT_TRUE(h.runUntil([&] { return cutscenesLeft(*watching).size() == 4u; }, frames(27.0)));
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  EXPECT_EQ(cutscenesLeft(*watching).front(), &typeid(CutsceneIntro2));
  const auto sameGenerator = [&h] {
    for (int i : {0, 1}) {
      const NetRandom client = h.netRandomState(i), server = h.netRandomState(IntroHarness::SERVER);
      EXPECT_EQ(client.index, server.index) << "client " << i;
      EXPECT_TRUE(std::equal(std::begin(client.state), std::end(client.state), std::begin(server.state)))
          << "client " << i;
    }
  };
  sameGenerator();

  GameWorld* controller = h.serverRoot()->getGameWorld();
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_PLANET_SETUP);
  h.script(0).at(h.frames + 2).keyDown(ContextOverlay::KEY_ESCAPE).at(h.frames + 3).keyUp(ContextOverlay::KEY_ESCAPE);
  EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 30));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_EQ(h.onClient<OverlayStack>(1, uid), nullptr);
  sameGenerator();

  // Wave 0's build draws from the synchronised generator on every side.
  EXPECT_TRUE(h.runUntil([&] { return controller->state == GameWorld::GAMESTATE_WAVE_CREATE; }, frames(12.0)))
      << "state " << controller->state;
  ASSERT_FALSE(h.runFrames(1)) << h.firstDifference.describe();
  sameGenerator();
  std::vector<int32_t> grids;
  for (const auto& [id, object] : h.serverRole().objectMap)
    if (dynamic_cast<FormationGrid*>(object)) grids.push_back(id);
  ASSERT_FALSE(grids.empty()) << "wave 0 builds its formations";

  // Its first 4 s, as its first formation flies in: the worlds agree on every
  // net tick, and every grid's wave phase is the server's.
  ASSERT_FALSE(h.runFrames(frames(4.0))) << "frame " << h.frames << ": " << h.firstDifference.describe();
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_WAVE_PLAY);
  sameGenerator();
  for (int i : {0, 1})
    for (int32_t id : grids) {
      const auto* server = h.onServer<FormationGrid>(id);
      const auto* client = h.onClient<FormationGrid>(i, id);
      ASSERT_NE(client, nullptr) << "client " << i << " grid " << id;
      EXPECT_EQ(client->postEffectWaveLocal_phase, server->postEffectWaveLocal_phase) << "client " << i;
    }
}


// Chapter 3's set-up on two LAN clients: client 0 watches the star map to its
// close while client 1 skips it at once to the oracle's arrival; the worlds
// agree on every net tick, and Escape then ends the stack for all.
TEST_F(OverlayStackIntro, TwoLanClientsWatchingAndSkippingTheStarMapStayInStep) {
  constexpr double kStep = 0.05;
  IntroHarness h{{.gameType = ContextNetManager::GAME_LAN, .clients = 2, .timeStep = kStep, .bStoryOverlays = true}};
  h.profile().startChapter = 3;
  h.start();
  const int32_t uid = runUntilTheStackShows(h);
  ASSERT_NE(uid, 0) << h.firstDifference.describe();
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  OverlayStack* watching = h.onClient<OverlayStack>(0, uid);
  OverlayStack* skipping = h.onClient<OverlayStack>(1, uid);
  ASSERT_NE(watching, nullptr);
  ASSERT_NE(skipping, nullptr);
  const std::vector<const std::type_info*> both = {&typeid(CutsceneStarMap), &typeid(CutsceneFortuneTellerArrive)};
  EXPECT_EQ(cutscenesLeft(*watching), both);
  h.script(1).at(h.frames + 5).keyDown(fireKey(0)).at(h.frames + 6).keyUp(fireKey(0));
  ASSERT_FALSE(h.runFrames(8)) << h.firstDifference.describe();
  EXPECT_EQ(cutscenesLeft(*skipping).size(), 1u);
  EXPECT_TRUE(h.runUntil([&] { return cutscenesLeft(*watching).size() == 1u; }, int(18.0 / kStep)))
      << "the star map closes itself 16 s in";
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* controller = h.serverRoot()->getGameWorld();
  EXPECT_EQ(controller->state, GameWorld::GAMESTATE_PLANET_SETUP) << "the game waits for the stack";
  h.script(0).at(h.frames + 2).keyDown(ContextOverlay::KEY_ESCAPE).at(h.frames + 3).keyUp(ContextOverlay::KEY_ESCAPE);
  EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 30));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(1, uid), nullptr);
  ASSERT_FALSE(h.runFrames(int(2.0 / kStep))) << h.firstDifference.describe();
}

// Chapter 12's set-up shows the four scenes of the device on Earth; a solo
// game ends them on the overview with the option on, and not with it off; a
// LAN game never. The overview leaves the client controller's records as
// they were.
TEST_F(OverlayStackIntro, TheEarthDoneStackEndsOnTheOverviewOnlyInASoloGameWithTheOption) {
  const std::vector<const std::type_info*> earthDone = {&typeid(CutscenePlanetEarthDone1),
                                                        &typeid(CutscenePlanetEarthDone2),
                                                        &typeid(CutscenePlanetEarthDone3),
                                                        &typeid(CutscenePlanetEarthDone4)};
  const struct {
    int32_t gameType;
    bool bOption;
    bool bOverview;
  } cases[] = {{ContextNetManager::GAME_SOLO, true, true},
               {ContextNetManager::GAME_SOLO, false, false},
               {ContextNetManager::GAME_LAN, true, false}};
  for (const auto& k : cases) {
    IntroHarness h{{.gameType = k.gameType, .timeStep = 0.05, .bStoryOverlays = true}};
    h.profile().startChapter = 12;
    theGlobal->gameConfiguration.bShowMissionProgress = k.bOption;
    h.start();
    const int32_t uid = runUntilTheStackShows(h);
    ASSERT_NE(uid, 0) << h.firstDifference.describe();
    EXPECT_EQ(h.onServer<OverlayStack>(uid)->stackID, 12);
    const MissionProgress& clientRecord = h.clientRoot(0)->getGameWorld()->progress;
    const int32_t alwaysCounted = clientRecord.weapons[10];
    ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
    OverlayStack* stack = h.onClient<OverlayStack>(0, uid);
    ASSERT_NE(stack, nullptr);
    std::vector<const std::type_info*> expected = earthDone;
    if (k.bOverview) expected.push_back(&typeid(MissionProgressOverlay));
    EXPECT_EQ(cutscenesLeft(*stack), expected) << k.gameType << " " << k.bOption;
    // Fire skips each scene in turn, the overview last.
    for (size_t left = expected.size(); left > 0; --left) {
      h.script(0).at(h.frames + 2).keyDown(fireKey(0)).at(h.frames + 3).keyUp(fireKey(0));
      ASSERT_FALSE(h.runFrames(6)) << h.firstDifference.describe();
      if (left > 1) {
        EXPECT_EQ(cutscenesLeft(*stack).size(), left - 1);
      }
    }
    EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 30));
    ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
    EXPECT_EQ(clientRecord.weapons[10], alwaysCounted) << "the overview counts on its own copy";
  }
  theGlobal->gameConfiguration.bShowMissionProgress = true;
}

// The won mission's stack on two LAN clients: client 0 watches the villain
// blow up past 4.1 s while client 1 skips to the congratulations; the worlds
// agree on every net tick, and Escape ends the stack for all.
TEST_F(OverlayStackIntro, TwoLanClientsWatchingAndSkippingTheVillainsEndStayInStep) {
  constexpr double kStep = 0.05;
  IntroHarness h{{.gameType = ContextNetManager::GAME_LAN, .clients = 2, .timeStep = kStep, .bStoryOverlays = true}};
  h.start();
  const int32_t first = runUntilTheStackShows(h);
  ASSERT_NE(first, 0) << h.firstDifference.describe();
  h.script(0).at(h.frames + 5).keyDown(ContextOverlay::KEY_ESCAPE).at(h.frames + 6).keyUp(ContextOverlay::KEY_ESCAPE);
  ASSERT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(first); }, 30));
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  h.asServer([&] { MyRootObject::showOverlayStack(13); });
  auto* server = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay());
  ASSERT_NE(server, nullptr);
  const int32_t uid = server->objectUID;
  ASSERT_FALSE(h.runFrames(2)) << h.firstDifference.describe();
  OverlayStack* watching = h.onClient<OverlayStack>(0, uid);
  OverlayStack* skipping = h.onClient<OverlayStack>(1, uid);
  ASSERT_NE(watching, nullptr);
  ASSERT_NE(skipping, nullptr);
  const std::vector<const std::type_info*> won = {&typeid(CutsceneWin1), &typeid(CutsceneWin2), &typeid(CutsceneWin3),
                                                  &typeid(CutsceneTheEnd)};
  EXPECT_EQ(cutscenesLeft(*watching), won) << "no overview in a network game";
  h.script(1).at(h.frames + 5).keyDown(fireKey(0)).at(h.frames + 6).keyUp(fireKey(0));
  for (int frame = 0; frame < int(5.0 / kStep); ++frame)
    ASSERT_FALSE(h.runFrames(1)) << "frame " << h.frames << ": " << h.firstDifference.describe();
  EXPECT_EQ(cutscenesLeft(*skipping).front(), &typeid(CutsceneWin2));
  auto* exploding = dynamic_cast<CutsceneWin1*>(watching->getCurrentOverlay());
  ASSERT_NE(exploding, nullptr);
  EXPECT_EQ(exploding->villain, nullptr) << "gone at 4.1 s";
  h.script(0).at(h.frames + 2).keyDown(ContextOverlay::KEY_ESCAPE).at(h.frames + 3).keyUp(ContextOverlay::KEY_ESCAPE);
  EXPECT_TRUE(h.runUntil([&] { return !h.onServer<OverlayStack>(uid); }, 30));
  ASSERT_FALSE(h.runFrames(4)) << h.firstDifference.describe();
  EXPECT_EQ(h.onClient<OverlayStack>(0, uid), nullptr);
  EXPECT_EQ(h.onClient<OverlayStack>(1, uid), nullptr);
}

// Chapter 12 flown by the game's own route with its story stacks, on the
// quick level files, every counting enemy killed as it comes into play, at a
// tenth of a second a step: the set-up shows stack 12 (the four Earth done
// scenes), the last wave's win stack 13 (the four win scenes), and a solo
// game ends each on the mission overview, the second in its final form; fire
// passes every overlay, and the game reaches its end on every side with the
// worlds agreeing after every net tick.
class OverlayStackCampaignEnd : public programdata::ProgramDataTest,
                                public ::testing::WithParamInterface<int32_t> {};

TEST_P(OverlayStackCampaignEnd, TheLastChapterPassesItsStacksAndTheOverviewToTheEndInStep) {
  const int32_t gameType = GetParam();
  const bool bSolo = gameType == ContextNetManager::GAME_SOLO;
  constexpr double kStep = 0.1;
  IntroHarness h{{.gameType = gameType,
                  .timeStep = kStep,
                  .bStoryOverlays = true,
                  .killOnSpawn = true,
                  .bQuickLevels = true}};
  ignoreEachMachinesLooks(h.comparer, 12);
  h.profile().startChapter = 12;
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  GameWorld* server = h.serverRoot()->getGameWorld();
  GameWorld* client = h.clientRoot(0)->getGameWorld();
  h.asServer([&] {
    for (ChildIterator it(h.serverRoot()->getPlayerInfoList()); !it.bAtEnd; it.step())
      it.get<PlayerInfo>()->setLives(99);
  });

  struct Shown {
    int32_t stackID;
    std::vector<const std::type_info*> overlays;
    bool bFinalTitle = false;
  };
  std::vector<Shown> shown;
  int32_t current = 0;
  int nextFire = 0;
  bool bWaitedForTheStack = true;
  const auto pass = [&] {
    auto* stack = dynamic_cast<OverlayStack*>(h.serverRoot()->getContextOverlay());
    if (!stack) {
      current = 0;
      return;
    }
    bWaitedForTheStack = bWaitedForTheStack && server->state != GameWorld::GAMESTATE_END;
    if (stack->objectUID != current) {
      OverlayStack* copy = h.onClient<OverlayStack>(0, stack->objectUID);
      if (!copy) return;
      current = stack->objectUID;
      Shown s{stack->stackID, cutscenesLeft(*copy)};
      if (auto* overview = dynamic_cast<MissionProgressOverlay*>(copy->overlayList.pLastChild))
        for (BasicLink* l = overview->pFirstChild; l && !s.bFinalTitle; l = l->pNext)
          if (auto* label = dynamic_cast<TextLabel*>(l)) s.bFinalTitle = label->text == UString(u"Mission Complete!");
      shown.push_back(s);
      nextFire = h.frames + 3;
    }
    // A fire release every 0.5 s passes the current overlay.
    if (h.frames == nextFire) {
      h.script(0).at(h.frames + 1).keyDown(fireKey(0)).at(h.frames + 2).keyUp(fireKey(0));
      nextFire = h.frames + 5;
    }
  };
  const bool bEnded = h.runUntil([&] {
    pass();
    return server->state == GameWorld::GAMESTATE_END && client->state == GameWorld::GAMESTATE_END;
  }, int(900.0 / kStep));
  EXPECT_FALSE(h.firstDifference) << "frame " << h.frames << ": " << h.firstDifference.describe();
  ASSERT_TRUE(bEnded) << "wave " << server->wave << ", state " << server->state;
  EXPECT_EQ(client->wave, GameWorld::LAST_WAVE);
  EXPECT_TRUE(bWaitedForTheStack) << "the game waits for the stack";

  std::vector<const std::type_info*> earthDone = {&typeid(CutscenePlanetEarthDone1), &typeid(CutscenePlanetEarthDone2),
                                                  &typeid(CutscenePlanetEarthDone3), &typeid(CutscenePlanetEarthDone4)};
  std::vector<const std::type_info*> won = {&typeid(CutsceneWin1), &typeid(CutsceneWin2), &typeid(CutsceneWin3),
                                            &typeid(CutsceneTheEnd)};
  if (bSolo) {
    earthDone.push_back(&typeid(MissionProgressOverlay));
    won.push_back(&typeid(MissionProgressOverlay));
  }
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].stackID, 12);
  EXPECT_EQ(shown[0].overlays, earthDone);
  EXPECT_FALSE(shown[0].bFinalTitle);
  EXPECT_EQ(shown[1].stackID, 13);
  EXPECT_EQ(shown[1].overlays, won);
  EXPECT_EQ(shown[1].bFinalTitle, bSolo) << "the overview in its final form";
  EXPECT_EQ(h.netRandomState(0).index, h.netRandomState(IntroHarness::SERVER).index);
}

INSTANTIATE_TEST_SUITE_P(GameTypes, OverlayStackCampaignEnd,
                         ::testing::Values(ContextNetManager::GAME_SOLO, ContextNetManager::GAME_LAN),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return info.param == ContextNetManager::GAME_SOLO ? "Solo" : "Lan";
                         });

} // namespace

}  // namespace OverlayStackTest
