/*
 * Keeps one side's copy of the session's objects in step with its peers. Registrations, state
 * copies and remote calls are appended to outPacket as commands, which a net tick sends off.
 * Incoming payloads, from the network or a recording, run command by command through
 * processCommand. The first problem is kept in payloadFault, which stops the payload and costs a
 * network peer its connection. Unnamed objects get their UIDs from a counter that must advance
 * alike on both sides, so the order of registrations is part of the protocol.
 */
#include "net/NetRole.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "base/ClassInfo.h"
#include "base/ErrorManager.h"
#include "base/Format.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "file/MD5.h"
#include "net/NetConnection.h"
#include "net/NetDebugPainter.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/NetRecordingHeader.h"
#include "net/NetRoleSync.h"
#include "net/NetStatsBucket.h"
#include "net/Node.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "object/QelCore.h"
#include "object/RPC.h"
#include "object/RoleRecorder.h"
#include "object/RuntimeClassManager.h"
#include "object/TargetLink.h"

namespace {
// The code in front of each command takes 2 bits and all four values are in use; a fifth command
// needs a wider field wherever codes are written and read.
constexpr uint8_t CMD_SPAWN = 0;
constexpr uint8_t CMD_SPAWN_NAMED = 1;
constexpr uint8_t CMD_COPY = 2;
constexpr uint8_t CMD_RPC = 3;

// The engine's frame counters that a role keeps, in the order it keeps them:
// renderables drawn, renderables visited, vertices, vertex-buffer writes,
// transform updates, matrix inversions, collision tests.
constexpr int kCounterOfStatistic[NetRole::STATISTICS] = {1, 0, 2, 6, 7, 8, 5};

QelBase* objectOfUID(int32_t uid) { return THEROLE ? THEROLE->lookupObject(uid) : nullptr; }

// Roles alive now: the hooks that the object model and the packets use stay
// installed while there is one.
int g_liveRoles = 0;


// The map's own order is unspecified, so work that must come out alike everywhere goes by sorted
// UID. The result is a copy, which stays valid while objects come and go.
std::vector<int32_t> sortedUIDs(const std::unordered_map<int32_t, QelBase*>& map) {
  std::vector<int32_t> uids;
  uids.reserve(map.size());
  for (const auto& entry : map) uids.push_back(entry.first);
  std::sort(uids.begin(), uids.end());
  return uids;
}
} // namespace

NetRole::NetRole(int32_t gameType_, bool bServer, const UString& gameName_, double version_,
                 const UString& playerName_, double netTickInterval_)
    : NetHost(gameType_, bServer, gameName_, version_, playerName_), outPacket(PACKET_NETWORK),
      netTickInterval(netTickInterval_) {
  // sendRPC counts calls by class index, so the indices have to stay below RPCCOUNT.
  QEL_ASSERT(RuntimeClassManager::getInstance()->classArray.size()<RPCCOUNT);
  QEL_ASSERT(netTickInterval>0.0);
  // UID 1 belongs to the root, so the counter starts at 2 plus a random step. Another side has to
  // take the counter over (doNextObjectUID) before its unnamed spawns can match.
  nextObjectUID = 2 + int32_t(gameRandomNext() % 256);
  Packet::findObjectByUID = &objectOfUID;
  ++g_liveRoles;
  ::ReplicationRole::current = this;
}

NetRole::~NetRole() {
  NetRole* previous = THEROLE;
  ::ReplicationRole::current = this;
  // Links to the objects that hang in no tree: deleting one may delete
  // another of them (a command that a navigator keeps), whose link then
  // clears instead of leaving a pointer to delete twice.
  std::vector<std::unique_ptr<TargetLink>> detached;
  // Clears the UIDs first, so no object counts as registered while the deletions below run.
  // Objects with a parent are left to that parent.
  for (const auto& entry : objectMap) {
    entry.second->objectUID = -1;
    if (!entry.second->pParent) detached.push_back(std::make_unique<TargetLink>(nullptr, entry.second));
  }
  objectMap.clear();
  root = nullptr;
  for (const auto& link : detached)
    if (QelBase* o = link->get()) delete o;
  releaseChildren();
  ::ReplicationRole::current = previous == this ? nullptr : previous;
  // Only the last role alive takes the hook out, and only if it is still this one; a hook
  // installed by other code stays.
  if (--g_liveRoles == 0) {
    if (Packet::findObjectByUID == &objectOfUID) Packet::findObjectByUID = nullptr;
  }
}

// A NetRoleSync root carries out the deletion itself. Otherwise the object must leave the map
// before it is deleted, because unregisterObject reads its UID.
void NetRole::deleteObject(QelBase* object) {
  if (auto* sync = dynamic_cast<NetRoleSync*>(root)) {
    sync->deleteObject(object);
    return;
  }
  // Before the session has a root there is nobody to tell.
  unregisterObject(object);
  delete object;
}

// A positive uid is taken as given, as for the root or a named spawn; 0 draws the next one from
// the counter. The object must not be registered yet.
void NetRole::registerObject(QelBase* o, int32_t uid) {
  QEL_ASSERT(!o->isValidUID());
  if (uid > 0) {
    o->objectUID = uid;
  } else {
    // While a payload runs, a taken UID is put down to the payload instead of tripping the
    // assertion on duplicates below.
    if (bProcessingPayload && !isNextObjectUIDFree()) takeFreeUIDForCall();
    QEL_ASSERT(nextObjectUID<INT32_MAX);
    o->objectUID = nextObjectUID++;
  }
  QEL_ASSERT(objectMap.find(o->objectUID)==objectMap.end());
  objectMap.emplace(o->objectUID, o);
  // Code that also executes on the client registers its objects there by itself; announcing them
  // as well would create them twice. The UID sent along does not set the client's, it lets the
  // client check its own counter.
  if (bIsServer && !bExecutesOnClient) {
    uint8_t code = CMD_SPAWN;
    outPacket.doBits(&code, 2);
    countCommand(code);
    const ClassInfo* c = o->getClass();
    outPacket.doClassID(&c);
    uint32_t sent = uint32_t(o->objectUID);
    outPacket.doUVarInt(&sent);
    if (traceRecorder) traceRecorder->onSent(*c);
  }
  if (traceRecorder) traceRecorder->onRegister(*o);
  if (uid == 1) {
    QEL_ASSERT(root==NULL);
    root = o;
    addChild(o);
  }
}

// Moves on to a free UID so that the running call can finish, and notes the fault that ends the
// payload afterwards. With the counter at 40 and UIDs 40 and 41 in use, the object gets 42 and the
// fault names 40.
void NetRole::takeFreeUIDForCall() {
  const int32_t taken = nextObjectUID;
  while (nextObjectUID >= 2 && nextObjectUID < INT32_MAX && lookupObject(nextObjectUID)) ++nextObjectUID;
  if (payloadFault.empty()) payloadFault = formatString(u"object ID %d is not free", taken);
}

// Takes the object out of the session without deleting it; null is ignored. The map entry goes
// first, since its key is the UID that is then cleared.
void NetRole::unregisterObject(QelBase* o) {
  if (!o) return;
  QEL_ASSERT(o->isValidUID());
  objectMap.erase(o->objectUID);
  if (o == root) root = nullptr;
  o->objectUID = -1;
}

bool NetRole::isNextObjectUIDFree() const {
  // INT32_MAX itself is never handed out, so the increment after a registration cannot overflow.
  return nextObjectUID >= 2 && nextObjectUID < INT32_MAX && !lookupObject(nextObjectUID);
}

// For UIDs that must exist, since a missing one is fatal. UIDs read from a peer's command go
// through lookupObject, where a miss is only a payload fault.
QelBase* NetRole::findObject(int32_t uid) const {
  QelBase* o = lookupObject(uid);
  if (!o) QEL_FATAL(u"Could not find object ID %d", uid);
  return o;
}

QelBase* NetRole::lookupObject(int32_t uid) const {
  auto it = objectMap.find(uid);
  return it == objectMap.end() ? nullptr : it->second;
}

// The call waits in outPacket behind the spawns written before it, so it may refer to an object
// that the same payload creates.
void NetRole::sendRPC(RPC& rpc) {
  uint8_t code = CMD_RPC;
  outPacket.doBits(&code, 2);
  countCommand(code);
  const ClassInfo* c = rpc.getClass();
  outPacket.doClassID(&c);
  rpc.serialize(outPacket);
  QEL_ASSERT(c->index>=0&&c->index<RPCCOUNT);
  ++rpcCount[c->index];
  if (traceRecorder) traceRecorder->onSent(*c);
}

void NetRole::countCommand(uint8_t code) {
  if (connection) NetStatsBucket::count(connection->currentStats().commandCounts[code]);
}

// Writes two passes, first all spawns and then all states, so that a state referring to another
// object finds it whatever its UID. The spawns carry their UIDs and leave the receiver's counter
// alone. A null packet means outPacket.
void NetRole::writeFullState(Packet* p) {
  if (!p) p = &outPacket;
  const std::vector<int32_t> uids = sortedUIDs(objectMap);
  for (int32_t uid : uids) {
    uint8_t code = CMD_SPAWN_NAMED;
    p->doBits(&code, 2);
    const ClassInfo* c = objectMap[uid]->getClass();
    p->doClassID(&c);
    uint32_t sent = uint32_t(uid);
    p->doUVarInt(&sent);
  }
  for (int32_t uid : uids) {
    uint8_t code = CMD_COPY;
    p->doBits(&code, 2);
    uint32_t sent = uint32_t(uid);
    p->doUVarInt(&sent);
    objectMap[uid]->netSerializeState(*p);
  }
}

void NetRole::processPacket(Packet& p) {
  Node* from = p.sourceNode;
  // A call carried out from the payload may have removed its sender already.
  if (!processPacket(p, from) && from && hasPeer(from)) {
    // The next payload clears payloadFault, so the reason is kept apart, and set before removeNode
    // so that it is in place while the removal runs.
    droppedPeerFault = payloadFault;
    removeNode(from, true);
  }
}

// Runs commands until the payload is used up or a fault is noted, and returns false on a fault. A
// null sender skips the peer check.
bool NetRole::processPacket(Packet& p, PeerLink* from) {
  QEL_ASSERT(!p.isWriting());
  payloadFault.clear();
  if (from && !hasPeer(from)) {
    payloadFault = u"payload from a host that is no peer";
  } else {
    // Saved and restored instead of cleared, so that a payload processed inside another leaves the
    // outer one's sender in place.
    PeerLink* const previousSender = callSender;
    const bool bWasProcessing = bProcessingPayload;
    callSender = from;
    bProcessingPayload = true;
    // Recorded before its commands run, so the header holds the generator as it was before the
    // first payload. A payload that proves corrupt is in the recording as well.
    if (recorder) recorder->recordPacket(p);
    while (payloadFault.empty() && p.remaining() > 0) {
      uint8_t code = 0;
      p.doBits(&code, 2);
      if (p.hasError()) corrupt(p, u"payload ends inside a command");
      else processCommand(p, code);
    }
    callSender = previousSender;
    bProcessingPayload = bWasProcessing;
  }
  if (payloadFault.empty()) return true;
  QEL_LOG(u"Dropped the rest of a payload from peer %08x: %s.", from ? from->getPeerUID() : 0u, payloadFault);
  return false;
}

// Keeps the first reason, as later ones tend to follow from it, and puts the packet into its error
// state.
void NetRole::corrupt(Packet& p, const UString& reason) {
  if (payloadFault.empty()) payloadFault = reason;
  p.failRead(u"corrupt payload");
}

void NetRole::discard(QelBase* o) {
  if (o->isValidUID()) unregisterObject(o);
  delete o;
}

void NetRole::processCommand(Packet& p, uint8_t code) {
  // Spawns and state copies go from the server to clients only; calls are all that a client may
  // send.
  if (bIsServer && code != CMD_RPC) {
    corrupt(p, formatString(u"command %d from a client", int(code)));
    return;
  }
  switch (code) {
    case CMD_SPAWN:
    case CMD_SPAWN_NAMED: {
      const ClassInfo* c = nullptr;
      p.doClassID(&c);
      if (!c) return corrupt(p, u"unknown class");
      if (!c->factory) return corrupt(p, formatString(u"class %s has no factory", c->name));
      uint32_t sent = 0;
      if (code == CMD_SPAWN_NAMED) {
        p.doUVarInt(&sent);
        if (p.hasError()) return corrupt(p, u"payload ends inside a command");
        if (sent == 0 || lookupObject(int32_t(sent)))
          return corrupt(p, formatString(u"object ID %d is not free", int32_t(sent)));
      } else if (!isNextObjectUIDFree()) {
        // Out of IDs, or a spawn named earlier took the UID that this spawn would get.
        return corrupt(p, formatString(u"object ID %d is not free", nextObjectUID));
      }
      QelBase* o = c->create<QelBase>();
      if (!o) return corrupt(p, formatString(u"class %s is no tree object", c->name));
      if (code == CMD_SPAWN_NAMED) {
        registerObject(o, int32_t(sent));
        return;
      }
      // The object takes the local counter's UID, and the one sent must equal it. If the server
      // sent 57 and the counter gave 56, the two sides have drifted apart: the object is discarded
      // and the payload ends.
      registerObject(o, 0);
      p.doUVarInt(&sent);
      if (p.hasError()) {
        discard(o);
        return corrupt(p, u"payload ends inside a command");
      }
      if (int32_t(sent) != o->objectUID) {
        const UString reason =
            formatString(u"Object %s ID should be %d, but is %d.", c->name, int32_t(sent), o->objectUID);
        discard(o);
        return corrupt(p, reason);
      }
      return;
    }
    case CMD_COPY: {
      uint32_t uid = 0;
      p.doUVarInt(&uid);
      if (p.hasError()) return corrupt(p, u"payload ends inside a command");
      QelBase* o = lookupObject(int32_t(uid));
      if (!o) return corrupt(p, formatString(u"Could not find object ID %d", int32_t(uid)));
      o->netSerializeState(p);
      if (p.hasError()) {
        const char16_t* why = p.getErrorReason();
        return corrupt(p, formatString(u"state of object ID %d: %s", int32_t(uid), why ? why : u"malformed"));
      }
      // Runs only after the whole state was read without error.
      o->netPostReplicate();
      return;
    }
    case CMD_RPC: {
      const ClassInfo* c = nullptr;
      p.doClassID(&c);
      if (!c) return corrupt(p, u"unknown class");
      if (!c->factory) return corrupt(p, formatString(u"class %s has no factory", c->name));
      const std::unique_ptr<RPC> rpc(c->create<RPC>());
      if (!rpc) return corrupt(p, formatString(u"class %s is no remote call", c->name));
      // The arguments are read before the call is judged, so a refused call leaves the packet at
      // the next command and a client can go on with the payload.
      rpc->serialize(p);
      if (p.hasError()) {
        const char16_t* why = p.getErrorReason();
        return corrupt(p, formatString(u"call %s: %s", c->name, why ? why : u"malformed"));
      }
      // A client that sends a call clients may not send is no honest peer: the
      // call is not run and the rest of its payload is dropped, which ends its
      // connection.
      if (bIsServer && !rpc->bClientMaySend) return corrupt(p, formatString(u"call %s that clients may not send", c->name));
      UString why;
      if (!rpc->isAcceptable(why)) {
        refuseCall(c->name, why);
      } else {
        // Tells rejectCall which call is running; the former one comes back afterwards in case
        // calls nest.
        const RPC* const previousCall = peerCall;
        peerCall = rpc.get();
        RPC::execute(*rpc);
        peerCall = previousCall;
      }
      // The call or its refusal may have noted a fault without touching the packet, so the packet
      // is failed here as corrupt would do.
      if (!payloadFault.empty()) p.failRead(u"corrupt payload");
      return;
    }
    default:
      QEL_FATAL(u"Unknown packet command: %d", int(code));
  }
}

// Each UID is looked up again, because an earlier object's turn may have removed a later object.
void NetRole::postReplicateLateAll() {
  const std::vector<int32_t> uids = sortedUIDs(objectMap);
  for (int32_t uid : uids)
    if (QelBase* o = lookupObject(uid)) o->netPostReplicateLate();
}

// addNode calls for this before it adds a peer, so commands written earlier do not go to the
// newcomer.
void NetRole::flushOutgoing() {
  sendToAll(outPacket);
  outPacket.reset();
}

// Compares pointers and never reads through peer, so it can be asked about a peer that has since
// been removed.
bool NetRole::hasPeer(const PeerLink* peer) const {
  if (!peer) return false;
  for (const Node* node : getNodes())
    if (static_cast<const PeerLink*>(node) == peer) return true;
  return false;
}

// Without a sender, as for a call made locally, every owner is accepted. Otherwise the sender must
// be the owner.
bool NetRole::isCallAllowedFor(uint32_t ownerHostUID) const {
  return !callSender || callSender->getPeerUID() == ownerHostUID;
}

// Lets a running call turn itself down. Outside a payload there is no peer to answer for it, so
// the refusal is fatal.
void NetRole::rejectCall(const UString& reason) {
  if (!bProcessingPayload) QEL_FATAL(u"Call refused: %s", reason);
  if (peerCall) refuseCall(peerCall->getClass()->name, reason);
  else if (payloadFault.empty()) payloadFault = reason;
}

// On a server a refused call is a payload fault and costs the client its connection. A client only
// drops the call and carries on, until too many come within a second.
void NetRole::refuseCall(const UString& callName, const UString& why) {
  if (bIsServer) {
    if (payloadFault.empty()) payloadFault = formatString(u"call %s: %s", callName, why);
    return;
  }
  QEL_LOG(u"Warning: dropped call %s from the server: %s.", callName, why);
  // The window opens with the first refusal and is measured on the role's clock; the first refusal
  // a second or more later opens a new one.
  if (refusedCalls == 0 || time - refusedCallsSince >= 1.0) {
    refusedCalls = 0;
    refusedCallsSince = time;
  }
  if (++refusedCalls > MOST_REFUSED_CALLS && payloadFault.empty())
    payloadFault = formatString(u"the server sent %d calls within a second that cannot run here", refusedCalls);
}

// Writes the counter or takes it over, depending on the packet's direction. A value read is
// checked before it is stored, so a bad one leaves the counter as it was.
void NetRole::doNextObjectUID(Packet& p) {
  uint32_t counter = uint32_t(nextObjectUID);
  p.doUVarInt(&counter);
  if (p.isWriting() || p.hasError()) return;
  if (counter < 2 || counter >= uint32_t(INT32_MAX)) {
    p.failRead(u"object UID counter out of range");
    return;
  }
  // The next registration would take a UID in use.
  if (lookupObject(int32_t(counter))) {
    p.failRead(u"object UID counter names an object in use");
    return;
  }
  nextObjectUID = int32_t(counter);
}

// Takes the counters' values before the work; keepStatistics subtracts them afterwards. A counter
// at 120 before and 150 after is kept as 30.
void NetRole::noteStatistics(int32_t* noted) const {
  for (int k = 0; k < STATISTICS; ++k) noted[k] = qelCore ? qelCore->FrameCounters[kCounterOfStatistic[k]] : 0;
}

void NetRole::keepStatistics(const int32_t* noted, int32_t* kept) const {
  for (int k = 0; k < STATISTICS; ++k)
    kept[k] = qelCore ? qelCore->FrameCounters[kCounterOfStatistic[k]] - noted[k] : 0;
}

void NetRole::tick(double, double delta) {
  ::ReplicationRole::current = this;
  int32_t noted[STATISTICS];
  noteStatistics(noted);
  // The role's clock is the sum of its own steps; the time passed in is not used.
  const double dt = (bUseEngineTimeStep && qelCore) ? qelCore->getTimeStep() : delta;
  time += dt;
  timeStep = dt;
  bNetTick = false;
  if (time >= nextNetTick) {
    ++netTickCount;
    bNetTick = true;
    // One call runs at most one net tick, and missed ones are skipped: with an interval of 0.05, a
    // tick due at 10.00 and the clock at 10.12, the next is due at 10.15. The schedule restarts
    // once the delay exceeds 100 intervals, here 5 seconds.
    if (time > nextNetTick + 100.0 * netTickInterval) {
      // After a long stall the schedule starts again instead of catching up.
      nextNetTick = time + netTickInterval;
    } else {
      while (nextNetTick <= time) nextNetTick += netTickInterval;
    }
    // A role without a connection has no peers to hear from.
    if (netPlayback) servicePlayback();
    else if (connection) serviceIncoming();
  }
  // Objects tick after the incoming payloads have run and before the flush, so they see the new
  // state and their own commands leave in this net tick.
  QelBase::tick(time, timeStep);
  if (bNetTick) {
    flushOutgoing();
    // Keeps the finished interval's counts for the debug overlay while rpcCount starts again from
    // zero.
    std::memcpy(rpcCountLast, rpcCount, sizeof(rpcCount));
    std::memset(rpcCount, 0, sizeof(rpcCount));
  }
  ::ReplicationRole::current = nullptr;
  keepStatistics(noted, tickStatistics);
}

// The recording's host UID, interval and generator replace the role's own. If the file is refused
// they stay, and since the playback is then still marked as ended, the first servicePlayback sets
// the quit reason.
void NetRole::startPlayback(const UString& fileName) {
  QEL_ASSERT(netPlayback==NULL);
  netPlayback = new NetPlayback(fileName);
  netPlayback->playbackHeader(&hostUID, &netTickInterval, &netRandom);
}

// Takes at most one payload per net tick, which also limits how fast a fast-forward can run.
void NetRole::servicePlayback() {
  if (std::unique_ptr<Packet> p = netPlayback->nextPacket()) {
    processPacket(*p);
    if (!payloadFault.empty()) netPlayback->end(formatString(u"the recorded payload is corrupt: %s", payloadFault));
  }
  if (netPlayback->bEnded) quitReason = QUIT_PLAYBACKFINISHED;
}

namespace {
// Lines of text down the screen from a point: 10 units from a line to the
// next, 20 before a new section.
class TextColumn {
 public:
  TextColumn(NetDebugPainter& painter_, FontQuad* font_, const V3& first) : painter(painter_), font(font_), at(first) {}
  void line(const UString& text) {
    painter.drawText(font, at, 0, text);
    at.y -= 10.0f;
  }
  // The line before has already moved down 10, so 10 more make the 20.
  void section() { at.y -= 10.0f; }

 private:
  NetDebugPainter& painter;
  FontQuad* font;
  V3 at;
};

// The engine column's lines, in the order of the role's statistics.
constexpr const char16_t* kStatisticLines[NetRole::STATISTICS] = {
    u"renderablesVisible: %4d %4d", u"renderablesTotal: %4d %4d", u"verticesTotal: %4d %4d",
    u"vbufferWrites: %4d %4d",      u"updateVisuals: %4d %4d",    u"matrixInversions: %4d %4d",
    u"collisionChecks: %4d %4d"};

// The graphs along the bottom of the screen, from the left.
struct Graph {
  // A pointer to the bucket's member, so that one drawing routine can plot whichever counter a
  // graph names.
  int32_t NetStatsBucket::*counter;
  const char16_t* title;
};
constexpr Graph kGraphs[] = {
    {&NetStatsBucket::bytesIn, u"bytes in"}, {&NetStatsBucket::bytesOut, u"bytes out"}, {&NetStatsBucket::resends, u"resends"}};
// Width and gap add up to 100, the distance from one graph's left edge to the next.
constexpr float GRAPH_WIDTH = 98.0f, GRAPH_HEIGHT = 48.0f, GRAPH_GAP = 2.0f;
} // namespace

void NetRole::renderDebugInfo(const V3& position, FontQuad* font) const {
  NetDebugPainter* painter = NetDebugPainter::current;
  if (!painter || !qelCore || !(qelCore->debugLevel & DEBUG_NET_OVERLAY)) return;

  TextColumn engine(*painter, font, V3(position.x + 150.0f, position.y - 20.0f, position.z));
  engine.line(u"QEL (tick/render)");
  for (int k = 0; k < STATISTICS; ++k)
    engine.line(formatString(kStatisticLines[k], tickStatistics[k], renderStatistics[k]));

  // A role without a connection shows zeros.
  const NetStatsBucket none(0.0);
  const NetStatsBucket& total = connection ? connection->statsTotal : none;
  const NetStatsBucket& second = connection ? connection->currentStats() : none;
  TextColumn net(*painter, font, V3(position.x, position.y - 20.0f, position.z));
  net.line(formatString(u"hostUID: %08x", hostUID));
  net.section();
  net.line(u"STATS (in/out)");
  net.line(formatString(u"packets: %8d %8d", total.packetsIn, total.packetsOut));
  net.line(formatString(u"bytes:   %8d %8d", total.bytesIn, total.bytesOut));
  net.line(formatString(u"packetsLost: %d", total.packetsLost));
  net.line(formatString(u"resendRequests: %d", total.resendRequests));
  net.line(formatString(u"resends: %d", total.resends));
  net.line(formatString(u"outOfOrder: %d", total.outOfOrder));
  net.section();
  net.line(formatString(u"STATE: %d", state));
  net.section();
  net.line(formatString(bIsServer ? u"--- SERVER objectMap (%d) ---" : u"--- CLIENT objectMap (%d) ---",
                        int32_t(objectMap.size())));
  net.section();
  net.line(u"--- PACKET CONTENTS ---");
  net.line(formatString(u"SPAWNOBJ: %d ", second.commandCounts[CMD_SPAWN]));
  net.line(formatString(u"SPAWNNAMED: %d ", second.commandCounts[CMD_SPAWN_NAMED]));
  net.line(formatString(u"COPYOBJ: %d ", second.commandCounts[CMD_COPY]));
  net.line(formatString(u"RPC: %d ", second.commandCounts[CMD_RPC]));
  net.line(formatString(u"  -- inQsimulated %d", connection ? int32_t(connection->inQsimulated.size()) : 0));
  net.section();
  const std::vector<Node*> peers = getNodes();
  net.line(formatString(u"--- %d NODES ---", int32_t(peers.size())));
  for (const Node* node : peers) {
    net.line(formatString(u"nodeUID: %08x (%s) ping: %.3lf", node->hostUID, node->address.toString(), node->ping));
    net.line(formatString(u"  -- sequenceIn %d", node->sequenceIn));
    net.line(formatString(u"  -- outQunacked %d", int32_t(node->outQunacked.size())));
    net.line(formatString(u"  -- inQarrived %d", int32_t(node->inQarrived.size())));
    net.line(formatString(u"  -- inQcontiguous %d", int32_t(node->inQcontiguous.size())));
    // inQready is one queue for all peers, so a node's share is counted by sender.
    const auto ready = std::count_if(inQready.begin(), inQready.end(),
                                     [node](const std::unique_ptr<Packet>& p) { return p->sourceNode == node; });
    net.line(formatString(u"  -- inQready %d", int32_t(ready)));
  }
  net.section();
  net.line(u"OUTGOING RPCs");
  // A class's position in this array is taken as the index under which sendRPC counted its calls.
  const std::vector<ClassInfo*>& classes = RuntimeClassManager::getInstance()->classArray;
  for (size_t i = 0; i < classes.size() && i < size_t(RPCCOUNT); ++i)
    if (rpcCountLast[i] > 0) net.line(formatString(u"%d x %s", rpcCountLast[i], classes[i]->name));

  // The text above falls back to zeros, but the graphs are drawn by the connection itself.
  if (!connection) return;
  const float bottom = painter->getScreenBottom() + GRAPH_GAP;
  float left = position.x;
  for (const Graph& graph : kGraphs) {
    connection->drawStatsGraph(font, graph.counter, left, bottom + GRAPH_HEIGHT, left + GRAPH_WIDTH, bottom,
                               graph.title);
    left += GRAPH_WIDTH + GRAPH_GAP;
  }
}

// Makes this role current while its objects render and leaves none current afterwards, as tick
// does.
void NetRole::render() {
  ::ReplicationRole::current = this;
  int32_t noted[STATISTICS];
  noteStatistics(noted);
  QelBase::render();
  ::ReplicationRole::current = nullptr;
  keepStatistics(noted, renderStatistics);
}

const char16_t* NetRole::getQuitKey(int32_t reason) {
  switch (reason) {
    case QUIT_USERQUIT: return u"QUITUSERQUIT";
    case QUIT_DISCONNECTED: return u"QUITDISCONNECTED";
    case QUIT_GAMEOVER: return u"QUITGAMEOVER";
    case QUIT_PLAYBACKFINISHED: return u"QUITPLAYBACKFINISHED";
    case QUIT_EMERGENCY: return u"QUITEMERGENCY";
    default: return u"QUITUNKNOWN";
  }
}

// Empty while no language hook is installed.
UString NetRole::getQuitText() const {
  return EngineHooks::languageText ? EngineHooks::languageText(getQuitKey(quitReason)) : UString();
}

// Two sides with the same UIDs, class names and serialized states get the same text, so comparing
// digests shows whether they have drifted apart.
UString NetRole::getWorldDigest() {
  std::vector<int32_t> uids;
  uids.reserve(objectMap.size());
  for (const auto& [uid, object] : objectMap) uids.push_back(uid);
  std::sort(uids.begin(), uids.end());
  // Restored at the end instead of cleared, so a digest taken while a role is current does not
  // disturb it.
  ReplicationRole* const previous = ::ReplicationRole::current;
  ::ReplicationRole::current = this;
  MD5Context context;
  md5Init(context);
  Packet state(PACKET_NETWORK, int32_t(NetRecordingHeader::MAX_PAYLOAD));
  for (int32_t uid : uids) {
    QelBase* object = objectMap[uid];
    const UString name = object->getClass()->name;
    // The UID and the name are hashed as they lie in memory, so digests compare only between
    // machines of the same byte order.
    md5Update(context, reinterpret_cast<const uint8_t*>(&uid), 4);
    md5Update(context, reinterpret_cast<const uint8_t*>(name.data()), uint32_t(name.size() * sizeof(char16_t)));
    state.reset();
    object->netSerializeState(state);
    md5Update(context, state.buffer, uint32_t(state.getLength()));
  }
  ::ReplicationRole::current = previous;
  uint8_t digest[16];
  md5Final(digest, context);
  UString text;
  for (uint8_t b : digest) text += formatString(u"%02x", int(b));
  return text;
}
