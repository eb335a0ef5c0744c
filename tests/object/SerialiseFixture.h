#pragma once
// Objects with a member of every property type, a registry of their classes of
// its own, and a packet whose references are running indices that carry an
// object's class and whole stored form at its first appearance, so that object
// trees can be written and read back in tests.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/ClassInfo.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/QelBase.h"
#include "object/RuntimeClassManager.h"
#include "object/TargetLink.h"

// The registry of the test classes, apart from the program's.
RuntimeClassManager& testClasses();

// A plain object of its own class, without properties of its own.
class Plain : public QelBase {
  QEL_DECLARE_CLASS(Plain)
};

class Gadget : public QelBase {
  QEL_DECLARE_CLASS(Gadget)

 public:
  Gadget() = default;
  ~Gadget() override;
  void addPropertiesTo(PropertyContainer& container) override;

  int32_t count = 0;
  int32_t size = 0;
  int32_t bits = 0;
  bool on = false;
  uint32_t word = 0;
  UColor colour = 0;
  float speed = 0.0f;
  float angle = 0.0f;
  double delay = 0.0;
  UString label;
  int32_t mode = 0;
  int32_t sampleCount = 0;
  float* samples = nullptr;  // the samples property allocates it when it reads
  Gadget* partner = nullptr;
  TargetLink watch{this};
  Plain inner;
  int32_t scratch = 0;  // never stored
};

// Running indices from 1: the index, then at the object's first appearance its
// class hash (a raw word, looked up in testClasses()) and its netSerialize.
class IndexPacket : public Packet {
 public:
  static constexpr int MAX_DEPTH = 64;

  explicit IndexPacket(uint32_t flags = PACKET_POINTERS | PACKET_PERSISTENT, int32_t capacity = 65536)
      : Packet(flags, capacity) {}

  bool doPointer2(QelBase** o) override;

  // Reads the root reference. A malformed packet, or one that leaves a created
  // object outside the root's tree, gives nullptr with every object it created
  // deleted; otherwise the root, which the caller owns.
  QelBase* readTree();

  std::vector<QelBase*> created;

 private:
  std::unordered_map<const QelBase*, uint32_t> indexOf;
  int depth = 0;
};

// While it lives, network packets find these objects by their UIDs.
struct ScopedLookup {
  explicit ScopedLookup(std::vector<QelBase*> objects);
  ~ScopedLookup();
  ScopedLookup(const ScopedLookup&) = delete;
  ScopedLookup& operator=(const ScopedLookup&) = delete;
};

// A tree of three gadgets with a plain object below a sub-object, references
// across it (back to the root, forward to a later sibling), a float array and
// a child that the stored form leaves out.
Gadget* buildSampleTree();

// The bytes of an index packet that holds the tree of root.
std::vector<uint8_t> documentOf(QelBase* root);

// A reading index packet holding exactly these bytes.
inline std::unique_ptr<IndexPacket> indexReaderOf(const std::vector<uint8_t>& bytes,
                                                  uint32_t flags = PACKET_POINTERS | PACKET_PERSISTENT) {
  auto p = std::make_unique<IndexPacket>(flags, int32_t(bytes.size()));
  std::vector<uint8_t> copy = bytes;
  p->doBytes(copy.data(), int32_t(copy.size()));
  p->rewindToRead();
  return p;
}
