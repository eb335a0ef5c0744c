/*
 * Writes and reads object graphs in which both sides number the objects in the same order, by
 * first appearance. doPointer2 calls an object's serializer, which comes back to doPointer2 for
 * the references inside it, so nextIndex and depth are shared by the whole recursion. To read back
 * a packet just written, call rewindForReading first and then readRoot, which also cleans up after
 * a failed read.
 */
#include "net/PointerPacket.h"

#include "base/ClassInfo.h"
#include "base/ErrorManager.h"
#include "net/NetRole.h"
#include "object/EngineHooks.h"

PointerPacket::PointerPacket(uint32_t flags_, int32_t capacity_) : Packet(flags_ | PACKET_POINTERS, capacity_) {}

PointerPacket::~PointerPacket() {
  pointerToIndex.clear();
  indexToPointer.clear();
}

bool PointerPacket::doPointer2(QelBase** o) {
  if (!isWriting()) return readReference(o);
  uint32_t index = 0;
  if (!*o) {
    doUVarInt(&index);
    return false;
  }
  // One call both looks the object up and enters it if new. If A refers to B and B back to A, the
  // indices written are 1, 2 and 1.
  auto [it, bNew] = pointerToIndex.emplace(*o, nextIndex);
  index = it->second;
  doUVarInt(&index);
  if (!bNew) return true;
  // Entered before the contents, so that references back to the object from
  // its own contents write the index alone.
  ++nextIndex;
  // Writing stops at the same depth at which readReference refuses to go on, so a graph that could
  // be written is not too deep to read.
  QEL_ASSERT(depth<MAX_DEPTH);
  const ClassInfo* c = (*o)->getClass();
  doClassID(&c);
  ++depth;
  if (bStateOnly) (*o)->netSerializeState(*this);
  else (*o)->netSerialize(*this);
  --depth;
  bool bNetworked = (*o)->objectUID > 0;
  doBoolean(&bNetworked);
  return true;
}

bool PointerPacket::bindRead(uint32_t index, QelBase* o) {
  if (index != nextIndex) {
    failRead(u"object index out of order");
    return false;
  }
  indexToPointer.push_back(o);
  ++nextIndex;
  return true;
}

bool PointerPacket::readReference(QelBase** o) {
  uint32_t index = 0;
  doUVarInt(&index);
  *o = nullptr;
  if (index == 0 || hasError()) return false;
  if (index < nextIndex) {
    *o = indexToPointer[index - 1];
    return true;
  }
  // A new object must carry exactly the next number. With two objects bound, 1 and 2 are
  // references back, 3 is new and 4 is an error.
  if (index != nextIndex || depth >= MAX_DEPTH) {
    failRead(index != nextIndex ? u"object index out of order" : u"object graph too deep");
    return false;
  }
  const ClassInfo* c = nullptr;
  doClassID(&c);
  if (!c) return false;
  if (!c->factory) {
    failRead(u"class without a factory");
    return false;
  }
  QelBase* object = c->create<QelBase>();
  if (!object) {
    failRead(u"class of no tree object");
    return false;
  }
  // Recorded before its contents are read, so that readRoot can also release an object whose
  // reading failed halfway.
  created.push_back(object);
  bindRead(index, object);
  ++depth;
  if (bStateOnly) object->netSerializeState(*this);
  else object->netSerialize(*this);
  --depth;
  bool bNetworked = false;
  doBoolean(&bNetworked);
  *o = object;
  if (hasError()) return true;
  // Objects first met inside the contents have already passed this point, so they are registered
  // before the object that refers to them.
  if (bNetworked) {
    // The UID this object would get may be taken: the counter can come from outside.
    if (THEROLE && !THEROLE->isNextObjectUIDFree()) {
      failRead(u"object ID not free");
      return true;
    }
    object->netPostReplicate();
    object->netPostReplicateLate();
    if (THEROLE) THEROLE->registerObject(object, 0);
  }
  return true;
}

void PointerPacket::doKnownObject(QelBase* o) {
  if (isWriting()) {
    uint32_t index = 0;
    auto [it, bNew] = pointerToIndex.emplace(o, nextIndex);
    if (bNew) index = nextIndex++;
    doUVarInt(&index);
    return;
  }
  uint32_t index = 0;
  doUVarInt(&index);
  // Index 0 means the writer had bound the object before, so no new number is used up here either.
  if (index == 0 || hasError() || index < nextIndex) return;
  bindRead(index, o);
}

void PointerPacket::postReplicateAll() {
  // The late hooks wait until every object has run its first one.
  for (QelBase* o : indexToPointer) o->netPostReplicate();
  for (QelBase* o : indexToPointer) o->netPostReplicateLate();
}

void PointerPacket::rewindForReading() {
  rewindToRead();
  pointerToIndex.clear();
  indexToPointer.clear();
  created.clear();
  // Numbering starts at 1 because 0 stands for no object.
  nextIndex = 1;
  depth = 0;
}

QelBase* PointerPacket::readRoot() {
  QelBase* root = nullptr;
  doPointer2(&root);
  if (!hasError()) return root;
  // Detached first, so that releasing one releases none of the others.
  for (QelBase* o : created)
    if (o->pParent) o->pParent->removeChild(o);
  for (QelBase* o : created) o->release();
  created.clear();
  indexToPointer.clear();
  nextIndex = 1;
  return nullptr;
}
