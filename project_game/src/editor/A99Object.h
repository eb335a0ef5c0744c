#pragma once
// The base of the level items that take part in spawning. It keeps, per item,
// the objects it spawned by spawn sequence (entry i of spawnedObjects belongs
// to sequence i), so that other items can find the object that an item
// spawned under a sequence. The base spawns nothing: a class that creates
// in-game objects overrides spawnInGameObject and, when its caller files the
// result, getSpawnedObjectList.

#include <cstdint>

#include "editor/EditorObject.h"

class A99Object : public EditorObject {
  QEL_DECLARE_CLASS(A99Object)

 public:
  // The editor skin "editor_icons:0".
  A99Object();

  // Creates the in-game object the item stands for on the server's role,
  // records it under the sequence and returns it without a parent (none when
  // nothing was spawned). Fatal in the base: "Cannot spawn abstract object.".
  virtual QelBase* spawnInGameObject(int32_t& sequence);
  // The session's container into which a caller puts the spawned object.
  // Fatal in the base: "Undefined spawned object list.".
  virtual QelBase* getSpawnedObjectList();

  // Sequences run from 0 to below this; one beyond is fatal.
  static constexpr int32_t kMaxSpawnSequence = 1 << 16;
  // The object becomes entry `sequence`: a shorter list is first filled with
  // empty entries, an existing entry is replaced (its object lives on).
  void runtime_addSpawnedObject(int32_t sequence, QelBase* object);
  // The object of entry `sequence`: fatal beyond the list ("Spawnsequence %d
  // requested, only %d present.") and for an empty entry ("result!=NULL").
  QelBase* runtime_getSpawnedObject(int32_t sequence);
  // The same lookup for a caller that copes with an empty entry (its object
  // died in play): none there; fatal only beyond the list.
  QelBase* runtime_findSpawnedObject(int32_t sequence);

  // The caller's side of a spawn: sequence 0, spawnInGameObject, and for an
  // object that came back the add-child call on the item's container, run
  // here and sent to the other side. The object, or none.
  static QelBase* spawnIntoList(A99Object& item);

  // Entries (QelObjectRef) by sequence; run-time state, never stored.
  QelBase spawnedObjects;

 protected:
  // The steps that bring one new in-game object into play for a spawn, in
  // their fixed order: registered under the role's next UID, its set-up (the
  // class's construct call or first set-up call), then the two post-replicate
  // calls. A spawn runs inside the trigger's call that runs on every peer, so
  // each call runs on this peer and is sent nowhere; no spawn command is
  // written.
  template <class T, class Setup>
  static T* makeInGame(T* object, Setup&& setup) {
    registerInGame(object);
    setup(*object);
    postReplicateInGame(object);
    return object;
  }
  // makeInGame of a new T, recorded under the sequence.
  template <class T, class Setup>
  T* spawnRecorded(int32_t sequence, Setup&& setup) {
    T* object = makeInGame(new T, setup);
    runtime_addSpawnedObject(sequence, object);
    return object;
  }
  // NetRole::registerObject with UID 0 on the current role (none outside a
  // session).
  static void registerInGame(QelBase* object);
  // RPC_QelBase_netPostReplicate, then RPC_QelBase_netPostReplicateLate.
  static void postReplicateInGame(QelBase* object);
};
