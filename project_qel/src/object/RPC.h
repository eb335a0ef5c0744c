#pragma once
// A remote call: one small class per remotely callable method, holding the
// target, the arguments and the three side flags. A root class of its own, not
// a tree object. The classes of the calls are made with the templates and
// macros of net/RPCCall.h.

#include "base/ClassInfo.h"
#include "base/UString.h"

class Packet;
class PropertyContainer;
class QelBase;

class RPC {
  QEL_DECLARE_CLASS(RPC)

 public:
  RPC() = default;
  virtual ~RPC();
  RPC(const RPC&) = delete;
  RPC& operator=(const RPC&) = delete;

  // Writes or reads the target reference, then the arguments in the class's
  // fixed order; the base has only the target.
  virtual void serialize(Packet& packet);
  // Adds one unnamed property per argument, bound to the argument's field; the
  // base has no arguments.
  virtual void describe(PropertyContainer& container);
  // The body: the target's method with the arguments; the base does nothing.
  virtual void execute();
  // For a call read from a peer: true when the target is an object that the
  // body can run on. The base asks for a target at all.
  virtual bool isTargetValid() const;
  // For a call read from a peer: true when it may run here, its target being
  // an object that the body can run on and that takes the call
  // (QelBase::acceptsCall); else false, with why saying what is wrong.
  bool isAcceptable(UString& why) const;

  // True when the call must go to the other machines. A client that calls a
  // method which runs on the server, outside server-side code and without the
  // call allowing clients to send it, is a fault of the program and fatal.
  // Without a network role nothing is sent.
  static bool executeRemotely(RPC& call);
  // Runs the call on this machine when it runs on this side, with the role's
  // execution flags set to the call's sides for the time of the body and
  // restored afterwards. Without a network role the body just runs.
  static void execute(RPC& call);
  // What every sender does: executeRemotely, the current role's sendRPC when it
  // says so, then execute.
  static void dispatch(RPC& call);

  bool bRunsOnServer = false;
  bool bRunsOnClient = false;
  bool bClientMaySend = false;
  QelBase* target = nullptr;
  // The role's execution flags, kept here while the body runs.
  bool bSavedExecutesOnServer = false;
  bool bSavedExecutesOnClient = false;
};
