#pragma once
// What the object model needs of the replication role of a session (the
// network role implements it): which side this is, the peer whose remote call
// is running, the objects by UID, registering and deleting them, and sending
// remote calls. The current role is the one whose tree ticks; there is none
// outside a session. Object code reaches the network only through this class.

#include <cstdint>

#include "base/UString.h"

class PeerLink;
class QelBase;
class RPC;
class RoleRecorder;

class ReplicationRole {
 public:
  virtual ~ReplicationRole();

  virtual bool isServer() const = 0;
  // The peer whose payload is being carried out, or none while the program
  // runs its own code.
  virtual PeerLink* getCallSender() const = 0;
  // The object of a UID, or none.
  virtual QelBase* lookupObject(int32_t uid) const = 0;
  // Registers an object under the requested UID, or the next free one for 0.
  virtual void registerObject(QelBase* o, int32_t uid = 0) = 0;
  // Deletes a registered object on every machine.
  virtual void deleteObject(QelBase* o) = 0;
  // Writes a remote call into the outgoing payload.
  virtual void sendRPC(RPC& call) = 0;
  // A remote-call body that finds its call unacceptable: a peer's call is
  // refused; the program's own call is fatal.
  virtual void rejectCall(const UString& reason) = 0;

  // While a remote call's body runs: the sides that it runs on, so that the
  // calls it makes in turn are not sent again.
  bool bExecutesOnServer = false;
  bool bExecutesOnClient = false;

  // While set, told of every registration, remote call and synchronised random
  // draw of this role, and of every command it writes for its peers.
  RoleRecorder* traceRecorder = nullptr;

  // The current role, or none.
  static ReplicationRole* current;
};
