// The stored form and the replicated state of objects: properties in order,
// the marker, the child list, and trees written and read back.

#include <gtest/gtest.h>

#include <memory>

#include "object/PropertySubObject.h"
#include "SerialiseFixture.h"
#include "support/object/ObjectProbe.h"
#include "support/object/PacketTestUtil.h"
#include "support/TestUtf.h"

namespace ObjectSerialiseTest {

namespace {

using ObjectSerialise = ObjectTest;

// A bare object with state 3, one second in it and a pending change that never travels.
void setUpState(QelBase& o) {
  o.state = 3;
  o.timeInState = 1.0;
  o.stateLeft = 2.0;
  o.stateGoto = 4;
}

TEST_F(ObjectSerialise, BareObjectInANetworkPacket) {
  QelBase o;
  setUpState(o);
  Packet w(PACKET_NETWORK, 64);
  o.netSerialize(w);
  // state, timeInState as a 16-bit float, the has-children bit.
  EXPECT_EQ(bytesOf(w), (Bytes{0x03, 0x00, 0x3C, 0x00}));

  QelBase copy;
  copy.objectUID = 12;
  auto r = readerOf(bytesOf(w));
  copy.netSerialize(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(r->remaining(), 0);
  EXPECT_EQ(copy.state, 3);
  EXPECT_EQ(copy.timeInState, 1.0);
  EXPECT_EQ(copy.stateLeft, 0.0);
  EXPECT_EQ(copy.stateGoto, 0);
  EXPECT_EQ(copy.objectUID, 12);
}

TEST_F(ObjectSerialise, ChildListsByPacketKind) {
  QelBase o;
  setUpState(o);
  auto child = [&](int32_t uid, bool bSkip) {
    QelBase* c = new QelBase();
    c->objectUID = uid;
    c->bSkipSerialize = bSkip;
    o.addChild(c);
    return c;
  };
  child(7, false);
  child(0, false)->bDead = true;  // dead and unregistered
  child(9, false)->bHidden = true;
  child(11, true);  // left out of the stored form, not of the state
  struct {
    uint32_t flags;
    bool bState;
    Bytes bytes;
  } cases[] = {
      {PACKET_NETWORK, false, {0x03, 0x00, 0x3C, 0x01, 0x07, 0x09, 0x00}},
      {PACKET_NETWORK, true, {0x01, 0x07, 0x09, 0x0B, 0x00}},
      {PACKET_POINTERS, true, {0x01, 0x07, 0x09, 0x0B, 0x00}},
  };
  for (const auto& c : cases) {
    Packet w(c.flags, 64);
    if (c.bState) o.netSerializeState(w);
    else o.netSerialize(w);
    EXPECT_EQ(bytesOf(w), c.bytes) << c.flags << " " << c.bState;
  }
}

TEST_F(ObjectSerialise, AllChildrenLeftOutStillWriteTheList) {
  QelBase o;
  QelBase* c = new QelBase();
  o.addChild(c);
  Packet w(PACKET_NETWORK, 16);
  o.netSerialize(w);
  EXPECT_EQ(bytesOf(w), (Bytes{0x00, 0x00, 0x00, 0x01, 0x00}));
  QelBase copy;
  auto r = readerOf(bytesOf(w));
  copy.netSerialize(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(copy.pFirstChild, nullptr);
}

TEST_F(ObjectSerialise, ReadingAppendsToTheExistingChildren) {
  QelBase root, existing, a, b;
  a.objectUID = 2;
  b.objectUID = 3;
  root.addChild(&existing);
  ScopedLookup lookup({&a, &b});
  auto r = readerOf({0x01, 0x02, 0x03, 0x00});
  root.netSerializeState(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(root.getChildCount(), 3);
  EXPECT_EQ(existing.pNext, &a);
  EXPECT_EQ(a.pNext, &b);
  EXPECT_EQ(b.pParent, &root);
  root.removeChild(&b);
  root.removeChild(&a);
  root.removeChild(&existing);
}

TEST_F(ObjectSerialise, WrongMarkerIsADamagedDocument) {
  QelBase o;
  Packet w(PACKET_POINTERS | PACKET_PERSISTENT, 64);
  o.netSerialize(w);
  Bytes bytes = bytesOf(w);
  EXPECT_EQ(bytes, (Bytes{0x00, 0x00, 0x00, 0xFB, 0xFC, 0xFD, 0xFE, 0x00}));
  bytes[5] ^= 0x10;
  QelBase copy;
  auto r = readerOf(bytes, PACKET_POINTERS | PACKET_PERSISTENT);
  copy.netSerialize(*r);
  EXPECT_TRUE(r->hasError());
  EXPECT_EQ(UString(r->getErrorReason()), u"marker==0xfefdfcfb");
}

TEST_F(ObjectSerialise, ChildrenThatWouldBreakTheTreeAreMalformed) {
  QelBase grand, root, inner, other, stranger, free1;
  grand.objectUID = 1;
  root.objectUID = 2;
  inner.objectUID = 3;
  stranger.objectUID = 4;
  free1.objectUID = 5;
  grand.addChild(&root);
  root.addChild(&inner);
  other.addChild(&stranger);
  ScopedLookup lookup({&grand, &root, &inner, &stranger, &free1});
  struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"itself", {0x01, 0x02, 0x00}},
      {"its parent", {0x01, 0x01, 0x00}},
      {"already its child", {0x01, 0x03, 0x00}},
      {"another's child", {0x01, 0x04, 0x00}},
      {"twice", {0x01, 0x05, 0x05, 0x00}},
  };
  for (const auto& c : cases) {
    auto r = readerOf(c.bytes);
    root.netSerializeState(*r);
    EXPECT_TRUE(r->hasError()) << c.what;
    EXPECT_EQ(root.getChildCount(), c.bytes[1] == 0x05 ? 2 : 1) << c.what;
    EXPECT_EQ(grand.pParent, nullptr);
    EXPECT_EQ(stranger.pParent, &other);
    if (free1.pParent) root.removeChild(&free1);
  }
  root.removeChild(&inner);
  grand.removeChild(&root);
  other.removeChild(&stranger);
}

// A sub-object is no tree link of its owner: the child list inside it must not
// name the reading object or one of its ancestors either.
TEST_F(ObjectSerialise, ASubObjectsChildListCannotNameItsOwnerOrAbove) {
  QelBase grand, parent;
  Plain free1;
  auto* reader = new Gadget();
  auto* child = new Plain();
  grand.objectUID = 1;
  parent.objectUID = 2;
  reader->objectUID = 3;
  free1.objectUID = 4;
  grand.addChild(&parent);
  parent.addChild(reader);
  reader->addChild(child);
  ScopedLookup lookup({&grand, &parent, reader, &free1});
  // The stored form of a gadget whose sub-object has one child: the object of that UID.
  auto formNaming = [](int32_t uid) {
    Gadget model;
    Plain stand;
    stand.objectUID = uid;
    model.inner.addChild(&stand);
    Packet w(PACKET_NETWORK, 1024);
    model.netSerialize(w);
    model.inner.removeChild(&stand);
    return bytesOf(w);
  };
  for (int32_t named : {3, 2, 1}) {
    SCOPED_TRACE(named);
    auto r = readerOf(formNaming(named));
    reader->netSerialize(*r);
    EXPECT_TRUE(r->hasError());
    EXPECT_EQ(UString(r->getErrorReason()), u"object appended twice or under itself");
    EXPECT_EQ(reader->inner.getChildCount(), 0);
    EXPECT_EQ(reader->getChildCount(), 1);
    EXPECT_EQ(reader->pFirstChild, child);
    EXPECT_EQ(reader->pParent, &parent);
    EXPECT_EQ(parent.pParent, &grand);
    EXPECT_EQ(grand.pParent, nullptr);
  }
  // A free object in the same place is appended to the sub-object.
  auto r = readerOf(formNaming(4));
  reader->netSerialize(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(free1.pParent, &reader->inner);
  reader->inner.removeChild(&free1);
  // The object leaves the tree and goes cleanly (the sanitizer build checks that).
  parent.removeChild(reader);
  delete reader;
  grand.removeChild(&parent);
}

// Describes the properties of an object but those whose texts hold serial
// numbers: the container's name and the sub-object.
UString contents(QelBase& o) {
  std::unique_ptr<PropertyContainer> tree(o.buildPropertyContainer());
  UString text;
  for (BasicLink* c = tree->pFirstChild; c; c = c->pNext)
    if (c->getClass() != PropertySubObject::staticClass()) text += static_cast<Property*>(c)->describe() + u";";
  return text;
}

TEST_F(ObjectSerialise, TreeRoundTripThroughADocument) {
  std::unique_ptr<Gadget> original(buildSampleTree());
  auto in = indexReaderOf(documentOf(original.get()));
  std::unique_ptr<Gadget> copy(static_cast<Gadget*>(in->readTree()));
  ASSERT_NE(copy, nullptr) << (in->hasError() ? toUtf8(in->getErrorReason()) : std::string());
  EXPECT_EQ(in->remaining(), 0);
  ASSERT_EQ(in->created.size(), 4u);

  ASSERT_EQ(copy->getChildCount(), 2);  // unregistered children stay, the helper does not
  auto* a = static_cast<Gadget*>(copy->pFirstChild);
  auto* b = static_cast<Gadget*>(copy->pLastChild);
  EXPECT_EQ(copy->scratch, 0);
  original->scratch = 0;
  EXPECT_EQ(contents(*copy), contents(*original));
  EXPECT_EQ(copy->partner, b);
  EXPECT_EQ(copy->watch.get(), a);
  EXPECT_EQ(a->partner, copy.get());
  EXPECT_EQ(a->watch.get(), b);
  ASSERT_NE(a->inner.pFirstChild, nullptr);
  EXPECT_EQ(a->inner.pFirstChild->getClass(), Plain::staticClass());
  EXPECT_EQ(b->inner.state, 4);
  EXPECT_TRUE(b->on);
  ASSERT_NE(copy->samples, nullptr);
  EXPECT_EQ(copy->samples[2], 1e-3f);
  EXPECT_EQ(copy->speed, 0.1f);
  EXPECT_EQ(copy->state, 7);
}

TEST_F(ObjectSerialise, MalformedDocumentsReleaseWhatTheyCreated) {
  std::unique_ptr<Gadget> original(buildSampleTree());
  const Bytes good = documentOf(original.get());
  const int baseline = live.getCount();
  // Cut short anywhere, the document reads as nothing and leaves nothing behind.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_EQ(indexReaderOf(Bytes(good.begin(), good.begin() + long(n)))->readTree(), nullptr) << n;
    EXPECT_EQ(live.getCount(), baseline) << n;
  }
}

} // namespace

}  // namespace ObjectSerialiseTest
