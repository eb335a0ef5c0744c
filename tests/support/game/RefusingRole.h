#pragma once
// A client role, current while it lives, that counts the calls it refuses:
// a peer's call body that finds its arguments unacceptable reports here
// instead of running.

#include "object/ReplicationRole.h"

class RefusingRole : public ReplicationRole {
 public:
  RefusingRole() : previous(current) { current = this; }
  ~RefusingRole() override { current = previous; }
  bool isServer() const override { return false; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase*) override {}
  void sendRPC(RPC&) override {}
  void rejectCall(const UString&) override { ++rejected; }
  int rejected = 0;
  ReplicationRole* previous;
};
