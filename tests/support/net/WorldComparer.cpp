#include "support/net/WorldComparer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/StringUtils.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"

namespace {

std::string utf8(const UString& s) { return toUtf8(s); }

std::string hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

std::string refText(const QelBase* o) {
  if (!o) return "none";
  if (o->isValidUID()) return "#" + std::to_string(o->objectUID);
  return "local " + utf8(o->getClass()->name);
}

std::string pathOf(const QelBase* o, const NetRole& role) {
  std::string path;
  for (const QelBase* a = o; a && a != &role; a = a->getParent())
    path = "/" + utf8(a->getClass()->name) + (a->isValidUID() ? "#" + std::to_string(a->objectUID) : "") + path;
  if (o->getParent() == nullptr && o != role.root) path = "(detached)" + path;
  return path;
}

std::string parentText(const QelBase* o, const NetRole& role) {
  const QelBase* parent = o->getParent();
  if (!parent) return "none";
  if (parent == &role) return "role";
  return refText(parent);
}

std::string childrenText(const QelBase* o) {
  std::string s;
  for (BasicLink* c = o->pFirstChild; c; c = c->pNext) {
    const QelBase* child = static_cast<const QelBase*>(c);
    if (!child->isValidUID()) continue;
    if (!s.empty()) s += " ";
    s += "#" + std::to_string(child->objectUID);
  }
  return s;
}

std::vector<uint8_t> stateBytes(QelBase* o, Packet& scratch) {
  scratch.reset();
  o->netSerializeState(scratch);
  return std::vector<uint8_t>(scratch.buffer, scratch.buffer + scratch.getLength());
}

// The value of a leaf property as the comparison sees it: objects by UID,
// floats with every bit, the rest by text and packet form.
std::string valueOf(Property* p, Packet& packet) {
  char b[64];
  if (auto* pointer = dynamic_cast<PropertyPointer*>(p)) return refText(pointer->get());
  if (auto* f = dynamic_cast<PropertyFloat*>(p)) {
    std::snprintf(b, sizeof b, "%.9g", double(*f->pValue));
    return b;
  }
  if (auto* d = dynamic_cast<PropertyDouble*>(p)) {
    std::snprintf(b, sizeof b, "%.17g", *d->pValue);
    return b;
  }
  packet.reset();
  p->netSerializeProperty(packet);
  return utf8(p->toString()) + " [" + hex(std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength())) +
         "]";
}

struct PropertyWalk {
  const std::set<std::string>& ignored;
  NetRole& server;
  NetRole& client;
  Packet& scratch;
  std::string property, serverValue, clientValue;

  bool isIgnored(const std::string& path, const std::string& leaf) const {
    return ignored.count(path) || ignored.count(leaf);
  }

  // Builds both trees of an object (each with its own role current) and compares them.
  bool differs(QelBase* a, QelBase* b, const std::string& prefix) {
    ::ReplicationRole::current = &server;
    PropertyContainer* pa = a->buildPropertyContainer();
    ::ReplicationRole::current = &client;
    PropertyContainer* pb = b->buildPropertyContainer();
    ::ReplicationRole::current = nullptr;
    const bool bDiffers = differs(pa, pb, prefix);
    delete pa;
    delete pb;
    return bDiffers;
  }

  bool differs(Property* a, Property* b, const std::string& prefix) {
    BasicLink* ca = a->pFirstChild;
    BasicLink* cb = b->pFirstChild;
    for (; ca && cb; ca = ca->pNext, cb = cb->pNext) {
      auto* x = static_cast<Property*>(ca);
      auto* y = static_cast<Property*>(cb);
      const std::string leaf = utf8(x->name);
      const std::string path = prefix + leaf;
      if (x->getClass() != y->getClass() || x->name != y->name) {
        return found(path, utf8(x->getClass()->name) + " " + leaf, utf8(y->getClass()->name) + " " + utf8(y->name));
      }
      if ((x->flags & PROPERTY_NONETWORK) || isIgnored(path, leaf)) continue;
      if (dynamic_cast<PropertyContainer*>(x)) {
        if (differs(x, y, path + ".")) return true;
      } else if (auto* sub = dynamic_cast<PropertySubObject*>(x)) {
        if (differs(sub->pObject, static_cast<PropertySubObject*>(y)->pObject, path + ".")) return true;
      } else {
        ::ReplicationRole::current = &server;
        std::string va = valueOf(x, scratch);
        ::ReplicationRole::current = &client;
        std::string vb = valueOf(y, scratch);
        ::ReplicationRole::current = nullptr;
        if (va != vb) return found(path, va, vb);
      }
    }
    if (ca || cb) return found(prefix + "(properties)", ca ? "more" : "fewer", cb ? "more" : "fewer");
    return false;
  }

  bool found(const std::string& p, const std::string& a, const std::string& b) {
    property = p;
    serverValue = a;
    clientValue = b;
    return true;
  }
};

std::vector<int32_t> uidsOf(const NetRole& role) {
  std::vector<int32_t> uids;
  for (const auto& entry : role.objectMap) uids.push_back(entry.first);
  std::sort(uids.begin(), uids.end());
  return uids;
}

} // namespace

std::string LockstepDifference::describe() const {
  if (client < 0) return "no difference";
  return "client " + std::to_string(client) + ": " + objectPath + " " + property + ": server " + serverValue +
         ", client " + clientValue;
}

WorldComparer::WorldComparer()
    : scratchState(std::make_unique<Packet>(PACKET_NETWORK)), scratchValue(std::make_unique<Packet>(0, 65536)) {}

WorldComparer::~WorldComparer() = default;

LockstepDifference WorldComparer::compare(NetRole& s, NetRole& c, int index) {
  NetRole* const previous = THEROLE;
  LockstepDifference d;
  auto differ = [&](const std::string& path, const std::string& property, const std::string& a,
                    const std::string& b) {
    d.client = index;
    d.objectPath = path;
    d.property = property;
    d.serverValue = a;
    d.clientValue = b;
    ::ReplicationRole::current = previous;
    return d;
  };

  if (s.nextObjectUID != c.nextObjectUID && !ignoredProperties.count("nextObjectUID"))
    return differ("role", "nextObjectUID", std::to_string(s.nextObjectUID), std::to_string(c.nextObjectUID));
  if (!ignoredProperties.count("NetRandom")) {
    if (s.netRandom.index != c.netRandom.index)
      return differ("role", "NetRandom.index", std::to_string(s.netRandom.index), std::to_string(c.netRandom.index));
    for (int32_t k = 0; k < NetRandom::N; ++k)
      if (s.netRandom.state[k] != c.netRandom.state[k])
        return differ("role", "NetRandom.state[" + std::to_string(k) + "]", std::to_string(s.netRandom.state[k]),
                      std::to_string(c.netRandom.state[k]));
  }

  const std::vector<int32_t> su = uidsOf(s);
  const std::vector<int32_t> cu = uidsOf(c);
  for (size_t k = 0; k < std::max(su.size(), cu.size()); ++k) {
    const int32_t a = k < su.size() ? su[k] : INT32_MAX;
    const int32_t b = k < cu.size() ? cu[k] : INT32_MAX;
    if (a == b) continue;
    if (a < b) return differ(pathOf(s.lookupObject(a), s), "(object)", "present", "missing");
    return differ(pathOf(c.lookupObject(b), c), "(object)", "missing", "present");
  }

  for (int32_t uid : su) {
    QelBase* a = s.lookupObject(uid);
    QelBase* b = c.lookupObject(uid);
    const std::string path = pathOf(a, s);
    if (a->getClass() != b->getClass())
      return differ(path, "(class)", utf8(a->getClass()->name), utf8(b->getClass()->name));
    if (parentText(a, s) != parentText(b, c)) return differ(path, "(parent)", parentText(a, s), parentText(b, c));
    if (childrenText(a) != childrenText(b)) return differ(path, "(children)", childrenText(a), childrenText(b));
    PropertyWalk walk{ignoredProperties, s, c, *scratchValue, {}, {}, {}};
    if (walk.differs(a, b, "")) return differ(path, walk.property, walk.serverValue, walk.clientValue);
    if (ignoredProperties.count("(state bytes)")) continue;
    ::ReplicationRole::current = &s;
    const std::vector<uint8_t> sa = stateBytes(a, *scratchState);
    ::ReplicationRole::current = &c;
    // An ignored time in state is left out of the state bytes too: the
    // client's is written as the server's.
    const double clientTimeInState = b->timeInState;
    if (ignoredProperties.count("StateBase.timeInState")) b->timeInState = a->timeInState;
    const std::vector<uint8_t> sb = stateBytes(b, *scratchState);
    b->timeInState = clientTimeInState;
    ::ReplicationRole::current = previous;
    if (sa != sb) return differ(path, "(state bytes)", hex(sa), hex(sb));
  }
  ::ReplicationRole::current = previous;
  return d;
}
