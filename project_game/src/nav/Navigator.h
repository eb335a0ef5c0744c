#pragma once
// What moves an enemy: a queue of navigation commands (its child list, the
// first one running) and the settled command that finished last, turned
// into one position, heading and drawn rotation per frame. Every side ticks
// its own copy and computes the pose itself; which command runs and when one
// ends is decided where the role is not a client and reaches the clients as
// remote calls.

#include <cstdint>

#include "base/V3.h"
#include "object/InterpolatedAngle.h"
#include "object/QelBase.h"
#include "object/TargetLink.h"

class Navigable;
class NavCommand;

class Navigator : public QelBase {
  QEL_DECLARE_CLASS(Navigator)

 public:
  Navigator();
  // The settled command goes with the navigator (on every side).
  ~Navigator() override;

  // Chaining where the role decides, then the settled command's pose, the
  // current command's pose blended over it, and the rotation by the
  // orientation mode. The queued commands wait unticked.
  void tick(double time, double delta) override;
  // The current command only.
  void render() override;
  // The child list; owner; the heading blend's child list, from and to;
  // the settled and the current command; loop and orientation mode.
  void netSerializeState(Packet& packet) override;
  // The bodies take the owner and the target as the calls carry them: an
  // enemy or none.
  virtual void local_setOwner(QelBase* newOwner);
  // A command that went elsewhere is no longer the settled or current one.
  bool onEvent(const Event& event) override;
  // From a peer, a command to start must be one that the navigator can take
  // as its child: a command with no parent that is none of its ancestors; a
  // finished command must be none or one without a parent or of its own,
  // other than the settled one it replaces.
  bool acceptsCall(const RPC& call, UString& why) const override;

  void local_stop();
  // Drops every command, then rests at the point (in the target's frame when
  // there is a target) with a point command made and registered on every side.
  void local_setPosition(V3 point, float pointHeading, QelBase* pointTarget);
  void local_setLoopMode(int32_t mode);
  void local_setOrientationMode(int32_t mode);
  void local_setCurrentCommand(NavCommand* command);
  // Appends the command to the queue, tells it its navigator and restarts it.
  void local_startCommand(NavCommand* command);
  // The command (or none) becomes the settled one; the one it replaces is
  // queued again in loop mode 1, else released, counting loop mode n down.
  void local_commandFinished(NavCommand* command);

  // The senders: each runs its call on every side.
  void setOwner(Navigable* newOwner);
  void stop();
  void setPosition(V3 point, float pointHeading, Navigable* pointTarget);
  void setLoopMode(int32_t mode);
  void setOrientationMode(int32_t mode);
  void startCommand(NavCommand* command);
  void commandFinished(NavCommand* command);

  V3 position;
  float rotation = 0.0f;
  float heading = 0.0f;
  NavCommand* previousCommand = nullptr;
  NavCommand* currentCommand = nullptr;
  int32_t orientationMode = 5;
  Navigable* owner = nullptr;
  int32_t loopMode = 0;
  InterpolatedAngle headingBlend;
  bool bResetHeadingBlend = true;

 private:
  // Holds the settled command while it is in no list of its own, so that it
  // goes with the navigator and only with it.
  QelBase settledHolder;
  // Watch the settled and the current command, which other code may release.
  TargetLink previousLink;
  TargetLink currentLink;

  // Which command runs and its start, on the deciding side.
  void chain();
  void setPrevious(NavCommand* command);
  void setCurrent(NavCommand* command);
  void applyOrientation();
};
