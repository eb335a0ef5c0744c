#pragma once
// A whole game session in one process, frame by frame at a fixed time step:
// the game's own server and client roles with the game's session root, the
// players joined, scripted input per client, and after every net tick of the
// server each client's replicated world compared with the server's
// (WorldComparer); the first difference is kept.
//
//   GameSessionHarness h({.gameType = 0, .clients = 1, .timeStep = 1.0 / 60});
//   h.profile().startChapter = 1;   // before start
//   h.start();                      // the roles made, the players joined
//   h.script(0).at(30).keyDown(0x39).at(40).keyUp(0x39).at(50).pointer(120, -40);
//   EXPECT_FALSE(h.runFrames(600)) << h.firstDifference.describe();
//
// Game types 0 (solo) and 1 (two players on one machine) get the roles that
// the session manager makes for them, one and two clients; type 2 and above
// a server and options.clients clients on emulated connections of the local
// host, each client's clock and net tick schedule in step with the server's.
// Connections of the local host are the network subsystem's emulated ones
// while the harness makes them.
//
// A frame: the engine clock and frame number move on, the server ticks, then
// each client in turn with its own input service put in the engine's place:
// its scripted keys (DirectInput codes), pointer, typed character and touches
// of that frame are what the client's tick reads; afterwards the engine's own
// input service is back. Without an engine the harness makes one (headless,
// its own data folder), and a game root when there is none; the ships', shots'
// and enemies' pictures that the engine lacks are registered at start
// (ShipSheets, ProjectileSheets).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Owned.h"
#include "net/NetRandom.h"
#include "net/NetRole.h"
#include "support/net/RunAsRole.h"
#include "support/net/WorldComparer.h"

class MyGlobal;
class MyRootObject;
class Qel;
class QelBase;
class QelInput;
class SessionClient;
class SessionServer;
class ScopedEnv;
class ProjectileSheets;
class ShipSheets;
class TestDataFolder;
struct FakeClock;

class ProfileData;

class GameSessionHarness {
 public:
  struct Options {
    int32_t gameType = 0;
    // Clients of types 2 and above; types 0 and 1 have the manager's one and two.
    int clients = 1;
    double timeStep = 1.0 / 60;
    // False: no comparison (a run that measures the game alone).
    bool bCompare = true;
    // The frames the players may take to join at start.
    int joinFrames = 200;
    // The chapters' story stacks, which hold the game still while they are
    // shown; off, the game goes on by the state machine's own delays.
    bool bStoryOverlays = false;
    // Where a ship is shown is each machine's own (the owner's replay of its
    // input, the others' glide between the server's syncs): unless set, the
    // comparison takes the server's place of every ship.
    bool bCompareShipPlaces = false;
    // False: the shots', enemies' and effects' sheets are left to the test
    // (one that makes them too short); the in-game background's are made.
    bool bProjectileSheets = true;
    // Test only: on the server, each enemy that counts for the wave's end
    // takes its whole health through the enemy's damage path, with no
    // killer, before the server's tick that follows the one in which it came
    // into play (in an enemy layer, alive and harmful): its hit sphere's
    // damage call, which runs on every side as a shot's hit does, so that a
    // run passes the waves without shooting. A counting part with no health
    // of its own is passed over for the nearest enemy above it that has
    // health (a boss whose tentacles go with it). An enemy with no sphere
    // that takes damage is left alone.
    bool killOnSpawn = false;
    // The level archive mounted beside the main one: the played levels'
    // ".levels" or the quick ones, ".levels.o1", whose navigation lists only
    // wait and go.
    bool bQuickLevels = false;
  };

  // The profile that start makes current (over the profile store's current
  // one when the game root has a store): defaults until set before start.
  ProfileData& profile();

  // One client's input, by frame (counted from 0 after start): each entry
  // takes effect in the frame it names and holds until changed; a typed
  // character lasts that one frame. Positions are points of the logical
  // screen from its middle, y up, as game objects place things.
  class Script {
   public:
    Script& at(int frame);
    Script& keyDown(int code);
    Script& keyUp(int code);
    Script& pointer(float x, float y);
    Script& typeChar(char16_t c);
    Script& touchDown(int id, float x, float y);
    Script& touchMove(int id, float x, float y);
    Script& touchUp(int id, float x, float y);

    struct Event {
      enum Kind { KEY_DOWN, KEY_UP, POINTER, TYPE_CHAR, TOUCH_DOWN, TOUCH_MOVE, TOUCH_UP };
      int frame;
      Kind kind;
      int code;  // key code, character or touch id
      float x, y;
    };
    // In the order given; at() only moves the frame of those that follow.
    std::vector<Event> events;

   private:
    Script& add(Event::Kind kind, int code, float x = 0.0f, float y = 0.0f);
    int frame = 0;
  };

  // Names the server in uidClasses and netRandomState.
  static constexpr int SERVER = -1;

  explicit GameSessionHarness(Options options);
  // The roles go, clients first, then what the harness made.
  ~GameSessionHarness();
  GameSessionHarness(const GameSessionHarness&) = delete;
  GameSessionHarness& operator=(const GameSessionHarness&) = delete;
  // The game time of one frame.
  double timeStep() const { return options.timeStep; }

  // Makes the roles and runs frames until every client has joined (it has its
  // server and the session root); one that does not within joinFrames becomes
  // the first difference with the property "(join)". Script frames count from
  // here.
  void start();

  // A further remote client (game types 2 and up) joins the started game:
  // frames run until it has joined, as in start. It takes the next index.
  void joinClient();

  // The script of client i (its client exists from start on).
  Script& script(int i);
  // One frame (see above); after a net tick of the server the worlds are
  // compared until the first difference.
  void frame();
  // n frames, fewer once a difference is found; the first difference.
  LockstepDifference runFrames(int n);
  // Frames until the predicate holds (checked before each frame), at most
  // maxFrames or until a difference; whether it held.
  bool runUntil(const std::function<bool()>& predicate, int maxFrames);
  // Every client against the server, now.
  LockstepDifference compare();

  // Runs code as the role's own (the current role set, outside any remote call).
  template <class F>
  void as(NetRole& role, F&& code) {
    runAsRole(role, code);
  }
  template <class F>
  void asServer(F&& code) {
    as(serverRole(), code);
  }
  template <class F>
  void asClient(int i, F&& code) {
    as(clientRole(i), code);
  }
  // The creator's steps on the server: a T made and registered, constructed
  // by construct, its post-replication calls made, then handed on by add
  // (into a layer, a group or a container).
  template <class T, class Construct, class Add>
  T* createOnServer(Construct&& construct, Add&& add) {
    T* o = nullptr;
    asServer([&] {
      o = new T();
      serverRole().registerObject(o);
      construct(*o);
      o->sendNetPostReplicate();
      o->sendNetPostReplicateLate();
      add(o);
    });
    return o;
  }

  NetRole& serverRole();
  NetRole& clientRole(int i);
  SessionServer& server();
  SessionClient& client(int i);
  int clientCount() const { return int(peers.size()); }
  // The session roots, or none before they exist.
  MyRootObject* serverRoot();
  MyRootObject* clientRoot(int i);
  // The object of a UID on a side as T, or none.
  template <class T>
  T* onServer(int32_t uid) {
    return dynamic_cast<T*>(serverRole().lookupObject(uid));
  }
  template <class T>
  T* onClient(int i, int32_t uid) {
    return dynamic_cast<T*>(clientRole(i).lookupObject(uid));
  }
  // Every registered UID of a side (SERVER or a client) with its class name.
  std::map<int32_t, std::string> uidClasses(int side);
  // The synchronised generator of a side.
  NetRandom netRandomState(int side);
  // The input service that client i's ticks read.
  QelInput& clientInput(int i);

  // Called with each client as it is made, before it connects (a test may
  // attach a recorder).
  std::function<void(SessionClient&)> onClientMade;
  // Called in start once the engine and the game root exist, before the
  // profile is made current (a test may put files into the data folder).
  std::function<void()> onEngineReady;

  // What the comparison leaves out (see WorldComparer).
  WorldComparer comparer;
  std::set<std::string>& ignoredProperties = comparer.ignoredProperties;
  LockstepDifference firstDifference;
  // Frames run since start.
  int32_t frames = 0;

 private:
  struct Peer {
    std::unique_ptr<SessionClient> role;
    // The client's own input service; the engine's while the client ticks.
    Owned<QelInput> input;
    Script script;
    // The keys the script holds down.
    std::set<int> held;
    bool bJoined = false;
  };

  NetRole& side(int i);
  void makeRoles();
  void addPeer(std::unique_ptr<SessionClient> role);
  // A remote client on an emulated connection that starts joining.
  void addRemoteClient();
  // Frames until every client has joined (at most joinFrames); one that has
  // not becomes the first difference.
  void waitForJoins();
  // The level archive mounted, as the program's loader mounts it.
  void mountLevels();
  // With killOnSpawn, before the server's tick: the counting enemies that
  // are in play and alive take their whole health.
  void killEnemiesInPlay();
  bool hasJoined(const Peer& peer) const;
  // The script's pointer and touch events of this frame, through the
  // window's hooks of the client's input service (before its poll).
  void feedPointer(Peer& peer);
  // The client's tick with its input service in the engine's place.
  void tickClient(Peer& peer);

  Options options;
  std::unique_ptr<TestDataFolder> ownDataFolder;
  std::unique_ptr<ScopedEnv> headless;
  std::unique_ptr<FakeClock> ownClock;
  std::unique_ptr<Qel> ownEngine;
  std::unique_ptr<MyGlobal> ownRoot;
  std::unique_ptr<ProfileData> startProfile;
  // The ships' pictures where the engine lacks them.
  std::unique_ptr<ShipSheets> shipSheets;
  // The shots', enemies' and effects' pictures likewise.
  std::unique_ptr<ProjectileSheets> projectileSheets;
  double (*previousTimeSource)() = nullptr;
  // Without the story overlays the stacks are not shown.
  struct NoStoryOverlays;
  std::unique_ptr<NoStoryOverlays> noStoryOverlays;
  std::unique_ptr<SessionServer> sessionServer;
  std::vector<std::unique_ptr<Peer>> peers;
  bool bStarted = false;
};
