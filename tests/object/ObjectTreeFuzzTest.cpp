// Random, mutated and truncated buffers read as object trees: reading must
// never end the program or leave its buffers (the sanitizer build checks
// that), must keep the tree a tree, and must leave no object behind when the
// data is malformed.

#include <gtest/gtest.h>

#include <random>

#include "SerialiseFixture.h"
#include "support/FuzzRun.h"
#include "support/object/ObjectProbe.h"
#include "support/object/PacketTestUtil.h"

namespace ObjectTreeFuzzTest {

namespace {

using ObjectTreeFuzz = ObjectTest;

// Every node's children point back at it, and no node is its own ancestor.
void expectTree(const BasicLink* node, int depth = 0) {
  ASSERT_LT(depth, 200) << "a cycle";
  for (const BasicLink* c = node->pFirstChild; c; c = c->pNext) {
    ASSERT_EQ(c->pParent, node);
    if (c->pNext) {
      ASSERT_EQ(c->pNext->pPrev, c);
    }
    expectTree(c, depth + 1);
  }
  if (node->pFirstChild) {
    ASSERT_EQ(node->pFirstChild->pPrev, nullptr);
  }
}

Bytes mutate(const Bytes& good, std::mt19937& rng) {
  Bytes b = good;
  switch (rng() % 4) {
    case 0:  // cut short
      b.resize(rng() % (b.size() + 1));
      break;
    case 1:  // a few bytes changed
      for (int k = 0, n = 1 + int(rng() % 4); k < n && !b.empty(); ++k) b[rng() % b.size()] = uint8_t(rng());
      break;
    case 2:  // a few bits flipped
      for (int k = 0, n = 1 + int(rng() % 4); k < n && !b.empty(); ++k)
        b[rng() % b.size()] ^= uint8_t(1u << (rng() % 8));
      break;
    default:  // pure noise
      b.resize(rng() % 200);
      for (auto& x : b) x = uint8_t(rng());
  }
  return b;
}

TEST_F(ObjectTreeFuzz, DocumentsReadWholeOrNotAtAll) {
  std::unique_ptr<Gadget> original(buildSampleTree());
  const Bytes good = documentOf(original.get());
  const int baseline = live.getCount();
  const FuzzRun fuzz(20240601, 6000);
  std::mt19937 rng(fuzz.seed());
  int whole = 0;
  for (int iteration = 0; iteration < fuzz.rounds(); ++iteration) {
    Bytes bytes = mutate(good, rng);
    // Some noise starts like a document: index 1 and a known class.
    if (bytes.size() > 5 && rng() % 2) {
      bytes[0] = 0x01;
      const uint32_t hash = (rng() % 2 ? Gadget::staticClass() : Plain::staticClass())->hash;
      for (int k = 0; k < 4; ++k) bytes[1 + k] = uint8_t(hash >> (8 * k));
    }
    auto in = indexReaderOf(bytes);
    QelBase* copy = in->readTree();
    if (copy) {
      ++whole;
      EXPECT_EQ(copy->pParent, nullptr);
      expectTree(copy);
      delete copy;
    }
    in.reset();
    ASSERT_EQ(live.getCount(), baseline) << "iteration " << iteration;
  }
  EXPECT_GT(whole, 0);
}

TEST_F(ObjectTreeFuzz, NetworkPacketsIntoALiveTree) {
  // The registered objects that references can name: the root itself, its
  // child, a grandchild, an object under another parent, free ones of both classes.
  Gadget root, child, free1, free2;
  Plain grandChild, plain, stranger;
  QelBase otherParent;
  Gadget* pool[] = {&root, &child, &free1, &free2};
  Plain* plains[] = {&grandChild, &plain, &stranger};
  int32_t uid = 1;
  for (Gadget* g : pool) g->objectUID = uid++;
  for (Plain* p : plains) p->objectUID = uid++;
  std::vector<QelBase*> registered(std::begin(pool), std::end(pool));
  registered.insert(registered.end(), std::begin(plains), std::end(plains));
  ScopedLookup lookup(registered);
  auto restore = [&] {
    for (QelBase* o : registered)
      if (o->pParent) o->pParent->removeChild(o);
    root.addChild(&child);
    child.addChild(&grandChild);
    otherParent.addChild(&stranger);
    delete[] root.samples;
    root.samples = nullptr;
    root.sampleCount = 0;
  };
  restore();

  // A valid state of the root: its properties, then children 2 (already its child) and 3.
  root.partner = &free1;
  root.watch.set(&free2);
  root.sampleCount = 1;
  root.samples = new float[1]{4.0f};
  root.removeChild(&child);
  root.addChild(&free1);
  Packet w(PACKET_NETWORK, 1024);
  root.netSerialize(w);
  const Bytes good = bytesOf(w);
  restore();

  const FuzzRun fuzz(7, 6000);
  std::mt19937 rng(fuzz.seed());
  int clean = 0;
  for (int iteration = 0; iteration < fuzz.rounds(); ++iteration) {
    auto r = readerOf(mutate(good, rng));
    root.netSerialize(*r);
    if (!r->hasError()) ++clean;
    expectTree(&root);
    expectTree(&otherParent);
    EXPECT_EQ(root.pParent, nullptr);
    EXPECT_EQ(stranger.pParent, &otherParent);
    // Pointers hold objects of their class or none.
    EXPECT_TRUE(!root.partner || root.partner->getClass() == Gadget::staticClass());
    EXPECT_TRUE(!root.watch.get() || root.watch.get()->getClass() == Gadget::staticClass());
    EXPECT_TRUE(root.mode >= 0 && root.mode < 3);
    restore();
  }
  EXPECT_GT(clean, 0);
  root.watch.set(nullptr);
  for (QelBase* o : registered)
    if (o->pParent) o->pParent->removeChild(o);
}

} // namespace

}  // namespace ObjectTreeFuzzTest
