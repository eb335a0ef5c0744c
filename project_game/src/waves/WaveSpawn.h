#pragma once
// The steps by which a wave's builder brings one replicated object of class T
// into play, in their fixed order: the object made, registered under the
// role's next UID, its construct step (the class's construct call unless the
// builder names another, such as the first set-up call of a class without
// one), the two post-replicate calls, then its placement: added to a
// container, handed to an owner (a group or a generator) by the owner's
// add-member call, or, for a navigation command, started on a navigator after
// its further set-up calls. A builder runs inside a call that runs on both
// sides, so every call here runs on this peer at once and is sent nowhere.
//
//   auto* master = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
//                                                   [](EnemyGeneratorN& g) { g.construct(1); });
//   auto* formation = WaveSpawn::memberOf<EnemyGroup>(*master);
//   WaveSpawn::command<NavGoto>(enemy->navigator, [](NavGoto& c) { c.setSpeed(80); }, further);
//
// A step is a callable taking the object.

#include <cstdint>

class Navigator;
class NavCommand;
class NavKill;
class QelBase;

class WaveSpawn {
 public:
  // The construct step of a class with a construct call of no arguments.
  struct Construct {
    template <class T>
    void operator()(T& object) const {
      object.construct();
    }
  };
  // No further set-up.
  struct NoSetup {
    template <class T>
    void operator()(T&) const {}
  };

  // A new T: registered, its construct step, the post-replicate calls.
  template <class T, class ConstructStep = Construct>
  static T* make(ConstructStep&& construct = {}) {
    T* object = new T;
    registerNew(object);
    construct(*object);
    postReplicate(object);
    return object;
  }
  // ... then into a container (the enemy or path container): RPC_QelBase_addChild last.
  template <class T, class ConstructStep = Construct>
  static T* into(QelBase* container, ConstructStep&& construct = {}) {
    T* object = make<T>(construct);
    addTo(container, object);
    return object;
  }
  // ... then a member of the owner, by the owner's add-member call.
  template <class T, class Owner, class ConstructStep = Construct>
  static T* memberOf(Owner& owner, ConstructStep&& construct = {}) {
    T* object = make<T>(construct);
    owner.addMember(object);
    return object;
  }
  // A navigation command: its first set-up call as the construct step, its
  // further set-up calls, then RPC_Navigator_startCommand; it goes into no
  // container.
  template <class T, class FirstSetup, class FurtherSetup = NoSetup>
  static T* command(Navigator* navigator, FirstSetup&& first, FurtherSetup&& further = {}) {
    T* object = make<T>(first);
    further(*object);
    startOn(navigator, object);
    return object;
  }

  // The removal at the end of a navigator's chain: a NavKill registered and
  // started, with no set-up and no post-replicate calls.
  static NavKill* removalOn(Navigator* navigator);
  // A draw from the session's NetRandom in [0, range); 0 outside a session.
  static float drawF(float range);
  // A draw from the session's NetRandom in 0 .. range - 1; 0 outside a session.
  static int32_t drawI(int32_t range);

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
