#pragma once
// Commands and a recording role for the navigation tests.

#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "object/RPC.h"
#include "object/ReplicationRole.h"
#include "nav/NavCommand.h"

// A command at a fixed pose that ends after its duration and counts its starts.
class FixedCommand : public NavCommand {
 public:
  FixedCommand(V3 at, float pointHeading, double seconds) {
    position = at;
    heading = pointHeading;
    duration = seconds;
  }
  void start(V3 startPosition, float startHeading, Navigable*) override {
    ++starts;
    startedFrom = startPosition;
    startedHeading = startHeading;
  }
  int starts = 0;
  V3 startedFrom;
  float startedHeading = 0.0f;
};

// A command whose heading turns at a steady rate from a start angle.
class TurningCommand : public NavCommand {
 public:
  TurningCommand(float from, float perSecond) : from(from), perSecond(perSecond) {}
  void update(double time, double) override { heading = float(double(from) + double(perSecond) * time); }
  float from, perSecond;
};

// Ticks of delta until the command is done, at most limit; the count (-1
// when it is not done by then).
inline int ticksUntilDone(NavCommand& command, double delta, int limit) {
  for (int i = 1; i <= limit; ++i) {
    command.tick(i * delta, delta);
    if (command.bDone) return i;
  }
  return -1;
}

// A server role that registers nothing and records what would be sent and
// the calls it refuses.
class RecordingRole : public ReplicationRole {
 public:
  explicit RecordingRole(bool server = true) : server(server) { previous = current, current = this; }
  ~RecordingRole() override { current = previous; }
  bool isServer() const override { return server; }
  PeerLink* getCallSender() const override { return nullptr; }
  QelBase* lookupObject(int32_t) const override { return nullptr; }
  void registerObject(QelBase*, int32_t) override {}
  void deleteObject(QelBase* o) override { delete o; }
  void sendRPC(RPC& call) override { sent.push_back(toUtf8(call.getClass()->name)); }
  void rejectCall(const UString& reason) override { rejected.push_back(toUtf8(reason)); }
  bool server;
  std::vector<std::string> sent, rejected;
  ReplicationRole* previous;
};
