// A hostile server in the game-session harness: calls that the server's own
// side never runs, sent to a client. Each one that may not run is dropped
// with a warning naming it, the client keeps its controller, screens, layers
// and own player, and a server that keeps sending such calls is left: the
// session ends as disconnected and the program goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "engine/ContextBlender.h"
#include "net/NetRoleSync.h"
#include "object/QelBaseRPC.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "support/game/EngineWithTexts.h"
#include "support/game/GameSessionHarness.h"
#include "support/object/PacketTestUtil.h"
#include "net/Node.h"
#include "object/Packet.h"
#include "weapons/MissileLauncher.h"
#include "weapons/WeaponOfType.h"
#include "weapons/WeaponLaserCannon.h"
#include "weapons/WeaponRiddler.h"
#include "enemies/Enemy.h"
#include "world/GameController.h"
#include "menus/MessageViewer.h"
#include "nav/NavigationCalls.h"
#include "nav/Navigator.h"
#include "world/PlayerInfo.h"
#include "ship/PlayerObject.h"
// The call classes of the launcher, after the classes they are declared on.
#include "rpc/EnemyRPCTable.h"
#include "rpc/GameControllerRPCTable.h"
#include "rpc/MissileLauncherRPCTable.h"
#include "rpc/SpecialWeaponRPCTable.h"
#include "world/WorldCalls.h"
#include "editor/EditorTerrain.h"
#include "rpc/EditorObjectRPCTable.h"
#include "rpc/EditorTerrainRPCTable.h"
#include "editor/SceneryBendQuad.h"
#include "rpc/SceneryBendQuadRPCTable.h"
#include "editor/SceneryTerrainDeco.h"
#include "rpc/SceneryTerrainDecoRPCTable.h"
#include "rpc/PlayerRPCTable.h"
#include "weapons/WeaponOfType.h"
#include "rpc/WeaponsRPCTable.h"
#include "bosses/BossCrab5Launch.h"
#include "bosses/CrabSegment5Launch.h"
#include "bosses/CrabTentacle5Launch.h"
#include "bullets/BulletForceField.h"
#include "rpc/CrabSegment5LaunchRPCTable.h"
#include "bosses/BossCave2.h"
#include "bosses/BossJellyfish2.h"
#include "bosses/JellyfishTentacle.h"
#include "bullets/BulletBolt.h"

namespace HostileServerTest {

namespace {

using Harness = GameSessionHarness;

// Sends the call from the server to its clients without running it there.
template <class Call, class... A>
void forge(Harness& h, QelBase* target, const A&... args) {
  h.asServer([&] {
    Call call;
    call.target = target;
    call.args = typename Call::Arguments(args...);
    h.serverRole().sendRPC(call);
  });
}

std::string callName(const ClassInfo* c) { return toUtf8(c->name); }

// The client's warnings of dropped calls, each as "<call>: <reason>".
std::vector<std::string> droppedCalls(const EngineWithTexts& engine) {
  std::vector<std::string> out;
  const std::string marker = "Warning: dropped call ";
  for (const std::string& line : engine.data.logLines()) {
    const size_t at = line.find(marker);
    if (at == std::string::npos) continue;
    std::string rest = line.substr(at + marker.size());
    const size_t from = rest.find(" from the server: ");
    if (from != std::string::npos) rest = rest.substr(0, from) + ": " + rest.substr(from + 18);
    if (!rest.empty() && rest.back() == '.') rest.pop_back();
    out.push_back(rest);
  }
  return out;
}

// The server's record of client 0's player.
PlayerInfo* clientsRecord(Harness& h) {
  return h.serverRoot()->findPlayerInfoByHost(h.client(0).hostUID);
}

// The object of class T registered on the server (in UID order), or none.
template <class T>
T* firstOnServer(Harness& h) {
  std::vector<int32_t> uids;
  for (const auto& entry : h.serverRole().objectMap) uids.push_back(entry.first);
  std::sort(uids.begin(), uids.end());
  for (int32_t uid : uids)
    if (T* object = h.onServer<T>(uid)) return object;
  return nullptr;
}

constexpr int kFramesPerSecond = 20;  // at the network's frame step

TEST(HostileServer, EachRefusedCallIsDroppedWithAWarningAndTheClientStaysInStep) {
  EngineWithTexts engine;
  Harness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / kFramesPerSecond});
  h.start();
  ASSERT_FALSE(h.firstDifference) << h.firstDifference.describe();
  MyRootObject* root = h.serverRoot();
  GameController* gc = root->getGameController();
  GameController* clientGc = h.clientRoot(0)->getGameController();
  ASSERT_TRUE(gc && clientGc && clientsRecord(h));
  const auto clientLayers = clientGc->layers();
  ContextBlender* const clientPlayfield = clientGc->contextPlayfield;
  PlayerInfo* const clientRecord = h.clientRoot(0)->findPlayerInfoByHost(h.client(0).hostUID);

  const ClassInfo* deletion = RPC_NetRoleSync_deleteObject::staticClass();
  std::vector<std::string> expected;
  const auto deleteOnClient = [&](QelBase* object, const std::string& className) {
    forge<RPC_NetRoleSync_deleteObject>(h, root, object);
    expected.push_back(callName(deletion) + ": deletion of a " + className + " that the session holds");
  };
  // One forgery a second, fewer than would make the client leave.
  const std::vector<std::function<void()>> forgeries = {
      [&] { deleteOnClient(gc->sceneryLayerBack0, callName(QelBase::staticClass())); },
      [&] { deleteOnClient(gc->contextPlayfield, callName(ContextBlender::staticClass())); },
      [&] { deleteOnClient(gc, callName(GameController::staticClass())); },
      [&] { deleteOnClient(root->getPlayerInfoList(), callName(QelBase::staticClass())); },
      [&] { deleteOnClient(clientsRecord(h), callName(PlayerInfo::staticClass())); },
      [&] {
        forge<RPC_QelBase_releaseChildren>(h, gc->contextPlayfield);
        expected.push_back(callName(RPC_QelBase_releaseChildren::staticClass()) + ": a child of " +
                           callName(ContextBlender::staticClass()) + " may not be deleted by a peer");
      },
      [&] {
        forge<RPC_QelBase_removeChild>(h, root, static_cast<QelBase*>(gc));
        expected.push_back(callName(RPC_QelBase_removeChild::staticClass()) + ": the removal of a " +
                           callName(GameController::staticClass()) + " that the session holds");
      },
      [&] {
        forge<RPC_GameController_setWave>(h, gc, int32_t(440));
        expected.push_back(callName(RPC_GameController_setWave::staticClass()) + ": wave 440");
      },
      [&] {
        forge<RPC_GameController_setWave>(h, gc, int32_t(-1));
        expected.push_back(callName(RPC_GameController_setWave::staticClass()) + ": wave -1");
      },
  };
  for (const auto& forgery : forgeries) {
    forgery();
    ASSERT_FALSE(h.runFrames(kFramesPerSecond + 2)) << h.firstDifference.describe();
  }
  // The honest server goes on to the first wave, which loads the planet's
  // scenery into the layers the forged deletion named.
  ASSERT_TRUE(h.runUntil([&] { return clientGc->state >= GameController::GAMESTATE_WAVE_CREATE; }, 20 * kFramesPerSecond))
      << h.firstDifference.describe();
  EXPECT_FALSE(h.runFrames(kFramesPerSecond)) << h.firstDifference.describe();

  EXPECT_EQ(droppedCalls(engine), expected);
  EXPECT_EQ(h.clientRoot(0)->getGameController(), clientGc);
  EXPECT_EQ(clientGc->getParent(), h.clientRoot(0));
  EXPECT_EQ(clientGc->layers(), clientLayers);
  EXPECT_EQ(clientGc->contextPlayfield, clientPlayfield);
  for (QelBase* layer : clientLayers) EXPECT_EQ(layer->getParent(), clientPlayfield);
  EXPECT_EQ(h.clientRoot(0)->findPlayerInfoByHost(h.client(0).hostUID), clientRecord);
  EXPECT_EQ(clientGc->wave, gc->wave);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
}

// Calls that the client takes, followed by the one that would reach a fatal
// check: that one is dropped and the client runs on. (The accepted calls set
// the client's world apart from the server's: no comparison here.)
TEST(HostileServer, NoForgedSequenceReachesAFatalCheck) {
  EngineWithTexts engine;
  Harness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_TRUE(gc);
  // The ship with its missile launcher, and an enemy's navigator.
  MissileLauncher* launcher = nullptr;
  Navigator* navigator = nullptr;
  ASSERT_TRUE(h.runUntil(
      [&] {
        launcher = firstOnServer<MissileLauncher>(h);
        navigator = firstOnServer<Navigator>(h);
        return launcher && navigator;
      },
      30 * kFramesPerSecond));
  const auto second = [&] { h.runFrames(kFramesPerSecond + 2); };

  // Past the last wave, then the wave set-up: no wave object to make.
  forge<RPC_GameController_setWave>(h, gc, int32_t(GameController::LAST_WAVE));
  forge<RPC_QelBase_setState>(h, gc, int32_t(GameController::GAMESTATE_WAVE_SETUP));
  forge<RPC_GameController_onStateChange>(h, gc);
  second();
  // The launcher without its player, by either call, then a launch by either call.
  forge<RPC_SpecialWeapon_attach>(h, launcher, static_cast<QelBase*>(nullptr));
  forge<RPC_MissileLauncher_launch>(h, launcher, V3(0.0f, 0.0f, 0.0f), 0.0f);
  second();
  forge<RPC_GameObject_setPlayerOwner>(h, launcher, static_cast<PlayerInfo*>(nullptr));
  forge<RPC_SpecialWeapon_launch>(h, launcher, V3(0.0f, 0.0f, 0.0f), 0.0f);
  second();
  // A navigator told to start no command, and to settle on the command it
  // lets go (which it would then hold after its deletion).
  forge<RPC_Navigator_startCommand>(h, navigator, static_cast<NavCommand*>(nullptr));
  second();
  Navigator* settled = nullptr;
  ASSERT_TRUE(h.runUntil(
      [&] {
        for (const auto& [uid, object] : h.serverRole().objectMap) {
          auto* n = dynamic_cast<Navigator*>(object);
          if (n && n->previousCommand && h.onClient<Navigator>(0, uid)) settled = n;
        }
        return settled != nullptr;
      },
      20 * kFramesPerSecond));
  forge<RPC_Navigator_commandFinished>(h, settled, settled->previousCommand);
  second();
  // An enemy's health at the top of its range, twice: the wave's total stops there.
  Enemy* enemy = nullptr;
  for (const auto& [uid, object] : h.serverRole().objectMap) {
    auto* e = dynamic_cast<Enemy*>(object);
    if (e && e->bCountsAsEnemy && h.onClient<Enemy>(0, uid) && (!enemy || uid < enemy->objectUID)) enemy = e;
  }
  ASSERT_NE(enemy, nullptr);
  GameController* clientGc = h.clientRoot(0)->getGameController();
  for (int k = 0; k < 2; ++k) forge<RPC_Enemy_setHealth>(h, enemy, int32_t(INT32_MAX), int32_t(INT32_MAX));
  second();
  EXPECT_EQ(clientGc->waveStats.enemyHealthSpawned, INT32_MAX);

  const std::vector<std::string> expected = {
      callName(RPC_GameController_onStateChange::staticClass()) + ": the set-up of wave 120",
      callName(RPC_MissileLauncher_launch::staticClass()) + ": a launch without the launcher's player",
      callName(RPC_SpecialWeapon_launch::staticClass()) + ": a launch without the launcher's player",
      callName(RPC_Navigator_startCommand::staticClass()) + ": no command",
      callName(RPC_Navigator_commandFinished::staticClass()) + ": a finished command that is not the navigator's to settle",
  };
  EXPECT_EQ(droppedCalls(engine), expected);
  h.runFrames(2 * kFramesPerSecond);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
}

// The weapon on a side of the ship of client 0's player.
Weapon* clientsWeapon(Harness& h, int side) {
  PlayerObject* ship = PlayerObject::of(clientsRecord(h));
  if (!ship || !ship->weapon.get()) return nullptr;
  const int32_t uid = ship->weapon.get()->objectUID;
  return side == Harness::SERVER ? h.onServer<Weapon>(uid) : h.onClient<Weapon>(0, uid);
}

// A power level outside the weapon's range, by the power-level call of each
// weapon class, then the calls that use the level: the shot, the missile,
// the shield ring and a wave's set-up (which tops a ship up to the wave's
// least level by one power-up per level missing). Every such call is
// dropped with a warning naming it; the client's weapon keeps the server's
// level and the client makes no flood of power-ups.
TEST(HostileServer, APowerLevelOutOfRangeIsRefusedOnEveryWeaponClass) {
  EngineWithTexts engine;
  Harness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_TRUE(gc && PlayerObject::of(clientsRecord(h)));
  PlayerObject* ship = PlayerObject::of(clientsRecord(h));
  const auto second = [&] { h.runFrames(kFramesPerSecond + 2); };

  struct Forgery {
    int32_t type;
    const ClassInfo* call;
    std::function<void(Weapon*, int32_t)> send;
  };
  const auto by = [&](auto* tag) {
    using Call = std::remove_pointer_t<decltype(tag)>;
    return std::make_pair(Call::staticClass(),
                          std::function<void(Weapon*, int32_t)>([&h](Weapon* w, int32_t level) { forge<Call>(h, w, level); }));
  };
  std::vector<Forgery> forgeries;
  const auto add = [&](int32_t type, auto pair) { forgeries.push_back({type, pair.first, pair.second}); };
  for (int32_t type : {0, 1, 3, 6}) add(type, by(static_cast<RPC_Weapon_setPowerLevel*>(nullptr)));
  add(2, by(static_cast<RPC_WeaponLaserCannon_setPowerLevel*>(nullptr)));
  add(4, by(static_cast<RPC_WeaponLightningFryer_setPowerLevel*>(nullptr)));
  add(5, by(static_cast<RPC_WeaponPlasmaRifle_setPowerLevel*>(nullptr)));
  add(7, by(static_cast<RPC_WeaponBoronRailgun_setPowerLevel*>(nullptr)));
  add(8, by(static_cast<RPC_WeaponPhotonSwarm_setPowerLevel*>(nullptr)));
  add(9, by(static_cast<RPC_WeaponPositronStream_setPowerLevel*>(nullptr)));
  add(10, by(static_cast<RPC_WeaponHypergun_setPowerLevel*>(nullptr)));
  add(11, by(static_cast<RPC_WeaponRiddler_setPowerLevel*>(nullptr)));
  add(12, by(static_cast<RPC_WeaponCornShotgun_setPowerLevel*>(nullptr)));
  ASSERT_EQ(int(forgeries.size()), Weapon::kTypes);

  std::vector<std::string> expected;
  const int32_t levels[] = {-524520558, -2, ShipWeapon::kMaxPowerLevel + 1, INT32_MAX};
  for (const Forgery& f : forgeries) {
    SCOPED_TRACE(f.type);
    h.asServer([&] { ship->setWeapon(f.type, 3); });
    second();
    Weapon* weapon = clientsWeapon(h, 0);
    ASSERT_NE(weapon, nullptr);
    ASSERT_EQ(weapon->getType(), f.type);
    const int32_t level = levels[size_t(f.type) % std::size(levels)];
    f.send(clientsWeapon(h, Harness::SERVER), level);
    expected.push_back(callName(f.call) + ": power level " + std::to_string(level));
    second();
    EXPECT_EQ(clientsWeapon(h, 0)->getPowerLevel(), clientsWeapon(h, Harness::SERVER)->getPowerLevel());
  }

  // The sequence that made a client allocate without end: a hypergun's level
  // far below 0, its shot, a missile, a shield ring, then a wave's set-up.
  h.asServer([&] { ship->setWeapon(10, 3); });
  second();
  Weapon* serverWeapon = clientsWeapon(h, Harness::SERVER);
  forge<RPC_WeaponHypergun_setPowerLevel>(h, serverWeapon, int32_t(-524520558));
  forge<RPC_Weapon_fire>(h, serverWeapon, V3(0.0f, 0.0f, 0.0f), 0.0f);
  forge<RPC_SpecialWeapon_launch>(h, ship->missileLauncher.get(), V3(0.0f, 0.0f, 0.0f), 0.0f);
  forge<RPC_PlayerObject_spawnShieldRing>(h, ship, 3.0);
  forge<RPC_QelBase_setState>(h, gc, int32_t(GameController::GAMESTATE_WAVE_SETUP));
  forge<RPC_GameController_onStateChange>(h, gc);
  expected.push_back(callName(RPC_WeaponHypergun_setPowerLevel::staticClass()) + ": power level -524520558");
  second();
  EXPECT_EQ(clientsWeapon(h, 0)->getPowerLevel(), clientsWeapon(h, Harness::SERVER)->getPowerLevel());
  GameController* clientGc = h.clientRoot(0)->getGameController();
  EXPECT_LT(clientGc->dropLayer->getChildCount(), 20);

  // The ship's own weapon call with a level out of range: dropped, logged.
  forge<RPC_PlayerObject_setWeapon>(h, ship, int32_t(10), int32_t(-2147483647));
  second();
  EXPECT_EQ(clientsWeapon(h, 0)->getPowerLevel(), clientsWeapon(h, Harness::SERVER)->getPowerLevel());
  const std::vector<std::string> lines = engine.data.logLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Warning: power level -2147483647 is out of range; the call is dropped.") !=
                                  std::string::npos;
                         }),
            lines.end());

  EXPECT_EQ(droppedCalls(engine), expected);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
}

// A state copy of the ship's weapon whose level is out of range, as a
// server writes one: the client finds the payload malformed and drops the
// rest of it with the reason, its weapon's level untouched.
TEST(HostileServer, AStateCopyWithAPowerLevelOutOfRangeIsMalformed) {
  EngineWithTexts engine;
  Harness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
  h.start();
  Weapon* weapon = clientsWeapon(h, Harness::SERVER);
  ASSERT_NE(weapon, nullptr);
  const int32_t before = clientsWeapon(h, 0)->getPowerLevel();
  Packet payload(PACKET_NETWORK, 4096);
  h.asServer([&] {
    uint8_t code = 2;
    payload.doBits(&code, 2);
    uint32_t uid = uint32_t(weapon->objectUID);
    payload.doUVarInt(&uid);
    const int32_t kept = weapon->powerLevel;
    weapon->powerLevel = -524520558;
    weapon->netSerializeState(payload);
    weapon->powerLevel = kept;
  });
  NetRole& client = h.clientRole(0);
  auto reader = readerOf(bytesOf(payload));
  bool bTaken = true;
  h.as(client, [&] { bTaken = client.processPacket(*reader, client.getNodes().front()); });
  EXPECT_FALSE(bTaken);
  EXPECT_EQ(clientsWeapon(h, 0)->getPowerLevel(), before);
  const std::vector<std::string> lines = engine.data.logLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Dropped the rest of a payload from peer") != std::string::npos &&
                                  l.find("a weapon's power level out of range") != std::string::npos;
                         }),
            lines.end());
}

// Editor items spawned in a game without a level, then told to construct:
// each construct is dropped with a warning naming it, and the client runs on.
TEST(HostileServer, AnEditorItemConstructedWithoutALevelIsRefused) {
  EngineWithTexts engine;
  Harness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_TRUE(gc);
  const auto spawn = [&](EditorObject* item) {
    h.asServer([&] {
      h.serverRole().registerObject(item);
      item->sendNetPostReplicate();
      item->sendNetPostReplicateLate();
      gc->sceneryLayerBack0->sendAddChild(item);
    });
    h.runFrames(2);
    EXPECT_NE(h.onClient<EditorObject>(0, item->objectUID), nullptr);
    return item;
  };
  forge<RPC_EditorObject_construct>(h, spawn(new EditorObject()));
  h.runFrames(kFramesPerSecond + 2);
  forge<RPC_EditorTerrain_construct>(h, spawn(new EditorTerrain()));
  h.runFrames(kFramesPerSecond + 2);
  forge<RPC_SceneryBendQuad_construct>(h, spawn(new SceneryBendQuad()), static_cast<QelBase*>(nullptr));
  h.runFrames(kFramesPerSecond + 2);
  forge<RPC_SceneryTerrainDeco_construct>(h, spawn(new SceneryTerrainDeco()), static_cast<QelBase*>(nullptr),
                                          static_cast<QelBase*>(nullptr), int32_t(4), int32_t(0));
  h.runFrames(kFramesPerSecond + 2);
  const std::vector<std::string> expected = {
      callName(RPC_EditorObject_construct::staticClass()) + ": an editor item constructed without a level",
      callName(RPC_EditorTerrain_construct::staticClass()) + ": an editor item constructed without a level",
      callName(RPC_SceneryBendQuad_construct::staticClass()) + ": an editor item constructed without a level",
      callName(RPC_SceneryTerrainDeco_construct::staticClass()) + ": an editor item constructed without a level",
  };
  EXPECT_EQ(droppedCalls(engine), expected);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
}

// More than a handful of refused calls within a second: the client leaves
// its server, its session ends as disconnected with the message, and the
// program runs on.
TEST(HostileServer, AServerThatKeepsSendingRefusedCallsIsLeft) {
  EngineWithTexts engine;
  Harness h({.gameType = 2, .clients = 1, .timeStep = 1.0 / kFramesPerSecond});
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  ASSERT_TRUE(gc);
  GameController* clientGc = h.clientRoot(0)->getGameController();
  const auto clientLayers = clientGc->layers();
  for (int k = 0; k <= NetRole::MOST_REFUSED_CALLS; ++k)
    forge<RPC_NetRoleSync_deleteObject>(h, h.serverRoot(), gc->layers()[size_t(k)]);
  h.runFrames(3);
  SessionClient& client = h.client(0);
  EXPECT_EQ(client.getPeerCount(), 0);
  EXPECT_EQ(client.quitReason, QUIT_DISCONNECTED);
  EXPECT_EQ(toUtf8(client.droppedPeerFault), "the server sent 6 calls within a second that cannot run here");
  EXPECT_EQ(int(droppedCalls(engine).size()), NetRole::MOST_REFUSED_CALLS + 1);
  const std::vector<std::string> lines = engine.data.logLines();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Dropped the rest of a payload from peer") != std::string::npos &&
                                  l.find("calls within a second") != std::string::npos;
                         }),
            lines.end());
  ASSERT_FALSE(client.messageList->lines.empty());
  EXPECT_EQ(toUtf8(client.messageList->lines.back()).rfind("Disconnected from ", 0), 0u)
      << toUtf8(client.messageList->lines.back());
  EXPECT_EQ(clientGc->layers(), clientLayers);
  // No exit: the program goes on, the server alone.
  h.runFrames(2 * kFramesPerSecond);
  EXPECT_EQ(h.frames, 3 + 2 * kFramesPerSecond);
}

// A hostile server's calls to the crab's claws in wave 99: a cargo of no
// known type and a target that is no player are dropped with a warning, and
// the client plays on into the volley.
TEST(HostileServer, TheCrabsClawsDropAnUnknownCargoAndATargetThatIsNoPlayer) {
  EngineWithTexts engine;
  Harness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
  h.profile().startChapter = 1;
  h.start();
  GameController* gc = h.serverRoot()->getGameController();
  h.asServer([&] { gc->setWave(99); });
  BossCrab5Launch* boss = nullptr;
  BulletForceField* field = nullptr;
  ASSERT_TRUE(h.runUntil(
      [&] {
        boss = firstOnServer<BossCrab5Launch>(h);
        field = firstOnServer<BulletForceField>(h);
        return boss && field && h.onClient<BulletForceField>(0, field->objectUID);
      },
      30 * kFramesPerSecond));
  CrabSegment5Launch* claw = boss->arm(0)->getLaunchSegment();
  auto* copy = h.onClient<CrabSegment5Launch>(0, claw->objectUID);
  ASSERT_NE(copy, nullptr);
  forge<RPC_CrabSegment5Launch_setCargo>(h, claw, int32_t(7));
  forge<RPC_CrabSegment5Launch_setLinkedObject>(h, claw, static_cast<QelBase*>(field));
  h.runFrames(kFramesPerSecond + 2);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(copy->cargoType, CrabSegment5Launch::CARGO_NONE);
  EXPECT_EQ(copy->target.get(), nullptr);
  const std::vector<std::string> dropped = droppedCalls(engine);
  for (const std::string& line :
       {callName(RPC_CrabSegment5Launch_setCargo::staticClass()) + ": a claw's cargo of no known type",
        callName(RPC_CrabSegment5Launch_setLinkedObject::staticClass()) + ": a claw's target that is no player"})
    EXPECT_NE(std::find(dropped.begin(), dropped.end(), line), dropped.end()) << line;
  // The volley that follows.
  h.runFrames(10 * kFramesPerSecond);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
  EXPECT_NE(h.onClient<BossCrab5Launch>(0, boss->objectUID), nullptr);
}

// A hostile server's bolt of fire mode 9 from a jellyfish boss's tentacle
// and a cave boss attack of kind 9: the bolt leaves unspread on both sides,
// the attack makes nothing, and the client plays on.
TEST(HostileServer, AJellyfishTentacleFiresAnUnknownModeUnspreadAndTheCaveBossIgnoresAnUnknownAttack) {
  EngineWithTexts engine;
  Harness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
  h.start();
  GameWorld* gc = h.serverRoot()->getGameWorld();
  auto* boss = h.createOnServer<BossJellyfish2>([](BossJellyfish2& b) { b.construct(); },
                                                [&](BossJellyfish2* b) { gc->enemyLayer->sendAddChild(b); });
  auto* cave = h.createOnServer<BossCave2>([](BossCave2& b) { b.construct(); },
                                           [&](BossCave2* b) { gc->enemyLayer->sendAddChild(b); });
  h.runFrames(2 * kFramesPerSecond);
  auto* copy = h.onClient<BossJellyfish2>(0, boss->objectUID);
  ASSERT_NE(copy, nullptr);
  // Sent and run by the server, as a hostile one would, so that both sides
  // make the same objects.
  h.asServer([&] {
    boss->tentacle(0)->fire(V3(200.0f, -150.0f, 0.0f), 2.0f, 9);
    cave->attack(V3(0.0f, 0.0f, 0.0f), 9);
  });
  const int32_t fired = h.serverRole().nextObjectUID - 1;
  h.runFrames(2);
  auto* unspread = h.onClient<BulletBolt>(0, fired);
  ASSERT_NE(unspread, nullptr);
  EXPECT_EQ(unspread->heading, 2.0f);
  EXPECT_EQ(h.onServer<BulletBolt>(fired)->heading, 2.0f);
  EXPECT_EQ(h.clientRole(0).nextObjectUID, h.serverRole().nextObjectUID);
  h.runFrames(5 * kFramesPerSecond);
  EXPECT_EQ(h.client(0).getPeerCount(), 1);
  EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
  EXPECT_NE(h.onClient<BossJellyfish2>(0, boss->objectUID), nullptr);
  EXPECT_NE(h.onClient<BossCave2>(0, cave->objectUID), nullptr);
}

// A hostile server releases a crab arm's joints on its client while its own
// arm fights on: the release is refused with a warning, the claw stays, and
// the client plays on through the volley (the server's calls to the claw
// find it). A claw deleted by its name instead is gone: the server's next
// call to it names an object the client lacks, and the client leaves it.
TEST(HostileServer, ACrabArmsJointsReleasedByTheServerStayAndTheClientPlaysOn) {
  for (const bool bByName : {false, true}) {
    SCOPED_TRACE(bByName ? "deleted by name" : "released");
    EngineWithTexts engine;
    Harness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / kFramesPerSecond, .bCompare = false});
    h.profile().startChapter = 1;
    h.start();
    GameController* gc = h.serverRoot()->getGameController();
    h.asServer([&] { gc->setWave(99); });
    BossCrab5Launch* boss = nullptr;
    ASSERT_TRUE(h.runUntil(
        [&] {
          boss = firstOnServer<BossCrab5Launch>(h);
          return boss && h.onClient<BossCrab5Launch>(0, boss->objectUID);
        },
        30 * kFramesPerSecond));
    CrabTentacle5Launch* arm = boss->arm(0);
    const int32_t clawUid = arm->getLaunchSegment()->objectUID;
    if (bByName) forge<RPC_NetRoleSync_deleteObject>(h, h.serverRoot(), arm->getLaunchSegment());
    else forge<RPC_QelBase_releaseChildren>(h, arm);
    h.runFrames(2);
    EXPECT_EQ(h.onClient<CrabSegment5Launch>(0, clawUid) != nullptr, !bByName);
    // The first volley: the server throws the claw's three balls.
    for (int s = 0; s < 26 && h.client(0).quitReason == QUIT_NONE; ++s) h.runFrames(kFramesPerSecond);
    if (bByName) {
      EXPECT_EQ(h.client(0).quitReason, QUIT_DISCONNECTED);
      EXPECT_NE(toUtf8(h.client(0).droppedPeerFault).find("Could not find object ID"), std::string::npos)
          << toUtf8(h.client(0).droppedPeerFault);
      continue;
    }
    EXPECT_EQ(h.client(0).getPeerCount(), 1) << toUtf8(h.client(0).droppedPeerFault);
    EXPECT_EQ(h.client(0).quitReason, QUIT_NONE);
    EXPECT_EQ(droppedCalls(engine), (std::vector<std::string>{callName(RPC_QelBase_releaseChildren::staticClass()) +
                                                              ": the release of a crab arm's joints"}));
    auto* copy = h.onClient<CrabTentacle5Launch>(0, arm->objectUID);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getChildCount(), 3);
    EXPECT_NE(copy->getLaunchSegment(), nullptr);
  }
}

} // namespace

}  // namespace HostileServerTest
