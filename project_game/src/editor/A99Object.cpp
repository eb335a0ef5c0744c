#include "editor/A99Object.h"

#include "base/ErrorManager.h"
#include "object/BasicLink.h"
#include "object/ReplicationRole.h"
#include "world/QelObjectRef.h"

QEL_REGISTER_CLASS(A99Object, EditorObject, QEL_FACTORY(A99Object));

A99Object::A99Object() { editorSkin = findEditorSkin(u"editor_icons:0"); }


QelBase* A99Object::spawnInGameObject(int32_t& /*sequence*/) { QEL_FATAL(u"Cannot spawn abstract object."); }

QelBase* A99Object::getSpawnedObjectList() { QEL_FATAL(u"Undefined spawned object list."); }

void A99Object::runtime_addSpawnedObject(int32_t sequence, QelBase* object) {
  // A negative sequence would silently replace entry 0.
  QEL_ASSERT(sequence>=0);
  // A level file's starting sequence far beyond any spawn count would fill
  // the list with millions of empty entries until memory ran out.
  if (sequence >= kMaxSpawnSequence)
    QEL_FATAL(u"Spawnsequence %d is beyond the largest, %d.", sequence, kMaxSpawnSequence - 1);
  const int32_t n = spawnedObjects.getChildCount();
  if (sequence < n) {
    BasicLink* existing = spawnedObjects.pFirstChild;
    for (int32_t i = 0; i < sequence; ++i) existing = existing->pNext;
    QEL_ASSERT(existing!=NULL);
    auto* entry = new QelObjectRef(object);
    spawnedObjects.insertChildAfter(entry, existing);
    static_cast<QelBase*>(existing)->release();
    return;
  }
  for (int32_t i = n; i < sequence; ++i) spawnedObjects.addChild(new QelObjectRef());
  spawnedObjects.addChild(new QelObjectRef(object));
}

QelBase* A99Object::runtime_getSpawnedObject(int32_t sequence) {
  QelBase* result = runtime_findSpawnedObject(sequence);
  QEL_ASSERT(result!=NULL);
  return result;
}

QelBase* A99Object::runtime_findSpawnedObject(int32_t sequence) {
  QEL_ASSERT(sequence>=0);
  // A level file's starting sequence far beyond any spawn count would fill
  // the list with millions of empty entries until memory ran out.
  if (sequence >= kMaxSpawnSequence)
    QEL_FATAL(u"Spawnsequence %d is beyond the largest, %d.", sequence, kMaxSpawnSequence - 1);
  const int32_t n = spawnedObjects.getChildCount();
  if (sequence >= n) QEL_FATAL(u"Spawnsequence %d requested, only %d present.", sequence, n);
  BasicLink* entry = spawnedObjects.pFirstChild;
  for (int32_t i = 0; i < sequence; ++i) entry = entry->pNext;
  return static_cast<QelObjectRef*>(entry)->get();
}

void A99Object::registerInGame(QelBase* object) {
  if (ReplicationRole::current) ReplicationRole::current->registerObject(object, 0);
}

void A99Object::postReplicateInGame(QelBase* object) {
  object->sendNetPostReplicate();
  object->sendNetPostReplicateLate();
}

QelBase* A99Object::spawnIntoList(A99Object& item) {
  int32_t sequence = 0;
  QelBase* object = item.spawnInGameObject(sequence);
  if (object) item.getSpawnedObjectList()->sendAddChild(object);
  return object;
}
