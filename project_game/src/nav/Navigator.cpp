/*
 * Turns a queue of commands and the last settled one into a single pose per frame. On the deciding
 * side, tick first lets chain retire a finished command, choose the first child and send its
 * start; every side then ticks the settled command, blends the current one over it and derives the
 * rotation. A finished command leaves the child list before it settles, because the settled
 * command is owned through settledHolder. The raw pointers and their links must change together,
 * so changes go through setPrevious and setCurrent.
 */
#include "nav/Navigator.h"
#include "nav/NavigationCalls.h"

#include <cmath>

#include "base/Easing.h"
#include "base/RememberedCast.h"
#include "object/ClientScope.h"
#include "object/Event.h"
#include "object/InterpolatedValue.h"
#include "object/Packet.h"
#include "object/QelBaseRPC.h"
#include "object/ReplicationRole.h"
#include "nav/Navigable.h"
#include "nav/NavCommand.h"
#include "nav/NavPoint.h"

QEL_REGISTER_CLASS(Navigator, QelBase, QEL_FACTORY(Navigator));

namespace {

// A reference read from a packet into a member of class T: the wrong class
// puts the packet into its error state and keeps the member.
template <class T>
void ioReference(Packet& packet, T*& member, const char16_t* wrongClass) {
  // The read goes into a local, so a failed read or a wrong class leaves the member untouched. A
  // null reference is accepted and clears it.
  QelBase* object = member;
  packet.doPointer2(&object);
  if (packet.isWriting() || packet.hasError()) return;
  if (object && !dynamic_cast<T*>(object)) packet.failRead(wrongClass);
  else member = static_cast<T*>(object);
}

// The rotation of modes 1 to 4: the horizontal part of the heading times a
// tilt factor, each step rounded to single precision.
float tilt(float heading, double factor) { return float(double(float(std::cos(double(heading)))) * factor); }

} // namespace

Navigator::Navigator() : previousLink(this), currentLink(this) {}

// Both links are dropped before the release, so that the settled command's end is no longer
// reported to a navigator that is being destroyed.
Navigator::~Navigator() {
  currentLink.set(nullptr);
  QelBase* settled = previousLink.get();
  previousLink.set(nullptr);
  previousCommand = nullptr;
  if (settled) settled->release();
}

// Clearing with null takes the old command out of the holder without releasing it; the caller must
// then release it or queue it again. A command that already has a parent stays there and is only
// watched.
void Navigator::setPrevious(NavCommand* command) {
  if (previousCommand && previousCommand->getParent() == &settledHolder) settledHolder.removeChild(previousCommand);
  previousCommand = command;
  previousLink.set(command);
  if (command && !command->getParent()) settledHolder.addChild(command);
}

void Navigator::setCurrent(NavCommand* command) {
  currentCommand = command;
  currentLink.set(command);
}

// Without this the raw pointers would dangle once other code releases a watched command.
bool Navigator::onEvent(const Event& event) {
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &previousLink) previousCommand = nullptr;
  if (event.type == EVENT_LINK_CLEARED && event.pLink == &currentLink) currentCommand = nullptr;
  return QelBase::onEvent(event);
}

void Navigator::tick(double time, double delta) {
  {
    ClientScope scope;
    if (!scope.bActive) chain();
  }
  // The settled pose is written first because the blend below starts from it.
  if (previousCommand) {
    previousCommand->tick(time, delta);
    position = previousCommand->getPosition();
    heading = previousCommand->getWorldHeading();
  }
  if (NavCommand* current = currentCommand) {
    current->tick(time, delta);
    const int32_t type = current->influenceInterpolation;
    // Interpolation type 0, or no settled command to blend from, gives the current command the
    // whole pose.
    if (type == 0 || !previousCommand) {
      position = current->getPosition();
      heading = current->getWorldHeading();
    } else {
      const float t = current->influence;
      position = ease(position, current->getPosition(), type, t);
      headingBlend.type = type;
      // The reset flag is true on the first blended frame after a command settles. It is cleared
      // only when a current command exists, so it waits through frames with an empty queue.
      headingBlend.setTarget(bResetHeadingBlend, heading, current->getWorldHeading());
      heading = headingBlend.evaluate(t);
    }
    bResetHeadingBlend = false;
  }
  applyOrientation();
}

void Navigator::chain() {
  if (currentCommand && currentCommand->bDone) {
    NavCommand* finished = currentCommand;
    // The command must leave the child list first: only without a parent does setPrevious put it
    // in the holder.
    RPC_QelBase_removeChild::call(this, finished);
    RPC_Navigator_commandFinished::call(this, finished);
    // When a looping queue runs empty, settling none pushes out the command that just settled. In
    // mode 1 a lone command is thus queued again at once, and the code below finds it as the first
    // child.
    if (!pFirstChild && loopMode != 0) commandFinished(nullptr);
  }
  auto* first = rememberedCast<NavCommand>(static_cast<QelBase*>(pFirstChild));
  if (currentCommand != first) RPC_Navigator_setCurrentCommand::call(this, first);
  // The start takes the settled command's own position and heading together with its target, not
  // the world pose that tick reads. With nothing settled, the navigator's last pose serves,
  // without a target.
  if (currentCommand && currentCommand->bNeedsStart) {
    if (previousCommand)
      currentCommand->sendStart(previousCommand->position, previousCommand->heading, previousCommand->getTarget());
    else
      currentCommand->sendStart(position, heading, nullptr);
    currentCommand->bNeedsStart = false;
  }
}

// In mode 1 a heading of 0 gives -0.5, a quarter turn about 0 and a half turn 0.5. An unlisted
// mode leaves the rotation as it was.
void Navigator::applyOrientation() {
  switch (orientationMode) {
    case 0: rotation = 0.0f; break;
    case 1: rotation = tilt(heading, -0.5); break;
    case 2: rotation = tilt(heading, -0.25); break;
    case 3: rotation = tilt(heading, -0.125); break;
    case 4: rotation = tilt(heading, -0.0625); break;
    case 5:
    case 6: rotation = heading; break;
    case 7: rotation = heading + InterpolatedValue::PI; break;
    default: break;
  }
}

void Navigator::render() {
  if (currentCommand) currentCommand->render();
}

void Navigator::netSerializeState(Packet& packet) {
  QelBase::netSerializeState(packet);
  ioReference(packet, owner, u"a navigator's owner that is no enemy");
  headingBlend.netSerializeState(packet);
  // Reading into locals lets the setters update the links and the holder along with the pointers.
  NavCommand* settled = previousCommand;
  NavCommand* current = currentCommand;
  ioReference(packet, settled, u"a settled command that is no navigation command");
  ioReference(packet, current, u"a current command that is no navigation command");
  if (!packet.isWriting()) {
    if (settled != previousCommand) setPrevious(settled);
    if (current != currentCommand) setCurrent(current);
  }
  packet.doVarInt(&loopMode);
  packet.doVarInt(&orientationMode);
}

void Navigator::local_setOwner(QelBase* newOwner) { owner = dynamic_cast<Navigable*>(newOwner); }

// The settled command is not in the child list, so releaseChildren does not reach it; it is
// remembered here and released by itself.
void Navigator::local_stop() {
  RPC_QelBase_releaseChildren::call(this);
  NavCommand* settled = previousCommand;
  setPrevious(nullptr);
  setCurrent(nullptr);
  if (settled) settled->release();
}

// The rest command is settled directly and never queued, so the next command starts and blends
// from it. It is registered before the calls made on it, and has its pose and target before it
// settles.
void Navigator::local_setPosition(V3 point, float pointHeading, QelBase* pointTarget) {
  RPC_Navigator_stop::call(this);
  auto* rest = new NavPoint();
  if (ReplicationRole::current) ReplicationRole::current->registerObject(rest);
  rest->setup(point, pointHeading);
  RPC_QelBase_netPostReplicate::call(rest);
  RPC_QelBase_netPostReplicateLate::call(rest);
  RPC_NavCommand_setTarget::call(rest, pointTarget);
  RPC_Navigator_commandFinished::call(this, rest);
}

void Navigator::local_setLoopMode(int32_t mode) { loopMode = mode; }

void Navigator::local_setOrientationMode(int32_t mode) { orientationMode = mode; }

void Navigator::local_setCurrentCommand(NavCommand* command) { setCurrent(command); }

bool Navigator::acceptsCall(const RPC& call, UString& why) const {
  if (const auto* start = dynamic_cast<const RPC_Navigator_startCommand*>(&call)) {
    const NavCommand* command = std::get<0>(start->args);
    bool bFree = command && !command->pParent;
    // Taking an ancestor as a child would close a loop in the object tree, so the walk goes from
    // the navigator up to the root.
    for (const QelBase* a = this; a && bFree; a = a->getParent()) bFree = a != command;
    if (!bFree) {
      why = command ? UString(u"a command that is no free object") : UString(u"no command");
      return false;
    }
  } else if (const auto* finished = dynamic_cast<const RPC_Navigator_commandFinished*>(&call)) {
    // The command that settles is a new one or one of the navigator's own,
    // never the settled one that it replaces and lets go.
    const NavCommand* command = std::get<0>(finished->args);
    // The settled command is refused because local_commandFinished may release the one it replaces
    // and would then keep a pointer to it.
    if (command && (command == previousCommand || (command->pParent && command->pParent != this))) {
      why = u"a finished command that is not the navigator's to settle";
      return false;
    }
  }
  return QelBase::acceptsCall(call, why);
}

void Navigator::local_startCommand(NavCommand* command) {
  RPC_QelBase_addChild::call(this, command);
  RPC_NavCommand_setNavigator::call(command, this);
  RPC_NavCommand_restart::call(command);
}

// Clearing the settled slot first frees the replaced command from its holder, as startCommand
// needs one without a parent. From mode 3, two replaced commands are released, which brings the
// mode to 1; later ones are queued again.
void Navigator::local_commandFinished(NavCommand* command) {
  if (NavCommand* replaced = previousCommand) {
    setPrevious(nullptr);
    if (loopMode == 1) {
      startCommand(replaced);
    } else {
      replaced->release();
      if (loopMode != 0) --loopMode;
    }
  }
  bResetHeadingBlend = true;
  setPrevious(command);
}

void Navigator::setOwner(Navigable* newOwner) { RPC_Navigator_setOwner::call(this, newOwner); }
void Navigator::stop() { RPC_Navigator_stop::call(this); }
void Navigator::setPosition(V3 point, float pointHeading, Navigable* pointTarget) {
  RPC_Navigator_setPosition::call(this, point, pointHeading, pointTarget);
}
void Navigator::setLoopMode(int32_t mode) { RPC_Navigator_setLoopMode::call(this, mode); }
void Navigator::setOrientationMode(int32_t mode) { RPC_Navigator_setOrientationMode::call(this, mode); }
void Navigator::startCommand(NavCommand* command) { RPC_Navigator_startCommand::call(this, command); }
void Navigator::commandFinished(NavCommand* command) { RPC_Navigator_commandFinished::call(this, command); }
