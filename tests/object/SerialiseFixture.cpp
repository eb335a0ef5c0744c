/*
 * Turns trees of Gadget and Plain objects into bytes and back, with doPointer2 serving both
 * directions. An object's contents are nested inside the first reference that reaches it, and
 * later references hold its index alone. Writer and reader must therefore meet references in the
 * same order, or their numbering drifts apart. buildSampleTree supplies the input, documentOf the
 * bytes, and readTree takes them back and checks the result.
 */
#include "SerialiseFixture.h"

#include "object/PropertyArray.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyBool.h"
#include "object/PropertyDouble.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/PropertyReference.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"

RuntimeClassManager& testClasses() {
  // Built at the first call, so the static ClassInfo definitions below can take its address during
  // start-up.
  static RuntimeClassManager manager;
  return manager;
}

ClassInfo Plain::classInfo_(ClassInfo::hashName(u"Plain"), u"Plain", &QelBase::classInfo_, QEL_FACTORY(Plain),
                            &testClasses());
ClassInfo Gadget::classInfo_(ClassInfo::hashName(u"Gadget"), u"Gadget", &QelBase::classInfo_, QEL_FACTORY(Gadget),
                             &testClasses());

namespace {
// The null ends this list, which is passed without a length; kModeNames is passed with an explicit
// 3 that must follow its size.
const char16_t* const kBitNames[] = {u"red", u"green", u"blue", nullptr};
const char16_t* const kModeNames[] = {u"idle", u"run", u"stop"};
} // namespace

// The link is cleared without telling this object, which is going.
Gadget::~Gadget() {
  // Members are destroyed after this body, so a link that still had its owner would report to a
  // half-destroyed Gadget.
  watch.pOwner = nullptr;
  delete[] samples;
}

void Gadget::addPropertiesTo(PropertyContainer& c) {
  QelBase::addPropertiesTo(c);
  c.add(new PropertyInt(u"count", 0, &count));
  c.add(new PropertyInt(u"size", PROPERTY_UNSIGNED, &size));
  c.add(new PropertyBitflag(u"bits", 0, &bits, kBitNames));
  c.add(new PropertyBool(u"on", 0, &on));
  c.add(new PropertyDWORD(u"word", 0, &word));
  c.add(new PropertyUColor(u"colour", 0, &colour));
  c.add(new PropertyFloat(u"speed", 0, &speed));
  c.add(new PropertyFloat(u"angle", PROPERTY_COMPACT, &angle));
  c.add(new PropertyDouble(u"delay", 0, &delay));
  c.add(new PropertyUString(u"label", 0, &label));
  c.add(new PropertyEnum(u"mode", 0, &mode, 3, kModeNames));
  PropertyContainer* group = c.add(new PropertyContainer(u"samples", 0));
  // The count precedes the array, whose length is read through the same &sampleCount when loading.
  group->add(new PropertyInt(u"n", 0, &sampleCount));
  group->add(new PropertyArray<float>(u"data", 0, &samples, &sampleCount));
  c.add(new PropertyReference(u"partner", 0, &partner));
  c.add(new PropertyLink<Gadget>(u"watch", PROPERTY_LINK, &watch));
  c.add(new PropertySubObject(u"inner", 0, &inner));
  c.add(new PropertyInt(u"scratch", PROPERTY_NOSTORE, &scratch));
}

bool IndexPacket::doPointer2(QelBase** o) {
  if (isWriting()) {
    uint32_t index = 0;
    if (*o) {
      // Numbered before its contents are written, so a cycle ends: while root (1) is being
      // written, a->partner = root emits just 1.
      auto [it, bNew] = indexOf.emplace(*o, uint32_t(indexOf.size() + 1));
      index = it->second;
      doUVarInt(&index);
      if (bNew) {
        uint32_t hash = (*o)->getClass()->hash;
        doU32(&hash);
        (*o)->netSerialize(*this);
      }
      return true;
    }
    // Null is index 0, which no object gets.
    doUVarInt(&index);
    return false;
  }
  uint32_t index = 0;
  doUVarInt(&index);
  *o = nullptr;
  if (index == 0 || hasError()) return false;
  if (index <= created.size()) {
    *o = created[index - 1];
    return true;
  }
  // A new object must take the next number. With two created, 1 and 2 refer back, 3 creates and 4
  // fails. The depth limit bounds the recursion through netSerialize.
  if (index != created.size() + 1 || depth >= MAX_DEPTH) {
    failRead(u"bad index");
    return false;
  }
  uint32_t hash = 0;
  doU32(&hash);
  const ClassInfo* c = testClasses().findByHash(hash);
  if (hasError() || !c) {
    failRead(u"unknown class");
    return false;
  }
  QelBase* object = c->create();
  // Listed before its contents are read, so nested references back to it resolve and readTree can
  // delete it after a later failure.
  created.push_back(object);
  ++depth;
  object->netSerialize(*this);
  --depth;
  *o = object;
  // True even if the contents failed to read; that shows in hasError(), which readTree checks.
  return true;
}

QelBase* IndexPacket::readTree() {
  QelBase* root = nullptr;
  doPointer2(&root);
  for (QelBase* o : created)
    if (o != root && !o->pParent) failRead(u"object outside the tree");
  // A null root also returns nullptr without an error. On success created still lists the objects,
  // though the caller now owns them.
  if (!hasError()) return root;
  // Detached first, so that deleting one deletes none of the others.
  for (QelBase* o : created)
    if (o->pParent) o->pParent->removeChild(o);
  for (QelBase* o : created) delete o;
  created.clear();
  return nullptr;
}

namespace {
// Shared by all ScopedLookup objects, so they must not overlap: a second replaces the list, and
// the first to go clears it for both.
std::vector<QelBase*> g_lookup;
QelBase* findInLookup(int32_t uid) {
  for (QelBase* o : g_lookup)
    if (o->objectUID == uid) return o;
  return nullptr;
}
} // namespace

ScopedLookup::ScopedLookup(std::vector<QelBase*> objects) {
  g_lookup = std::move(objects);
  Packet::findObjectByUID = &findInLookup;
}

ScopedLookup::~ScopedLookup() {
  Packet::findObjectByUID = nullptr;
  g_lookup.clear();
}

Gadget* buildSampleTree() {
  auto* root = new Gadget();
  auto* a = new Gadget();
  auto* b = new Gadget();
  root->addChild(a);
  root->addChild(b);
  root->addChild(new Plain())->bSkipSerialize = true;  // the editor's own helper
  a->inner.addChild(new Plain());
  root->count = -70;
  root->size = 300;
  root->bits = 5;
  root->on = true;
  root->word = 0xDEADBEEFu;
  root->colour = 0x80FF0000u;
  root->speed = 0.1f;
  root->angle = 3.140625f;  // exact in the compact form
  root->delay = 0.25;
  root->label = u"r\u00f6\u00f6t";
  root->mode = 2;
  // Must equal the length of the array allocated next.
  root->sampleCount = 3;
  root->samples = new float[3]{1.0f, -0.5f, 1e-3f};
  root->partner = b;
  root->watch.set(a);
  root->scratch = 99;  // never stored
  root->state = 7;
  a->partner = root;  // back to an object whose contents are still being written
  a->watch.set(b);    // forward to one not written yet
  a->label = u"a";
  b->on = true;
  b->inner.state = 4;
  return root;
}

std::vector<uint8_t> documentOf(QelBase* root) {
  IndexPacket w;
  // The packet is new, so root gets index 1; a null root yields just the index 0.
  w.doPointer2(&root);
  return std::vector<uint8_t>(w.buffer, w.buffer + w.getLength());
}
