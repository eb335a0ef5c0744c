#pragma once
// The steps by which a wave's builder brings one replicated object into play,
// in their fixed order: the object made with new and its in-place constructor
// (by the caller), registered under the role's next UID, its construct step
// (the class's construct call, or the first set-up call of a class without
// one), the two post-replicate calls, then its placement: added to a
// container, handed to an owner (a group or generator) by the owner's
// add-member call, or, for a navigation command, started on a navigator after
// its further set-up calls. A builder runs inside a call that runs on both
// sides, so every call here runs on this peer at once and is sent nowhere.
//
//   auto* e = WaveSpawn::into(WaveSpawn::enemyContainer(), new Enemy, [](Enemy& o) { o.construct(); });
//   WaveSpawn::member([&](QelBase* m) { group->addMember(m); }, new Enemy, construct);
//   WaveSpawn::command(navigator, new NavGoto, [](NavGoto& c) { c.setSpeed(80); }, further);
//
// The construct step and the add-member call are the caller's, since each
// class has its own; a step is a callable taking the object.

class Navigator;
class NavCommand;
class QelBase;

class WaveSpawn {
 public:
  // Registration, construct step and post-replicate calls; the object.
  template <class T, class Construct>
  static T* prepare(T* object, Construct&& construct) {
    registerNew(object);
    construct(*object);
    postReplicate(object);
    return object;
  }
  // Into a container (the enemy or path container): RPC_QelBase_addChild last.
  template <class T, class Construct>
  static T* into(QelBase* container, T* object, Construct&& construct) {
    prepare(object, construct);
    addTo(container, object);
    return object;
  }
  // A member of an owner: in the place of the container, the owner's
  // add-member call with the object.
  template <class T, class Construct, class AddMember>
  static T* member(AddMember&& addMember, T* object, Construct&& construct) {
    prepare(object, construct);
    addMember(static_cast<QelBase*>(object));
    return object;
  }
  // A navigation command: its first set-up call as the construct step, its
  // further set-up calls, then RPC_Navigator_startCommand; it goes into no
  // container.
  template <class T, class FirstSetup, class FurtherSetup>
  static T* command(Navigator* navigator, T* command, FirstSetup&& first, FurtherSetup&& further) {
    prepare(command, first);
    further(*command);
    startOn(navigator, command);
    return command;
  }

  // NetRole::registerObject(object, 0) on the current role (none outside a session).
  static void registerNew(QelBase* object);
  // RPC_QelBase_netPostReplicate, then RPC_QelBase_netPostReplicateLate.
  static void postReplicate(QelBase* object);
  // RPC_QelBase_addChild with the container as target.
  static void addTo(QelBase* container, QelBase* object);
  // RPC_Navigator_startCommand.
  static void startOn(Navigator* navigator, NavCommand* command);

  // The current game controller's enemy container (every enemy, group,
  // generator, grid, barrier and target area that is no member) and path
  // container (the paths, drawn behind the enemies); none without a controller.
  static QelBase* enemyContainer();
  static QelBase* pathContainer();
};
