#pragma once
// The engine's base of the session root, the object registered under UID 1:
// it shows the role's object-UID counter as a property and owns the remote
// calls that delete replicated objects and seed the synchronised generator on
// every side. The game's root class supplies the session's behaviour.

#include <cstdint>

#include "object/QelBase.h"
#include "object/RPCCall.h"

class PeerLink;

class NetRoleSync : public QelBase {
  QEL_DECLARE_CLASS(NetRoleSync)

 public:
  // QelBase's, then "THEROLE->nextObjectUID" (an unsigned varint) bound to the
  // counter of the role current now.
  void addPropertiesTo(PropertyContainer& container) override;

  // Called by the server after it made and registered the root.
  virtual void start();
  // Called by the server when a client joins or leaves.
  virtual void server_playerConnected(PeerLink* node);
  virtual void server_playerDisconnected(PeerLink* node);

  // A peer may delete no object that isDeletableByPeer refuses, nor the root
  // or one of its ancestors, nor nothing.
  bool acceptsCall(const RPC& call, UString& why) const override;
  // The root is held by the session itself.
  bool allowsPeerDeletion(const QelBase& part) const override;

  // Deletes a replicated object on every side.
  void deleteObject(QelBase* o);
  // The object leaves the role's table and is deleted. A call from a peer
  // that names no object, the root or one of the root's ancestors is refused,
  // and so is a deletion that a peer's payload brings about of an object a
  // peer may not delete.
  void local_deleteObject(QelBase* o);

  // Seeds the synchronised generator on every side at this point of the command stream.
  void sendNetRandomSeed(uint32_t seed);
  void local_seedNetRandom(uint32_t seed);
};

// The call classes, made from the table of remote calls.
#include "rpc/NetRPCTable.h"
