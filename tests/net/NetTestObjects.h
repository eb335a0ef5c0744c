#pragma once
// Replicated test classes of the network tests, registered in the program's
// class registry so that payloads can name them: a session root, a spinning
// object with state of its own and calls of every kind of side, and a tally
// that counts the calls of each side set. Bodies are safe for any arguments,
// since the fuzz tests reach every registered call class.

#include <cstdint>
#include <functional>

#include "net/NetRole.h"
#include "net/NetRoleSync.h"
#include "object/QelBase.h"
#include "object/RPCCall.h"
#include "support/net/LockstepHarness.h"
#include "support/object/ObjectProbe.h"

class Spinner;

// Every registered object under the root is a Spinner; on every net tick the
// server runs a step on every side that draws from the synchronised generator
// and spawns, changes, moves or deletes spinners.
class TestRoot : public NetRoleSync {
  QEL_DECLARE_CLASS(TestRoot)

 public:
  // Children, then the role's UID counter.
  void netSerializeState(Packet& p) override;
  // The server makes the step on its net ticks, before the children tick.
  void tick(double time, double delta) override;
  // Seeds the generator on every side.
  void server_playerConnected(PeerLink* node) override;
  // The held object, with its subtree, is the root's structure: no peer may
  // delete it.
  bool allowsPeerDeletion(const QelBase& part) const override;
  void server_playerDisconnected(PeerLink* node) override;

  // The step: one draw chooses what happens.
  void local_step();
  int32_t getSpinnerCount() const;
  Spinner* getSpinner(int32_t k) const;

  bool bStepping = false;  // the server steps on its net ticks
  int32_t steps = 0;
  int32_t spawned = 0, changed = 0, moved = 0, deleted = 0;
  int32_t connected = 0;
  int32_t disconnected = 0;
  uint32_t lastSeed = 0;
  // An object that this side's root keeps a plain pointer to; none.
  const QelBase* held = nullptr;
  // Runs first when a player is announced, on the server.
  std::function<void(PeerLink* node)> onPlayerConnected;
};

class Spinner : public QelBase {
  QEL_DECLARE_CLASS(Spinner)

 public:
  // Children, speed, angle, count, owner, state, stateGoto.
  void netSerializeState(Packet& p) override;
  void addPropertiesTo(PropertyContainer& container) override;
  void tick(double time, double delta) override;
  // Clients follow the state through the state call.
  void onStateChange() override;
  void netPostReplicate() override { ++postReplicates; }
  void netPostReplicateLate() override { ++lateReplicates; }

  // Runs on the server, sent by clients: only the owner's pushes count.
  void push(int32_t amount);
  void local_push(int32_t amount);
  void local_setSpeed(float newSpeed) { speed = newSpeed; }
  void local_setOwner(uint32_t owner) { ownerUID = owner; }

  float speed = 0.0f;
  double angle = 0.0;
  int32_t count = 0;
  uint32_t ownerUID = 0;
  int32_t pushes = 0;  // on the server only
  PeerLink* lastSender = nullptr;  // of the last push, on the server
  int32_t stateChanges = 0;
  int32_t stateChangeNetTick = -1;
  int32_t postReplicates = 0;
  int32_t lateReplicates = 0;
  int32_t scratch = 0;  // local, never compared
};

QEL_RPC(RPC_TestRoot_step, TestRoot, local_step, RPC_RUNS_EVERYWHERE);
QEL_RPC(RPC_Spinner_push, Spinner, local_push, RPC_RUNS_ON_SERVER | RPC_CLIENT_MAY_SEND, Wire::VarInt);
QEL_RPC(RPC_Spinner_setSpeed, Spinner, local_setSpeed, RPC_RUNS_EVERYWHERE, Wire::Float32);
QEL_RPC(RPC_Spinner_setOwner, Spinner, local_setOwner, RPC_RUNS_EVERYWHERE, Wire::Word);

// Counts its runs; one call class per side set.
class Tally : public QelBase {
  QEL_DECLARE_CLASS(Tally)

 public:
  void local_run() { ++runs; }
  // Calls the both-sides call from inside its own body.
  void local_nest();
  int32_t runs = 0;
  int32_t nests = 0;
  bool bSawServer = false;  // the execution flags seen inside the nest body
  bool bSawClient = false;
};

QEL_RPC(RPC_Tally_everywhere, Tally, local_run, RPC_RUNS_EVERYWHERE);
QEL_RPC(RPC_Tally_fromClient, Tally, local_run, RPC_RUNS_ON_SERVER | RPC_CLIENT_MAY_SEND);
QEL_RPC(RPC_Tally_serverOnly, Tally, local_run, RPC_RUNS_ON_SERVER);
QEL_RPC(RPC_Tally_clientOnly, Tally, local_run, RPC_RUNS_ON_CLIENT);
QEL_RPC(RPC_Tally_nest, Tally, local_nest, RPC_RUNS_EVERYWHERE);

// A role on no connection, for what needs no peer.
class BareRole : public NetRole {
 public:
  explicit BareRole(bool bServer) : NetRole(2, bServer, u"ZK5", 5.0, u"Player", 0.05) {}
};

// A spinner that the server's own code makes, registers and puts under the
// root, with the speed set on every side.
Spinner* spawnSpinner(LockstepHarness& h, float speed = 0.0f);

// A live-object list of its own and clean hooks for every test (ObjectTest),
// with the class array built.
class NetTest : public ObjectTest {
 protected:
  void SetUp() override;
};
