#pragma once
// What a replication role reports to a recorder attached to it (see
// ReplicationRole::traceRecorder): the objects it registers, the remote calls made
// on it (whether they run here, go to the peers or both), its synchronised
// random draws and the commands it writes for its peers. Tests compare two
// roles' records of the same code to prove that they ran in lock step.

#include <cstdint>

class ClassInfo;
class QelBase;
class RPC;

class RoleRecorder {
 public:
  virtual ~RoleRecorder() = default;

  // After the object got its UID.
  virtual void onRegister(const QelBase& object) = 0;
  // Before the call is sent or run.
  virtual void onCall(RPC& call) = 0;
  // A draw of NetRandom::getI (bFloat false) or getF, with its argument and result.
  virtual void onDraw(bool bFloat, double argument, double result) = 0;
  // A command written into the payload for the peers: a spawn (the object's
  // class) or a remote call (the call's class).
  virtual void onSent(const ClassInfo& what) = 0;
};
