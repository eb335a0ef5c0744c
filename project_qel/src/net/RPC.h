#pragma once
// A remote call: one small class per remotely callable method, holding the
// target, the arguments and the three side flags. A root class of its own, not
// a tree object.

#include "core/ClassInfo.h"

class Packet;
class PropertyContainer;
class QelBase;

class RPC {
  QEL_DECLARE_CLASS(RPC)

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

  // Runs a call on this machine. Outside a network session the body just runs;
  // the side rules of a network role come with the roles.
  static void execute(RPC& call);

  bool bRunsOnServer = false;
  bool bRunsOnClient = false;
  bool bClientMaySend = false;
  QelBase* target = nullptr;
  // The role's execution flags, kept here while the body runs.
  bool bSavedExecutesOnServer = false;
  bool bSavedExecutesOnClient = false;
};
