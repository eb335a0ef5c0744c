/*
 * Gives the network tests a small scene whose sides must stay equal. The server's root issues a
 * step call on net ticks, and local_step then creates, changes, moves or releases spinners by
 * numbers from the role's random stream. This holds only while the sides draw the same numbers in
 * the same order and register objects alike. Spinner and Tally also record who called them and
 * where, so that tests can check the routing of calls.
 */
#include "net/NetTestObjects.h"

#include <bit>

#include "base/GameRandom.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/PropertyDouble.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/QelBaseRPC.h"
#include "object/RuntimeClassManager.h"

// Registered under their own names, apart from the class table.
#define NET_TEST_CLASS(Cls, Parent) \
  ClassInfo Cls::classInfo_(ClassInfo::hashName(u"" #Cls), u"" #Cls, &Parent::classInfo_, QEL_FACTORY(Cls))

// The class name is turned into a string for both the hash and the registered name, so renaming a
// class changes its hash too. Only the address of the parent's info is taken, so the order of
// these lines does not matter.
NET_TEST_CLASS(TestRoot, NetRoleSync);
NET_TEST_CLASS(Spinner, QelBase);
NET_TEST_CLASS(Tally, QelBase);
NET_TEST_CLASS(RPC_TestRoot_step, RPC);
NET_TEST_CLASS(RPC_Spinner_push, RPC);
NET_TEST_CLASS(RPC_Spinner_setSpeed, RPC);
NET_TEST_CLASS(RPC_Spinner_setOwner, RPC);
NET_TEST_CLASS(RPC_Tally_everywhere, RPC);
NET_TEST_CLASS(RPC_Tally_fromClient, RPC);
NET_TEST_CLASS(RPC_Tally_serverOnly, RPC);
NET_TEST_CLASS(RPC_Tally_clientOnly, RPC);
NET_TEST_CLASS(RPC_Tally_nest, RPC);

// Sends the UID counter along with the root's state, so that a client that joins numbers the
// objects of later steps like the others.
void TestRoot::netSerializeState(Packet& p) {
  NetRoleSync::netSerializeState(p);
  if (THEROLE) THEROLE->doNextObjectUID(p);
}

void TestRoot::tick(double time, double delta) {
  if (bStepping && THEROLE && THEROLE->isServer() && THEROLE->bNetTick) RPC_TestRoot_step::call(this);
  NetRoleSync::tick(time, delta);
}

void TestRoot::server_playerConnected(PeerLink* node) {
  // The hook runs before the count goes up, so it still sees the number of earlier connections.
  if (onPlayerConnected) onPlayerConnected(node);
  ++connected;
  sendNetRandomSeed(gameRandomNext() | (gameRandomNext() << 16));
}

void TestRoot::server_playerDisconnected(PeerLink*) { ++disconnected; }

// Refuses deletion of the held object and leaves the others to the base class. With held null the
// first test passes for any part.
bool TestRoot::allowsPeerDeletion(const QelBase& part) const {
  return &part != held && NetRoleSync::allowsPeerDeletion(part);
}

// Counts direct children only: a spinner moved under another one no longer counts and cannot be
// picked by getSpinner().
int32_t TestRoot::getSpinnerCount() const {
  int32_t n = 0;
  for (BasicLink* c = pFirstChild; c; c = c->pNext)
    if (dynamic_cast<Spinner*>(c)) ++n;
  return n;
}

// k goes down only at a spinner, because && stops at other children. With three spinners, 1 gives
// the second and 3 gives null.
Spinner* TestRoot::getSpinner(int32_t k) const {
  for (BasicLink* c = pFirstChild; c; c = c->pNext)
    if (auto* s = dynamic_cast<Spinner*>(c); s && k-- == 0) return s;
  return nullptr;
}

// Each side makes the same choices from the same numbers; objects registered
// here get the same UIDs on every side because the counters run in step.
void TestRoot::local_step() {
  ++steps;
  NetRandom& random = THEROLE->netRandom;
  const int32_t n = getSpinnerCount();
  // An empty scene spawns without drawing a number. From 1 to 12 spinners the bound is 4; above 12
  // it is 5, which opens the default case that releases one.
  const uint32_t what = n == 0 ? 0 : random.getI(n > 12 ? 5 : 4);
  if (what == 0) {
    auto* s = new Spinner();
    THEROLE->registerObject(s, 0);
    s->speed = random.getF(2.0f) - 1.0f;
    addChild(s);
    ++spawned;
    return;
  }
  Spinner* s = getSpinner(int32_t(random.getI(uint32_t(n))));
  if (!s) return;
  switch (what) {
    case 1:
      s->gotoState(int32_t(random.getI(4)), 0.0);
      ++changed;
      break;
    case 2:
      s->speed = random.getF(4.0f) - 2.0f;
      ++changed;
      break;
    case 3:
      // Moves the spinner under another one (or back under the root).
      if (Spinner* other = getSpinner(int32_t(random.getI(uint32_t(n)))); other && other != s && !s->pFirstChild) {
        // Only a spinner without children moves, and its new parent is a direct child of the root,
        // so these moves nest spinners no deeper than two levels.
        s->getParent()->sendRemoveChild(s);
        other->sendAddChild(s);
        ++moved;
      }
      break;
    default:
      s->release();
      ++deleted;
      break;
  }
}

void Spinner::netSerializeState(Packet& p) {
  QelBase::netSerializeState(p);
  // One routine both writes and reads: the value goes through a local and back, so writing leaves
  // it unchanged and reading replaces it. Copying the bits avoids any rounding between the sides.
  uint32_t bits = std::bit_cast<uint32_t>(speed);
  p.doU32(&bits);
  speed = std::bit_cast<float>(bits);
  uint64_t a = std::bit_cast<uint64_t>(angle);
  // The low half goes first: 1.0 has the bits 0x3FF0000000000000 and travels as 0, then
  // 0x3FF00000.
  uint32_t lo = uint32_t(a), hi = uint32_t(a >> 32);
  p.doU32(&lo);
  p.doU32(&hi);
  angle = std::bit_cast<double>(uint64_t(lo) | (uint64_t(hi) << 32));
  p.doVarInt(&count);
  p.doU32(&ownerUID);
  p.doVarInt(&state);
  // The last requested state too: gotoState ignores a request for it, so a
  // client that joins must know it.
  p.doVarInt(&stateGoto);
}

void Spinner::addPropertiesTo(PropertyContainer& c) {
  QelBase::addPropertiesTo(c);
  c.add(new PropertyFloat(u"speed", 0, &speed));
  c.add(new PropertyDouble(u"angle", 0, &angle));
  c.add(new PropertyInt(u"count", 0, &count));
  c.add(new PropertyDWORD(u"ownerUID", 0, &ownerUID));
  c.add(new PropertyInt(u"pushes", PROPERTY_NONETWORK, &pushes));  // counted where it runs
  c.add(new PropertyInt(u"scratch", PROPERTY_NONETWORK, &scratch));
}

void Spinner::tick(double time, double delta) {
  angle += double(speed) * delta;
  ++count;
  QelBase::tick(time, delta);
}

void Spinner::onStateChange() {
  ++stateChanges;
  if (THEROLE) stateChangeNetTick = THEROLE->netTickCount;
  RPC_QelBase_setState::call(this, state);
}

void Spinner::push(int32_t amount) { RPC_Spinner_push::call(this, amount); }

// Without a role, or if the caller may not act for the owner, nothing changes. Otherwise the new
// speed is sent as an absolute value: speed 1.5 pushed by 2 sends 3.5.
void Spinner::local_push(int32_t amount) {
  if (!THEROLE || !THEROLE->isCallAllowedFor(ownerUID)) return;
  ++pushes;
  lastSender = THEROLE->getCallSender();
  RPC_Spinner_setSpeed::call(this, speed + float(amount));
}

// Notes where it runs, then issues a second call from inside the first. Without a role both flags
// are false.
void Tally::local_nest() {
  ++nests;
  bSawServer = THEROLE && THEROLE->bExecutesOnServer;
  bSawClient = THEROLE && THEROLE->bExecutesOnClient;
  RPC_Tally_everywhere::call(this);
}

// Returns the server's own object, not a client's copy. It is registered before the calls that
// refer to it are sent.
Spinner* spawnSpinner(LockstepHarness& h, float speed) {
  Spinner* s = nullptr;
  h.asServer([&] {
    s = new Spinner();
    h.server().registerObject(s, 0);
    h.server().root->sendAddChild(s);
    RPC_Spinner_setSpeed::call(s, speed);
  });
  return s;
}

void NetTest::SetUp() {
  ObjectTest::SetUp();
  RuntimeClassManager::getInstance()->buildClassArray();
}
