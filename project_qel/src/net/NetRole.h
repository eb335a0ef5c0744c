#pragma once
// One side of a session, the server or a client, on top of the transport's
// host: owns the replicated object tree of that side, hands out object UIDs,
// turns registrations and remote calls into commands in the outgoing payload,
// sends that payload to every peer at each net tick, and carries out the
// commands of the payloads that the host receives from the peers. It keeps
// the session's synchronised random generator.
//
// Payloads are sequences of commands, each a 2-bit code and its items:
//   0 spawn        class, UID (unsigned varint)            registerObject on the server
//   1 spawn named  class, UID                              writeFullState
//   2 state copy   UID, the object's netSerializeState     writeFullState
//   3 remote call  class of the call, its serialize        sendRPC
// A payload has no count and no end marker: it ends where the packet ends.
//
// A peer's payload is outside input. One that names an unknown object, a UID
// out of step or in use, a class that cannot be made or is of the wrong kind, that
// breaks off in the middle of a command, or that holds a command its sender
// may not give (a client sends only remote calls; a client takes commands
// only from its server), is corrupt: the rest of it is dropped, the event is
// logged, and the peer is removed with a disconnect datagram. The fatal
// checks remain for what the program itself writes.
//
// A remote call that reads whole but may not run here (RPC::isAcceptable, or
// a body that rejects it) is refused. The server takes no such call from a
// client: its payload is corrupt. A client drops the call with a warning
// naming it and goes on with the payload; a server that sends more than
// MOST_REFUSED_CALLS such calls within a second of the client's time is left
// as a corrupt payload leaves it.

#include <cstdint>
#include <unordered_map>

#include "base/Owned.h"
#include "base/UString.h"
#include "net/NetHost.h"
#include "net/NetRandom.h"
#include "object/Packet.h"
#include "object/ReplicationRole.h"

class FontQuad;
class NetPlayback;
class NetRecorder;
class PeerLink;
class RPC;
struct V3;

// The number of remote-call counters, indexed by class index.
constexpr int32_t RPCCOUNT = 1536;

// Why a session ended (quitReason).
constexpr int32_t QUIT_NONE = 0;
constexpr int32_t QUIT_USERQUIT = 1;
constexpr int32_t QUIT_DISCONNECTED = 2;
constexpr int32_t QUIT_GAMEOVER = 3;
constexpr int32_t QUIT_PLAYBACKFINISHED = 4;
constexpr int32_t QUIT_EMERGENCY = 7;

class NetRole : public NetHost, public ReplicationRole {
 public:
  // The refused calls from its server that a client lets pass within a second.
  static constexpr int32_t MOST_REFUSED_CALLS = 5;
  // The number of the engine's frame counters kept per tick and per render.
  static constexpr int STATISTICS = 7;
  // The engine's debug flag that shows the statistics overlay.
  static constexpr int DEBUG_NET_OVERLAY = 0x200;
  // The game type of a solo game on this machine.
  static constexpr int32_t GAME_LOCAL = 0;

  // The host part with the game type, the side, the product text, the version
  // and the player name; then checks the number of registered classes,
  // prepares the outgoing payload, draws the first object UID (2 to 257) from
  // the game random generator and becomes the current role. The interval must
  // be above 0.
  NetRole(int32_t gameType, bool bServer, const UString& gameName, double version, const UString& playerName,
          double netTickInterval);
  // Lets go of the registered objects (their UIDs become -1; those that hang in
  // no tree are deleted), then deletes the object tree. The host part then
  // says goodbye to every peer.
  ~NetRole() override;

  // Registers an object under the requested UID, or under nextObjectUID when
  // uid is 0 or less. On the server, outside code that runs on both sides, a
  // spawn command tells the clients. UID 1 makes the object the session root
  // and a child of the role. A UID in use is fatal, but for a remote call of
  // a peer's payload: there it makes the payload corrupt (the object gets the
  // next free UID).
  void registerObject(QelBase* o, int32_t uid = 0) override;
  // Takes an object out of the table; its UID becomes -1. Nothing for none.
  void unregisterObject(QelBase* o);
  // True when a registration under nextObjectUID can take place: the counter
  // lies in 2 .. 2^31-2 and no object has that UID. Registrations made for a
  // peer's payload or a saved game check it first, since their counter may
  // come from outside.
  bool isNextObjectUIDFree() const;
  // The object of a UID; an unknown UID is fatal.
  QelBase* findObject(int32_t uid) const;
  // The object of a UID, or none: for UIDs read from outside.
  QelBase* lookupObject(int32_t uid) const override;
  // Deletes a registered object on every machine through the session root
  // (only unregistered and deleted before the session has a root).
  void deleteObject(QelBase* o) override;

  // Writes a remote call into the outgoing payload.
  void sendRPC(RPC& rpc) override;
  // The whole replicated world, in UID order: a spawn-named command for every
  // object, then a state copy of every object; into the outgoing payload when
  // no packet is given.
  void writeFullState(Packet* p = nullptr);

  // A complete payload from the host: its commands are carried out for the
  // node it came from, and a corrupt one removes that node with a disconnect
  // datagram.
  void processPacket(Packet& p) override;
  // Carries out the commands of a complete payload received from a peer (none
  // for a source the role trusts as its server, such as a recording). False
  // when the payload was corrupt: the rest of it was dropped and the reason is
  // in payloadFault and logged. The recorder, when there is one, gets the
  // payload first.
  virtual bool processPacket(Packet& p, PeerLink* from);
  // One command; a fault goes into payloadFault.
  virtual void processCommand(Packet& p, uint8_t code);
  // netPostReplicateLate of every registered object, over a snapshot taken first.
  void postReplicateLateAll();

  // Sends the outgoing payload to every peer, also when it is empty, and resets it.
  void flushOutgoing() override;

  // True when the peer is one of the host's nodes.
  bool hasPeer(const PeerLink* peer) const;

  // The peer whose payload is being carried out, or none while the program
  // runs its own code. Remote-call bodies read it to act only for the sender.
  PeerLink* getCallSender() const override { return callSender; }
  // True when the code running now may act for the player whose record
  // carries that host UID: the program's own code, or a call of that peer.
  bool isCallAllowedFor(uint32_t ownerHostUID) const;
  // For a remote-call body that finds its call unacceptable: a call received
  // from a peer is refused (the body returns at once); in the program's own
  // calls it is a fault of the program and fatal.
  void rejectCall(const UString& reason) override;

  // The UID counter in a replicated state (the session root's). A value read
  // outside 2 .. 2^31-2, or one that names a registered object, makes the
  // packet malformed and leaves the counter.
  void doNextObjectUID(Packet& p);

  // From the next net tick the role takes its payloads from the recording in
  // the file instead of the network, one due payload per net tick, and the
  // session ends as a finished playback when the recording has ended. The
  // header gives the role its host UID, net tick interval and synchronised
  // generator; a file that is missing or no recording of this game leaves
  // them alone. A second playback is fatal.
  void startPlayback(const UString& fileName);

  // One frame: the time step, the net tick schedule, on a net tick the
  // incoming payloads, the object tree every frame, on a net tick the
  // outgoing payload. The time step is the engine's, or with
  // bUseEngineTimeStep false (and without an engine) the delta given.
  void tick(double time, double delta) override;
  void render() override;
  // The statistics overlay with its top left at a screen point (origin at the
  // screen's centre, y upwards): the engine's counters of this role's tick and
  // render in a column 150 units to the right; the connection's totals, the
  // commands of the current second, the peers with their queues and the
  // remote calls of the last net tick in a column at the point; and graphs of
  // the bytes in, the bytes out and the resends along the bottom of the
  // screen. Drawn through the current debugging painter, only while the
  // engine's debug flags hold DEBUG_NET_OVERLAY.
  void renderDebugInfo(const V3& position, FontQuad* font) const;

  // A digest of the world as this role holds it: every registered object in
  // UID order, its UID, class name and replicated state, as 32 hex digits
  // (MD5). Two roles with equal digests hold the same world; a replay that
  // ends with the digest of an earlier one has reproduced it.
  UString getWorldDigest();

  // The language key of quitReason, and its text in the current language
  // (empty while no language table is installed).
  static const char16_t* getQuitKey(int32_t reason);
  UString getQuitText() const;

  bool isServer() const override { return bIsServer; }
  bool isClient() const { return !bIsServer; }

  QelBase* root = nullptr;
  NetRandom netRandom;
  int32_t nextObjectUID;
  bool bSecondLocalClient = false;
  int32_t quitReason = QUIT_NONE;
  int32_t tickStatistics[STATISTICS] = {};
  int32_t renderStatistics[STATISTICS] = {};
  std::unordered_map<int32_t, QelBase*> objectMap;
  // While set, handed every payload before it is processed.
  Owned<NetRecorder> recorder;
  // While set, the payloads come from a recording instead of the network.
  Owned<NetPlayback> netPlayback;
  Packet outPacket;
  bool bNetTick = false;
  int32_t netTickCount = 0;
  double time = 0.0;
  double timeStep = 0.0;
  double nextNetTick = 0.0;
  double netTickInterval;
  bool bUseEngineTimeStep = true;
  int32_t rpcCount[RPCCOUNT] = {};
  int32_t rpcCountLast[RPCCOUNT] = {};
  // Why the last payload processed was corrupt; empty when it was not.
  UString payloadFault;
  // Why this role last removed a peer for what it sent; empty while it removed
  // none. A client that left its server so shows the session's end as such.
  UString droppedPeerFault;

 private:
  void noteStatistics(int32_t* noted) const;
  void keepStatistics(const int32_t* noted, int32_t* kept) const;
  // Sets payloadFault (the first reason stays) and puts the packet into its error state.
  void corrupt(Packet& p, const UString& reason);
  // A remote call of a peer's payload registers an object while the counter
  // names a UID in use (a spawn named of the same sender took it): the payload
  // is corrupt. The counter moves on to a free UID, so that the object still
  // gets one of its own and the table stays whole.
  void takeFreeUIDForCall();
  // Deletes an object made for a command that turned out corrupt.
  void discard(QelBase* o);
  // Counts a command written into the outgoing payload in the connection's
  // statistics of the current second.
  void countCommand(uint8_t code);
  // A net tick's incoming side in a playback: at most one due payload, and
  // the end of the session once the recording has ended.
  void servicePlayback();

  // A call of a peer's payload that may not run here (see above).
  void refuseCall(const UString& callName, const UString& why);

  PeerLink* callSender = nullptr;
  bool bProcessingPayload = false;
  // The peer's call being carried out now, or none.
  const RPC* peerCall = nullptr;
  // The calls refused since refusedCallsSince (role time).
  int32_t refusedCalls = 0;
  double refusedCallsSince = 0.0;
};

// The current network role; none outside a session. Every replication role is
// a network role.
#define THEROLE (static_cast<::NetRole*>(::ReplicationRole::current))
