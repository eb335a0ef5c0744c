#pragma once
// A packet for whole object graphs (saved games, level documents, scratch
// copies): object references are running indices local to the packet. The
// first appearance of an object carries its class and contents, every later
// reference only its index, so one reference to a root writes its whole tree
// with shared and circular references kept. The packet owns none of the
// objects; those made while reading belong to whoever takes the root.
//
// A reference on the wire: the index (unsigned varint, 0 for none); at the
// first appearance also the class (doClassID), the contents (netSerializeState
// or netSerialize) and one bit: the object had a UID above 0 when written.
//
// Saved games come from outside: an index out of order, a class that names no
// class, has no factory or is no tree object, a graph deeper than MAX_DEPTH, or
// an object to register when the role's next UID is in use puts the packet
// into its error state, and readRoot then deletes what it made.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "object/Packet.h"

class PointerPacket : public Packet {
 public:
  static constexpr int MAX_DEPTH = 256;

  // PACKET_POINTERS is added to the flags; bStateOnly is true.
  explicit PointerPacket(uint32_t flags, int32_t capacity = -1);
  ~PointerPacket() override;

  // Writes or reads one reference as above. Reading an object written with a
  // UID above 0 runs its two post-replication hooks and registers it with the
  // current role, which gives it a UID of this side (and on a server tells the
  // clients). True unless the reference was none.
  bool doPointer2(QelBase** o) override;
  // Binds an object that writer and reader both hold already to the next
  // index, so that references to it resolve to the reader's own object.
  // Writing an object bound already writes index 0.
  void doKnownObject(QelBase* o);
  // After reading: netPostReplicate of every object bound, then
  // netPostReplicateLate of every one.
  void postReplicateAll();
  // A written packet turned into a readable one with fresh index tables, so
  // that the same packet reads back what it wrote.
  void rewindForReading();
  // Reads the root reference. When the packet is malformed every object made
  // while reading is released (the registered ones on every machine) and the
  // result is none; otherwise the root, which the caller owns.
  QelBase* readRoot();

  // What a first appearance carries: the replicated state (true) or the
  // whole object with all its properties (false).
  bool bStateOnly = true;
  std::unordered_map<const QelBase*, uint32_t> pointerToIndex;
  // Index - 1 to object, filled while reading.
  std::vector<QelBase*> indexToPointer;
  uint32_t nextIndex = 1;
  // The objects made while reading, in order.
  std::vector<QelBase*> created;

 private:
  bool readReference(QelBase** o);
  // Takes the index read as the next one, bound to the object.
  bool bindRead(uint32_t index, QelBase* o);

  int depth = 0;
};
