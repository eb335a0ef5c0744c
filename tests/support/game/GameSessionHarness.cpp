/*
 * Runs a server and its clients in one process on one scripted clock, so that a whole session can
 * be stepped frame by frame and compared. start() borrows the existing engine or makes its own,
 * builds the roles and waits until the clients have joined. Each frame() then feeds the pointer
 * events, ticks the server, ticks the clients in turn with their own input, and compares the
 * worlds on the server's net ticks. The first difference is kept in firstDifference and ends
 * further running.
 */
#include "support/game/GameSessionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/LogicalScreen.h"
#include "base/NetAddress.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "enemies/Enemy.h"
#include "file/FileManager.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "object/ChildIterator.h"
#include "object/RuntimeClassManager.h"
#include "plat/App.h"
#include "session/ContextNetManager.h"
#include "session/MyGlobal.h"
#include "session/MyRootObject.h"
#include "session/SessionClient.h"
#include "session/SessionServer.h"
#include "support/EngineTestSupport.h"
#include "support/game/ShipPlaces.h"
#include "support/game/ProjectileSheets.h"
#include "support/game/ShipSheets.h"
#include "world/CurrentProfile.h"
#include "world/GameWorld.h"
#include "world/HitSphere.h"
#include "world/ProfileData.h"
#include "support/game/ServicesOverride.h"

namespace {

// The engine time of the transport while a harness runs.
double g_now = 0.0;
// Where the harness's clock starts.
constexpr double START_TIME = 1000.0;
// The clock is one variable for the whole process, so harnesses running at the same time would
// share it.
double harnessTime() { return g_now; }

// A point of the logical screen from its middle (y up) as a window point.
V3 windowPointOf(float x, float y) {
  // On a screen of 800 x 480 the point (0, 0) becomes the logical point (400, 240).
  return QelInput::logicalToWindow(
      V3(x + 0.5f * float(kLogicalScreenWidth), y + 0.5f * float(kLogicalScreenHeight), 0.0f));
}

// A window point as a touch record of the screen (hundredths of a pixel).
plat::TouchPoint touchPointOf(int id, float x, float y) {
  // Rounding comes before the scaling: a window x of 400.4 becomes 400, with a window that starts
  // at screen x 10 it is 410, and the record holds 41000.
  const V3 w = windowPointOf(x, y);
  int32_t sx = int32_t(std::lround(w.x)), sy = int32_t(std::lround(w.y));
  plat::appClientToScreen(sx, sy);
  plat::TouchPoint point;
  point.x = sx * 100;
  point.y = sy * 100;
  point.id = uint32_t(id);
  return point;
}

bool harnessCanKill(const Enemy* enemy) { return enemy && enemy->health > 0 && !enemy->bDead && !enemy->bHarmless; }

// The UIDs of the enemies under parent, at any depth, that count for the
// wave's end and are in play: alive and harmful (a generator's waiting
// members are outside the tree). A counting part with no health of its own
// (a boss's tentacle) goes only with what it belongs to: the nearest enemy
// above it that has health stands in for it, once.
void collectCountingInPlay(QelBase* parent, std::vector<int32_t>& uids) {
  if (!parent) return;
  for (ChildIterator it(parent, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step()) {
    auto* object = it.get<QelBase>();
    // Children are visited before the tests below, so a dead or harmless parent doesn't hide the
    // living enemies under it.
    collectCountingInPlay(object, uids);
    auto* enemy = dynamic_cast<Enemy*>(object);
    if (!enemy || !enemy->bCountsForWave || enemy->bDead || enemy->bHarmless) continue;
    // A tentacle with health 0 under a boss with health 500 moves the target up to the boss, where
    // the walk stops. If nobody above can be killed either, the check after the loop drops the
    // target.
    Enemy* target = enemy;
    for (QelBase* up = enemy->getParent(); up && !harnessCanKill(target); up = up->getParent())
      if (auto* owner = dynamic_cast<Enemy*>(up)) target = owner;
    // Several parts may lead to the same owner; its UID is listed once, so that it is hit once.
    if (harnessCanKill(target) && std::find(uids.begin(), uids.end(), target->objectUID) == uids.end())
      uids.push_back(target->objectUID);
  }
}

template <class Role>
void dropRole(std::unique_ptr<Role>& role) {
  // The global pointer is cleared first, or it would point at a deleted role.
  if (role && ::ReplicationRole::current == role.get()) ::ReplicationRole::current = nullptr;
  role.reset();
}

} // namespace

// Sets the frame for the events added after it: at(5).keyDown(30).at(8).keyUp(30) holds key 30 in
// the frames 5, 6 and 7. Events needn't be added in order, since the whole list is searched in
// each frame.
GameSessionHarness::Script& GameSessionHarness::Script::at(int f) {
  frame = f;
  return *this;
}

GameSessionHarness::Script& GameSessionHarness::Script::add(Event::Kind kind, int code, float x, float y) {
  events.push_back({frame, kind, code, x, y});
  return *this;
}

GameSessionHarness::Script& GameSessionHarness::Script::keyDown(int code) { return add(Event::KEY_DOWN, code); }
GameSessionHarness::Script& GameSessionHarness::Script::keyUp(int code) { return add(Event::KEY_UP, code); }
GameSessionHarness::Script& GameSessionHarness::Script::pointer(float x, float y) {
  return add(Event::POINTER, 0, x, y);
}
GameSessionHarness::Script& GameSessionHarness::Script::typeChar(char16_t c) { return add(Event::TYPE_CHAR, c); }
GameSessionHarness::Script& GameSessionHarness::Script::touchDown(int id, float x, float y) {
  return add(Event::TOUCH_DOWN, id, x, y);
}
GameSessionHarness::Script& GameSessionHarness::Script::touchMove(int id, float x, float y) {
  return add(Event::TOUCH_MOVE, id, x, y);
}
GameSessionHarness::Script& GameSessionHarness::Script::touchUp(int id, float x, float y) {
  return add(Event::TOUCH_UP, id, x, y);
}

// Swallows the call that shows an overlay stack, for sessions run without the story option.
struct GameSessionHarness::NoStoryOverlays : ServicesOverride {
  void showOverlayStack(int32_t) override {}
};

GameSessionHarness::GameSessionHarness(Options options_)
    : options(options_), startProfile(std::make_unique<ProfileData>()) {}

// The profile exists from construction on, so a test can fill it before start(), which copies it
// into the current profile. Later changes here don't reach that copy.
ProfileData& GameSessionHarness::profile() { return *startProfile; }

// The roles go before the root and the engine they run on, and the clients before the server. It
// also works for a harness that was never started.
GameSessionHarness::~GameSessionHarness() {
  for (auto& peer : peers) dropRole(peer->role);
  dropRole(sessionServer);
  peers.clear();
  // Only start() stores the earlier time source, so without it there is nothing to put back.
  if (bStarted) qel->pQelNetwork->setTimeSource(previousTimeSource);
  noStoryOverlays.reset();
  ownRoot.reset();
  // The engine's resource table keeps what was registered in it: pictures
  // registered in an engine that outlives the harness stay with it.
  static auto* const keptShips = new std::vector<std::unique_ptr<ShipSheets>>();
  // The list is made with new and not deleted, so its pictures last until the process ends,
  // whatever order static objects are destroyed in.
  static auto* const keptProjectiles = new std::vector<std::unique_ptr<ProjectileSheets>>();
  if (!ownEngine && shipSheets) keptShips->push_back(std::move(shipSheets));
  if (!ownEngine && projectileSheets) keptProjectiles->push_back(std::move(projectileSheets));
  shipSheets.reset();
  projectileSheets.reset();
  ownEngine.reset();
  ownClock.reset();
  headless.reset();
  ownDataFolder.reset();
}

// Call it once, before scripts are written or frames are run: the peers don't exist until
// makeRoles() has run. With an engine already there, its clock, data folder and viewport are left
// as they are.
void GameSessionHarness::start() {
  if (!qel) {
    ownDataFolder = std::make_unique<TestDataFolder>();
    headless = std::make_unique<ScopedEnv>("ZK5_HEADLESS", "1");
    ownClock = std::make_unique<FakeClock>();
    ownEngine = std::make_unique<Qel>();
    // The whole window shows the logical screen.
    qel->pQelGraphics->viewportRect = QelGraphics::ViewportRect{0, 0, kLogicalScreenHeight, kLogicalScreenWidth};
  }
  if (!theGlobal) ownRoot = std::make_unique<MyGlobal>();
  // The hook finds the engine and the game root ready, but no levels, pictures or roles yet.
  if (onEngineReady) onEngineReady();
  mountLevels();
  shipSheets = std::make_unique<ShipSheets>();
  if (options.bProjectileSheets) projectileSheets = std::make_unique<ProjectileSheets>();
  else projectileSheets = std::make_unique<ProjectileSheets>(ProjectileSheets::BackgroundOnly{});
  CurrentProfile::get() = *startProfile;
  // Class indices on the wire follow the class table, as in the program.
  RuntimeClassManager::getInstance()->buildAndCheckClassArray();

  QelNetwork& network = *qel->pQelNetwork;
  previousTimeSource = network.timeSource;
  if (!options.bStoryOverlays) noStoryOverlays = std::make_unique<NoStoryOverlays>();
  g_now = START_TIME;
  network.setTimeSource(&harnessTime);
  bStarted = true;
  const bool bEmulate = network.bEmulateLocalhost;
  network.bEmulateLocalhost = true;
  // Building the roles may leave another role current, so the caller's role is remembered and put
  // back.
  NetRole* const previous = THEROLE;
  makeRoles();
  ::ReplicationRole::current = previous;
  network.bEmulateLocalhost = bEmulate;

  waitForJoins();
  // Scripts count from here: frame 0 is the first one run after start(), however many frames the
  // joining took.
  frames = 0;
}

void GameSessionHarness::mountLevels() {
  // The program's loader mounts the level archive beside the main one; the
  // scenery planets read their level files from it.
  FileManager* files = FileManager::current();
  if (!files || !theGlobal) return;
  const UString levels = theGlobal->dataFilePath + (options.bQuickLevels ? u".levels.o1" : u".levels");
  // A missing level archive is no failure here; the mounted files just stay as they were.
  if (!std::filesystem::exists(toUtf8(levels))) return;
  files->useWad(levels);
  files->useWad(theGlobal->dataFilePath);
}

// Checks before each frame, so with joinFrames at 100 it runs at most 100 frames and stops as soon
// as everyone is in. Once set, bJoined stays set.
void GameSessionHarness::waitForJoins() {
  for (int f = 0; f < options.joinFrames; ++f) {
    bool bAll = true;
    for (auto& peer : peers) {
      peer->bJoined = peer->bJoined || hasJoined(*peer);
      bAll = bAll && peer->bJoined;
    }
    if (bAll) break;
    frame();
  }
  // The last frame of the loop has had no check yet, hence this second one. A client still outside
  // is recorded as a difference, so runFrames() and runUntil() then run no frames.
  for (size_t i = 0; i < peers.size(); ++i) {
    peers[i]->bJoined = peers[i]->bJoined || hasJoined(*peers[i]);
    if (!peers[i]->bJoined && !firstDifference) firstDifference = {int(i), "role", "(join)", "joined", "not joined"};
  }
}

// The frame count goes on while the new client joins, so events that the other clients have
// scripted for those frames are played meanwhile.
void GameSessionHarness::joinClient() {
  if (!bStarted || options.gameType < ContextNetManager::GAME_LAN) {
    ADD_FAILURE() << "a late client joins a started game of type 2 or up";
    return;
  }
  QelNetwork& network = *qel->pQelNetwork;
  const bool bEmulate = network.bEmulateLocalhost;
  network.bEmulateLocalhost = true;
  NetRole* const previous = THEROLE;
  addRemoteClient();
  ::ReplicationRole::current = previous;
  network.bEmulateLocalhost = bEmulate;
  waitForJoins();
}

// The two local game types get their server and clients from one call. The others get a server and
// then clients with connections of their own.
void GameSessionHarness::makeRoles() {
  const int32_t type = options.gameType;
  if (type == ContextNetManager::GAME_SOLO || type == ContextNetManager::GAME_TWO_PLAYERS) {
    std::unique_ptr<SessionClient> first, second;
    ContextNetManager::createLocalRoles(type, type == ContextNetManager::GAME_SOLO ? 1 : 2, nullptr, sessionServer,
                                        first, second);
    addPeer(std::move(first));
    if (second) addPeer(std::move(second));
    return;
  }
  // The larger number wins, so that every requested client has a place: 6 clients with a
  // configured maximum of 4 give 6.
  const int32_t maxPlayers = std::max<int32_t>(options.clients, theGlobal->gameConfiguration.maxPlayers);
  sessionServer.reset(ContextNetManager::newServer(type, maxPlayers, nullptr));
  sessionServer->adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0)));
  // The server starts before any client is made, because addRemoteClient() reads its address, time
  // and tick schedule.
  sessionServer->start();
  for (int i = 0; i < options.clients; ++i) addRemoteClient();
}

void GameSessionHarness::addRemoteClient() {
  std::unique_ptr<SessionClient> role(ContextNetManager::newClient(options.gameType, nullptr));
  role->adoptConnection(std::make_unique<NetConnection>(NetAddress(NetAddress::LOOPBACK_ADDRESS, 0)));
  // The role's clock and net tick schedule run in step with the server's.
  role->time = sessionServer->time;
  // A late client would otherwise count its net ticks from its own start, and its ticks would fall
  // on other frames than the server's.
  role->nextNetTick = sessionServer->nextNetTick;
  role->netTickCount = sessionServer->netTickCount;
  role->start(sessionServer->connection->address);
  addPeer(std::move(role));
}

void GameSessionHarness::addPeer(std::unique_ptr<SessionClient> role) {
  auto peer = std::make_unique<Peer>();
  peer->role = std::move(role);
  // The hook runs before the peer is in the list, so clientRole() can't find this client yet.
  if (onClientMade) onClientMade(*peer->role);
  peer->input = new QelInput();
  QelInput& input = *peer->input;
  // The devices aren't tracked; tickClient() writes the key states from the script.
  input.bTrackKeyboard = false;
  input.bTrackJoystick = false;
  // This input takes the engine's place during the client's tick, so it needs the engine's key
  // names too.
  std::copy(std::begin(qel->pQelInput->keyNames), std::end(qel->pQelInput->keyNames), std::begin(input.keyNames));
  input.resetCursor();
  peers.push_back(std::move(peer));
}

bool GameSessionHarness::hasJoined(const Peer& peer) const {
  return peer.role->getPeerCount() > 0 && !peer.role->bFirstPacket && peer.role->root;
}

// An index without a client throws std::out_of_range, here and in the other accessors that use
// at().
GameSessionHarness::Script& GameSessionHarness::script(int i) { return peers.at(size_t(i))->script; }

QelInput& GameSessionHarness::clientInput(int i) { return *peers.at(size_t(i))->input; }

// Plays only the events of exactly the current frame; one added for a frame already past is never
// played. Keys and typed characters are left to tickClient().
void GameSessionHarness::feedPointer(Peer& peer) {
  QelInput& input = *peer.input;
  for (const Script::Event& e : peer.script.events) {
    if (e.frame != frames) continue;
    switch (e.kind) {
      case Script::Event::POINTER: {
        const V3 w = windowPointOf(e.x, e.y);
        input.onWindowMouseMove(int32_t(std::lround(w.x)), int32_t(std::lround(w.y)));
        break;
      }
      case Script::Event::TOUCH_DOWN: input.onTouchDown(touchPointOf(e.code, e.x, e.y)); break;
      case Script::Event::TOUCH_MOVE: input.onTouchMove(touchPointOf(e.code, e.x, e.y)); break;
      case Script::Event::TOUCH_UP: input.onTouchUp(touchPointOf(e.code, e.x, e.y)); break;
      default: break;
    }
  }
}

void GameSessionHarness::tickClient(Peer& peer) {
  // Code that reads the engine's input now sees this client's devices. The swap at the end gives
  // the engine its own back, before the next client's turn.
  qel->pQelInput.swap(peer.input);
  QelInput& input = *qel->pQelInput;
  input.poll();
  for (const Script::Event& e : peer.script.events) {
    if (e.frame != frames) continue;
    // held outlives the frame, so a key stays down from its down event until its up event without
    // further events.
    if (e.kind == Script::Event::KEY_DOWN) peer.held.insert(e.code);
    if (e.kind == Script::Event::KEY_UP) peer.held.erase(e.code);
    if (e.kind == Script::Event::TYPE_CHAR) input.typedChar = char16_t(e.code);
  }
  // The whole table is rewritten after the poll, so what the poll left in it doesn't count.
  for (int k = 0; k < QelInput::KEY_CODES; ++k) input.keyState[k] = peer.held.count(k) ? 0x80 : 0;
  peer.role->tick(peer.role->time, options.timeStep);
  // A typed character lasts for one tick. Of two typed in the same frame, only the later one is
  // seen.
  input.typedChar = 0;
  qel->pQelInput.swap(peer.input);
}

// The server ticks before the clients, so within a frame the clients can take in what it has just
// sent.
void GameSessionHarness::frame() {
  // Pointer messages arrive between frames, for the frame that comes.
  for (auto& peer : peers) feedPointer(*peer);
  g_now += options.timeStep;
  // The engine clock keeps pace with the frames, whether the harness or the
  // test installed the fake clock.
  if (FakeClock::installed > 0) FakeClock::advance(options.timeStep);
  ++qel->frameNumber;
  // With the earlier time at zero, the difference of the two is exactly one time step.
  qel->frameTimer.previousTime = 0.0;
  qel->frameTimer.currentTime = options.timeStep;
  // Before the server's tick, so that the hits go out with what the tick
  // sends.
  if (options.killOnSpawn) killEnemiesInPlay();
  sessionServer->tick(sessionServer->time, options.timeStep);
  for (auto& peer : peers) tickClient(*peer);
  ++frames;
  // Worlds are compared only in frames where the server had a net tick. After the first difference
  // nothing more is compared, so the earliest one is kept.
  if (options.bCompare && sessionServer->bNetTick && !firstDifference) firstDifference = compare();
}

void GameSessionHarness::killEnemiesInPlay() {
  MyRootObject* root = serverRoot();
  GameWorld* gc = root ? root->getGameWorld() : nullptr;
  if (!gc) return;
  // The UIDs are collected before any hit, because a kill can change the tree being walked.
  std::vector<int32_t> uids;
  collectCountingInPlay(gc->enemyLayer, uids);
  collectCountingInPlay(gc->enemyLayerBack, uids);
  if (uids.empty()) return;
  // A hit is divided by the difficulty and the number of players, and
  // multiplied by its sphere's factor: the amount leaves at least the whole
  // health after them.
  const double divisor = double(std::clamp(gc->difficulty, 0, GameWorld::MAX_DIFFICULTY) + 1) *
                         double(std::max(gc->countPlayers(), 1));
  asServer([&] {
    // Each kill may take others with it: every enemy is found again by UID.
    for (int32_t uid : uids) {
      auto* enemy = dynamic_cast<Enemy*>(serverRole().lookupObject(uid));
      if (!enemy || enemy->health <= 0 || enemy->bDead) continue;
      // The hit runs on every side, as a shot's does, on the sphere that
      // takes the most of it.
      HitSphere* best = nullptr;
      for (ChildIterator it(&enemy->hitSpheres, CHILD_INCLUDE_HIDDEN); !it.bAtEnd; it.step())
        if (auto* sphere = dynamic_cast<HitSphere*>(it.get<QelBase>()))
          if (sphere->damageFactor > 0.0f && (!best || sphere->damageFactor > best->damageFactor)) best = sphere;
      // An enemy without a sphere that takes damage can't be hit and is left alone.
      if (!best) continue;
      // With health 100, divisor 6 and factor 0.5 the amount is 1200 + 1 = 1201, and 1201 * 0.5 /
      // 6 is just over 100. The limit below keeps the conversion to int32_t in range.
      const double amount = std::ceil(double(enemy->health) * divisor / double(best->damageFactor)) + 1.0;
      const V3 at = enemy->position;
      best->damageOwner(nullptr, int32_t(std::min(amount, double(INT32_MAX))), 0, false, at.x, at.y, at.z);
    }
  });
}

// Stops early at a difference and returns it; an empty result means that all n frames ran without
// one. A difference from before the call comes back at once.
LockstepDifference GameSessionHarness::runFrames(int n) {
  for (int k = 0; k < n && !firstDifference; ++k) frame();
  return firstDifference;
}

// The predicate is tested before each frame and once more at the end, so maxFrames 0 still tests
// it once. A difference ends the loop but isn't reported by the result: false can mean either that
// or too few frames.
bool GameSessionHarness::runUntil(const std::function<bool()>& predicate, int maxFrames) {
  for (int k = 0; k < maxFrames && !firstDifference; ++k) {
    if (predicate()) return true;
    frame();
  }
  return predicate();
}

LockstepDifference GameSessionHarness::compare() {
  std::optional<WorldComparer::Round> round;
  // The round spans the whole loop and is opened only when the server is compared with more than
  // one client.
  if (peers.size() > 1) round.emplace(comparer);
  for (size_t i = 0; i < peers.size(); ++i) {
    const Peer& peer = *peers[i];
    // A client that hasn't joined, or has lost its connection, has no world to hold against the
    // server's.
    if (!peer.bJoined || peer.role->getPeerCount() == 0) continue;
    // Lives for one client's comparison and is destroyed before the next one begins, also when a
    // difference returns early.
    std::optional<ShipPlaces> aside;
    if (!options.bCompareShipPlaces) aside.emplace(*sessionServer, *peer.role);
    LockstepDifference d = comparer.compare(*sessionServer, *peer.role, int(i));
    if (d) return d;
  }
  return {};
}

NetRole& GameSessionHarness::serverRole() { return *sessionServer; }
NetRole& GameSessionHarness::clientRole(int i) { return *peers.at(size_t(i))->role; }
SessionServer& GameSessionHarness::server() { return *sessionServer; }
SessionClient& GameSessionHarness::client(int i) { return *peers.at(size_t(i))->role; }

NetRole& GameSessionHarness::side(int i) { return i == SERVER ? serverRole() : clientRole(i); }

// Null while the server has no root, or when its root is of another class.
MyRootObject* GameSessionHarness::serverRoot() { return dynamic_cast<MyRootObject*>(sessionServer->root); }
MyRootObject* GameSessionHarness::clientRoot(int i) { return dynamic_cast<MyRootObject*>(clientRole(i).root); }

// Maps the UID of each object registered on that side to its class name, in rising order of UID,
// so the maps of two sides can be compared directly.
std::map<int32_t, std::string> GameSessionHarness::uidClasses(int i) {
  std::map<int32_t, std::string> classes;
  for (const auto& [uid, object] : side(i).objectMap) classes[uid] = toUtf8(object->getClass()->name);
  return classes;
}

// Returned by value, so drawing numbers from the result doesn't advance the session's generator.
NetRandom GameSessionHarness::netRandomState(int i) { return side(i).netRandom; }
