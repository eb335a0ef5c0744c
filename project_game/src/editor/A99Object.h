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

  // The object becomes entry `sequence`: a shorter list is first filled with
  // empty entries, an existing entry is replaced (its object lives on).
  void runtime_addSpawnedObject(int32_t sequence, QelBase* object);
  // The object of entry `sequence`: fatal beyond the list ("Spawnsequence %d
  // requested, only %d present.") and for an empty entry ("result!=NULL").
  QelBase* runtime_getSpawnedObject(int32_t sequence);

  // The caller's side of a spawn: sequence 0, spawnInGameObject, and for an
  // object that came back the add-child call on the item's container, run
  // here and sent to the other side. The object, or none.
  static QelBase* spawnIntoList(A99Object& item);

  // Entries (QelObjectRef) by sequence; run-time state, never stored.
  QelBase spawnedObjects;
};
