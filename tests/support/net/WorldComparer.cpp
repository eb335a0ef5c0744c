/*
 * Finds the first place where a client's replicated world departs from the server's. The checks
 * build on each other: role counters and generator, then the UID lists, then for each object its
 * class, parent, children, properties and state bytes. Properties are compared by walking both
 * objects' property trees side by side, where the kind of a leaf decides how it is judged. Reading
 * a value may depend on the current role, so that global is switched around the reads and restored
 * before compare returns. Packets, lists and the ignore index are reused between calls, so one
 * comparer does one comparison at a time.
 */
#include "support/net/WorldComparer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/StringUtils.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyName.h"
#include "object/PropertyNodePool.h"
#include "object/PropertyPointer.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"

namespace {

// A machine's own children (effects without a UID) never travel, but a child
// list's "has children" bit counts them: the state is written with them set
// aside, and they go back in their places.
void writeWithoutLocalChildren(QelBase& o, Packet& out) {
  std::vector<std::pair<BasicLink*, BasicLink*>> local;  // child, the sibling before it
  for (BasicLink* c = o.pFirstChild; c; c = c->pNext)
    if (!static_cast<QelBase*>(c)->isValidUID()) local.emplace_back(c, c->pPrev);
  // Removal waits until the list is complete, because it changes the links that the loop above
  // follows.
  for (auto& [child, before] : local) o.removeChild(child);
  o.netSerializeState(out);
  // Going forward matters. Children L1, #5, L2, L3 were noted as (L1, none), (L2, #5), (L3, L2):
  // L1 goes first, L2 after #5, and L3 after L2, which is back in the list by then.
  for (auto& [child, before] : local) {
    if (before) o.insertChildAfter(child, before);
    else o.addChildFirst(child);
  }
}

std::string utf8(std::u16string_view s) { return toUtf8(UString(s)); }

std::string hex(const std::vector<uint8_t>& bytes) {
  std::string s;
  char b[4];
  for (uint8_t c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    s += b;
  }
  return s;
}

// For reports: "none", "#12" for an object with a UID, or "local" and the class name for one
// without.
std::string refText(const QelBase* o) {
  if (!o) return "none";
  if (o->isValidUID()) return "#" + std::to_string(o->objectUID);
  return "local " + utf8(o->getClass()->name);
}

// Climbs from the object to its role and puts each name in front, giving for example
// "/World#1/Ship#12". The role itself is left out. An object without a parent that is not the
// role's root is marked "(detached)". The object must not be null.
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
  // Each side's role is a different object, so it is given by this fixed word and not by a
  // reference.
  if (parent == &role) return "role";
  return refText(parent);
}

std::string childrenText(const QelBase* o) {
  std::string s;
  for (BasicLink* c = o->pFirstChild; c; c = c->pNext) {
    const QelBase* child = static_cast<const QelBase*>(c);
    // Skipped here as in sameChildren, so that the report shows just what was compared.
    if (!child->isValidUID()) continue;
    if (!s.empty()) s += " ";
    s += "#" + std::to_string(child->objectUID);
  }
  return s;
}

std::vector<uint8_t> bytesOf(const Packet& packet) {
  return std::vector<uint8_t>(packet.buffer, packet.buffer + packet.getLength());
}

// The value of a leaf property as the comparison sees it, for the report:
// objects by UID, floats with every bit, the rest by text and packet form.
std::string valueOf(Property* p, Packet& packet) {
  char b[64];
  if (auto* pointer = dynamic_cast<PropertyPointer*>(p)) return refText(pointer->get());
  if (auto* f = dynamic_cast<PropertyFloat*>(p)) {
    // Nine significant digits tell any two finite floats apart, and 17 do so for doubles below;
    // fewer could print two differing values alike.
    std::snprintf(b, sizeof b, "%.9g", double(*f->pValue));
    return b;
  }
  if (auto* d = dynamic_cast<PropertyDouble*>(p)) {
    std::snprintf(b, sizeof b, "%.17g", *d->pValue);
    return b;
  }
  packet.reset();
  p->netSerializeProperty(packet);
  return utf8(p->toString()) + " [" + hex(bytesOf(packet)) + "]";
}

// The same object on both sides: one UID, or both local of one class, or both none.
bool sameReference(const QelBase* a, const QelBase* b) {
  // Two nulls match; a null and an object do not.
  if (!a || !b) return a == b;
  if (a->isValidUID() != b->isValidUID()) return false;
  if (a->isValidUID()) return a->objectUID == b->objectUID;
  // Local objects have no UID to share, so being of one class is all that can be asked of them.
  return a->getClass() == b->getClass();
}

bool sameParent(const QelBase* a, const NetRole& ra, const QelBase* b, const NetRole& rb) {
  const QelBase* pa = a->getParent();
  const QelBase* pb = b->getParent();
  // An object directly under its role matches only one directly under the other role. The two role
  // pointers differ, so they cannot be compared with each other.
  if (pa == &ra || pb == &rb) return (pa == &ra) == (pb == &rb);
  return sameReference(pa, pb);
}

// The children with UIDs, in order.
bool sameChildren(const QelBase* a, const QelBase* b) {
  auto nextNetworked = [](BasicLink* c) {
    while (c && !static_cast<const QelBase*>(c)->isValidUID()) c = c->pNext;
    return c;
  };
  BasicLink* ca = nextNetworked(a->pFirstChild);
  BasicLink* cb = nextNetworked(b->pFirstChild);
  // Order counts: children #3 #5 against #5 #3 differ at the first pair.
  for (; ca && cb; ca = nextNetworked(ca->pNext), cb = nextNetworked(cb->pNext))
    if (static_cast<const QelBase*>(ca)->objectUID != static_cast<const QelBase*>(cb)->objectUID) return false;
  // If one list still has a child, the other was shorter.
  return !ca && !cb;
}

bool samePacketForm(Property* a, Property* b, Packet& pa, Packet& pb) {
  pa.reset();
  a->netSerializeProperty(pa);
  pb.reset();
  b->netSerializeProperty(pb);
  // The lengths are compared first, so that memcmp stays within what both packets hold.
  return pa.getLength() == pb.getLength() && std::memcmp(pa.buffer, pb.buffer, pa.getLength()) == 0;
}

// The text and packet forms of two leaves with their roles current, as the
// comparison always judges a leaf that it cannot judge by its memory.
bool sameForms(Property* x, Property* y, NetRole& server, NetRole& client, Packet& px, Packet& py) {
  ::ReplicationRole::current = &server;
  // Each text is made under its own side's role, since that may decide what a value reads as.
  const UString ta = x->toString();
  ::ReplicationRole::current = &client;
  const UString tb = y->toString();
  ::ReplicationRole::current = nullptr;
  // The packet forms are written only if the texts agree, and with no role current.
  return ta == tb && samePacketForm(x, y, px, py);
}

// Whether an ASCII text equals the UTF-8 bytes at s[at], moving at past them.
bool matchAscii(std::u16string_view text, const std::string& s, size_t& at) {
  // Needs at to be no greater than s.size(), or the unsigned subtraction would wrap. After a false
  // answer at may have moved part of the way, so the caller must give up on the match.
  if (s.size() - at < text.size()) return false;
  for (char16_t c : text) {
    if (c >= 0x80 || s[at] != char(c)) return false;
    ++at;
  }
  return true;
}

bool isAscii(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

} // namespace

// The kinds in the order in which the walk tells them apart: containers, then
// sub-objects, then the leaves judged in place (floats and doubles by their
// bits, pointers by what they name), then the leaves whose text and packet
// form follow from their type, flags and value alone, then every other leaf.
enum class WorldComparer::Kind : uint8_t {
  CONTAINER, SUB_OBJECT, FLOAT, DOUBLE, POINTER, INT, BOOL, DWORD, TEXT, ENUM, OTHER
};

// The entries of the ignored sets whose last component a property's name can
// be: the whole entry (that name anywhere), or the containers' path before it
// ("position." of "position.x"), which must be the path of the property.
struct WorldComparer::IgnoredLeaf {
  UString name;
  std::string name8;  // the name as the entries spell it
  bool bAnywhere = false;
  std::vector<std::string> paths;
  // What the ignores of one class say about this name. Kept only for classes where an entry fits.
  struct OfClass {
    const ClassInfo* cls;
    bool bAnywhere;
    std::vector<std::string> paths;
  };
  std::vector<OfClass> ofClass;
};

// Turns the ignored sets into one record per last name component. From "position.x" and "name"
// come a leaf "x" with the path "position." and a leaf "name" that is ignored anywhere.
void WorldComparer::indexIgnored() {
  ignoredLeaves.clear();
  ignoredLengths = 0;
  const auto addLeaves = [&](const std::set<std::string>& entries) {
    for (const std::string& entry : entries) {
      // Without a dot rfind gives npos, and adding 1 wraps to 0, so the whole entry is the name.
      UString name = fromUtf8(entry.substr(entry.rfind('.') + 1));
      // A name met before needs no second record, as the matching below goes through all entries
      // again for each name.
      if (std::any_of(ignoredLeaves.begin(), ignoredLeaves.end(), [&](const IgnoredLeaf& l) { return l.name == name; }))
        continue;
      // One bit per name length, with lengths of 63 and more sharing the last bit. isIgnored uses
      // it to turn down most names without a string comparison.
      ignoredLengths |= uint64_t(1) << std::min<size_t>(name.size(), 63);
      IgnoredLeaf leaf;
      leaf.name8 = utf8(name);
      leaf.name = std::move(name);
      ignoredLeaves.push_back(std::move(leaf));
    }
  };
  addLeaves(ignoredProperties);
  for (const auto& [cls, entries] : ignoredOfClass) addLeaves(entries);
  // An entry matches a property when it is the name, or the path of the
  // containers above (each name followed by '.') and then the name.
  const auto match = [](const IgnoredLeaf& leaf, const std::set<std::string>& entries, bool& bAnywhere,
                        std::vector<std::string>& paths) {
    bAnywhere = entries.count(leaf.name8) > 0;
    for (const std::string& entry : entries) {
      const size_t n = leaf.name8.size();
      // For "position.x" and the name "x" this finds the dot at index 8 and keeps "position.", dot
      // included. Asking for the dot keeps an entry such as "max" from matching "x".
      if (entry.size() > n && entry[entry.size() - n - 1] == '.' && entry.compare(entry.size() - n, n, leaf.name8) == 0)
        paths.push_back(entry.substr(0, entry.size() - n));
    }
  };
  for (IgnoredLeaf& leaf : ignoredLeaves) {
    match(leaf, ignoredProperties, leaf.bAnywhere, leaf.paths);
    for (const auto& [cls, entries] : ignoredOfClass) {
      IgnoredLeaf::OfClass own{cls, false, {}};
      match(leaf, entries, own.bAnywhere, own.paths);
      if (own.bAnywhere || !own.paths.empty()) leaf.ofClass.push_back(std::move(own));
    }
  }
}

// The order and the two kinds of test matter. A dynamic_cast also accepts derived classes, while
// typeid asks for the exact type, so an unlisted class derived from a plain one ends as OTHER and
// is judged by its text and packet form. Add a type to the typeid tests only if sameValue can cast
// it as that kind requires.
WorldComparer::Kind WorldComparer::kindOf(Property* p) {
  return kinds.of(*p, [&] {
    const std::type_info& type = typeid(*p);
    if (dynamic_cast<PropertyContainer*>(p)) return Kind::CONTAINER;
    if (dynamic_cast<PropertySubObject*>(p)) return Kind::SUB_OBJECT;
    if (dynamic_cast<PropertyFloat*>(p)) return Kind::FLOAT;
    if (dynamic_cast<PropertyDouble*>(p)) return Kind::DOUBLE;
    if (dynamic_cast<PropertyPointer*>(p)) return Kind::POINTER;
    if (type == typeid(PropertyInt) || type == typeid(PropertyBitflag)) return Kind::INT;
    if (type == typeid(PropertyBool)) return Kind::BOOL;
    if (type == typeid(PropertyDWORD) || type == typeid(PropertyUColor)) return Kind::DWORD;
    if (type == typeid(PropertyUString)) return Kind::TEXT;
    if (type == typeid(PropertyEnum)) return Kind::ENUM;
    return Kind::OTHER;
  });
}

// The comparison of one pair of objects. When differs returns true, the three strings hold the
// property's path and the two values; otherwise they stay empty.
struct WorldComparer::Walk {
  WorldComparer& comparer;
  // The class of the object compared, for its class's own ignores.
  const ClassInfo* cls;
  NetRole& server;
  NetRole& client;
  // The containers and sub-objects above the current property, outermost first. The pointers lead
  // into the trees, so each is popped before its tree is dropped.
  std::vector<const PropertyName*>& names;
  std::string property, serverValue, clientValue;

  std::string pathTo(std::u16string_view leaf) const {
    std::string path;
    for (const PropertyName* n : names) path += utf8(*n) + ".";
    return path + utf8(leaf);
  }

  // Whether path is the names above the current property, each followed by '.'.
  bool isPathHere(const std::string& path) const {
    // Compares piece by piece and builds no joined string. For "position.offset." under position
    // and offset, at goes through 8, 9, 15 and 16, which is the size, so the path fits.
    size_t at = 0;
    for (const PropertyName* n : names) {
      if (isAscii(*n)) {
        if (!matchAscii(*n, path, at)) return false;
      } else {
        // The path is UTF-8, so a name beyond ASCII has to be converted before it can be compared.
        const std::string n8 = utf8(*n);
        if (path.compare(at, n8.size(), n8) != 0) return false;
        at += n8.size();
      }
      if (at >= path.size() || path[at] != '.') return false;
      ++at;
    }
    return at == path.size();
  }

  bool isIgnored(std::u16string_view leaf) const {
    // A leaf of 4 characters tests bit 4; if no ignored name has that length, the answer is
    // already no.
    if (!((comparer.ignoredLengths >> std::min<size_t>(leaf.size(), 63)) & 1)) return false;
    for (const IgnoredLeaf& entry : comparer.ignoredLeaves) {
      if (entry.name != leaf) continue;
      const auto matches = [&](bool bAnywhere, const std::vector<std::string>& paths) {
        return bAnywhere ||
               std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return isPathHere(p); });
      };
      if (matches(entry.bAnywhere, entry.paths)) return true;
      for (const IgnoredLeaf::OfClass& own : entry.ofClass)
        if (own.cls == cls && matches(own.bAnywhere, own.paths)) return true;
      // indexIgnored keeps each name once, so no later record can match.
      return false;
    }
    return false;
  }

  // Builds both trees of an object (each with its own role current) and compares them.
  bool differs(QelBase* a, QelBase* b) {
    PropertyContainer* pa = comparer.treeOf(a, server, true);
    PropertyContainer* pb = comparer.treeOf(b, client, false);
    const bool bDiffers = differs(static_cast<Property*>(pa), static_cast<Property*>(pb));
    // The values found were copied into strings, so the trees can go before the caller builds its
    // report.
    comparer.dropTree(pa, true);
    comparer.dropTree(pb, false);
    return bDiffers;
  }

  bool differs(Property* a, Property* b) {
    BasicLink* ca = a->pFirstChild;
    BasicLink* cb = b->pFirstChild;
    for (; ca && cb; ca = ca->pNext, cb = cb->pNext) {
      auto* x = static_cast<Property*>(ca);
      auto* y = static_cast<Property*>(cb);
      // The lists are walked in step, so a mismatch here means that later pairs would not belong
      // together either. Equal classes are also what lets y be cast by the kind found for x below.
      if (x->getClass() != y->getClass() || x->name != y->name) {
        return found(pathTo(x->name), utf8(x->getClass()->name) + " " + utf8(x->name),
                     utf8(y->getClass()->name) + " " + utf8(y->name));
      }
      // This comes before the kind is looked at, so an ignored container or sub-object is skipped
      // with everything in it.
      if ((x->flags & PROPERTY_NONETWORK) || isIgnored(x->name)) continue;
      const Kind kind = comparer.kindOf(x);
      if (kind == Kind::CONTAINER) {
        names.push_back(&x->name);
        const bool bDiffers = differs(x, y);
        names.pop_back();
        if (bDiffers) return true;
      } else if (kind == Kind::SUB_OBJECT) {
        // What lies inside is reported and ignored under this property's name, while cls stays the
        // class of the object that compare passed in.
        names.push_back(&x->name);
        const bool bDiffers =
            differs(static_cast<PropertySubObject*>(x)->pObject, static_cast<PropertySubObject*>(y)->pObject);
        names.pop_back();
        if (bDiffers) return true;
      } else if (!sameLeaf(kind, x, y)) {
        ::ReplicationRole::current = &server;
        std::string va = valueOf(x, *comparer.scratchValue);
        ::ReplicationRole::current = &client;
        std::string vb = valueOf(y, *comparer.scratchValue);
        ::ReplicationRole::current = nullptr;
        return found(pathTo(x->name), va, vb);
      }
    }
    // One list ended before the other. Inside a container its path is put in front, so the report
    // says which list it was.
    if (ca || cb) return found(names.empty() ? "(properties)" : pathTo(u"(properties)"), ca ? "more" : "fewer",
                               cb ? "more" : "fewer");
    return false;
  }

  // Whether two leaves hold the same value; each is read with its own role
  // current. A leaf of the plain kinds with the same type, flags and value in
  // memory on both sides has the same text and packet form; any other is
  // judged by those forms.
  bool sameLeaf(Kind kind, Property* x, Property* y) {
    switch (kind) {
      case Kind::FLOAT:
        // Compares bits and not numbers: 0.0 and -0.0 differ, while two NaNs with the same bits
        // are equal.
        return std::memcmp(static_cast<PropertyFloat*>(x)->pValue, static_cast<PropertyFloat*>(y)->pValue,
                           sizeof(float)) == 0;
      case Kind::DOUBLE:
        return std::memcmp(static_cast<PropertyDouble*>(x)->pValue, static_cast<PropertyDouble*>(y)->pValue,
                           sizeof(double)) == 0;
      // The pointers lead to different objects in each world, so they are resolved under their own
      // role and compared by UID.
      case Kind::POINTER: {
        ::ReplicationRole::current = &server;
        const QelBase* a = static_cast<PropertyPointer*>(x)->get();
        ::ReplicationRole::current = &client;
        const QelBase* b = static_cast<PropertyPointer*>(y)->get();
        ::ReplicationRole::current = nullptr;
        return sameReference(a, b);
      }
      default:
        break;
    }
    // Equality here settles the matter, inequality does not: two values that differ in memory
    // still count as the same if their text and packet form agree below.
    if (kind != Kind::OTHER && typeid(*x) == typeid(*y) && x->flags == y->flags && sameValue(kind, x, y)) return true;
    return sameForms(x, y, server, client, *comparer.scratchValue, *comparer.scratchValueOther);
  }

  // Two leaves of one plain type: the same value in memory (and for an
  // enumeration the same table of names).
  static bool sameValue(Kind kind, Property* x, Property* y) {
    // The casts rest on the caller having checked that both leaves have the same exact type and
    // that kind belongs to it.
    switch (kind) {
      case Kind::INT: return *static_cast<PropertyInt*>(x)->pValue == *static_cast<PropertyInt*>(y)->pValue;
      case Kind::BOOL: return *static_cast<PropertyBool*>(x)->pValue == *static_cast<PropertyBool*>(y)->pValue;
      case Kind::DWORD: return *static_cast<PropertyDWORD*>(x)->pValue == *static_cast<PropertyDWORD*>(y)->pValue;
      case Kind::TEXT: return *static_cast<PropertyUString*>(x)->pValue == *static_cast<PropertyUString*>(y)->pValue;
      case Kind::ENUM: {
        auto* a = static_cast<PropertyEnum*>(x);
        auto* b = static_cast<PropertyEnum*>(y);
        return *a->pValue == *b->pValue && a->valueCount == b->valueCount && a->valueNames == b->valueNames;
      }
      default: return false;
    }
  }

  // Returns true so that a caller can note the difference and leave in one statement.
  bool found(const std::string& p, const std::string& a, const std::string& b) {
    property = p;
    serverValue = a;
    clientValue = b;
    return true;
  }
};

namespace {

// Sorting gives both sides the same order, whatever order the map yields. The vector is cleared
// and reused.
void sortedUIDs(const NetRole& role, std::vector<int32_t>& uids) {
  uids.clear();
  for (const auto& entry : role.objectMap) uids.push_back(entry.first);
  std::sort(uids.begin(), uids.end());
}

} // namespace

std::string LockstepDifference::describe() const {
  // A negative client index is the mark of no difference. Otherwise the text reads like "client 0:
  // /World#1 speed: server 5, client 4".
  if (client < 0) return "no difference";
  return "client " + std::to_string(client) + ": " + objectPath + " " + property + ": server " + serverValue +
         ", client " + clientValue;
}

// One line per object in UID order, its path followed by its state bytes in hex. The role is made
// current for the writing and the previous one put back. Child lists are changed for a moment
// while each state is written.
std::vector<std::string> WorldComparer::stateLines(NetRole& role) {
  NetRole* const previous = THEROLE;
  std::vector<int32_t> uids;
  sortedUIDs(role, uids);
  std::vector<std::string> lines;
  lines.reserve(uids.size());
  Packet state(PACKET_NETWORK);
  ::ReplicationRole::current = &role;
  for (int32_t uid : uids) {
    QelBase* o = role.lookupObject(uid);
    state.reset();
    writeWithoutLocalChildren(*o, state);
    lines.push_back(pathOf(o, role) + " " + hex(bytesOf(state)));
  }
  ::ReplicationRole::current = previous;
  return lines;
}

// The packets are made once here and reset before each use, which spares an allocation per object
// or value.
WorldComparer::WorldComparer()
    : scratchState(std::make_unique<Packet>(PACKET_NETWORK)),
      scratchStateOther(std::make_unique<Packet>(PACKET_NETWORK)),
      scratchValue(std::make_unique<Packet>(0, 65536)),
      scratchValueOther(std::make_unique<Packet>(0, 65536)),
      nodes(std::make_unique<PropertyNodePool>()) {}

WorldComparer::~WorldComparer() = default;

// While a Round lives, a server tree is kept from its first use and served again to later clients.
// The server's world must not change in that time, or a kept tree would no longer fit its object.
WorldComparer::Round::Round(WorldComparer& comparer_) : comparer(comparer_) { comparer.bRound = true; }

WorldComparer::Round::~Round() {
  // dropTree left these alone, so the kept trees are deleted here and nowhere else.
  for (auto& [object, tree] : comparer.roundTrees) delete tree;
  comparer.roundTrees.clear();
  comparer.bRound = false;
}

PropertyContainer* WorldComparer::treeOf(QelBase* object, NetRole& role, bool bServer) {
  // Only the server's side is worth keeping, as each client is compared once per round. With three
  // clients an object's server tree is built once and not three times.
  const bool bKept = bServer && bRound;
  if (bKept) {
    const auto kept = roundTrees.find(object);
    if (kept != roundTrees.end()) return kept->second;
  }
  ::ReplicationRole::current = &role;
  PropertyContainer* tree;
  {
    PropertyNodePool::Use use(*nodes);
    tree = object->buildPropertyContainer();
  }
  ::ReplicationRole::current = nullptr;
  if (bKept) roundTrees.emplace(object, tree);
  return tree;
}

void WorldComparer::dropTree(PropertyContainer* tree, bool bServer) {
  // bServer must be the value given to treeOf for this tree: a wrong true would leak a client's
  // tree during a round, and a wrong false would delete one that is still kept.
  if (!(bServer && bRound)) delete tree;
}

LockstepDifference WorldComparer::compare(NetRole& s, NetRole& c, int index) {
  NetRole* const previous = THEROLE;
  LockstepDifference d;
  // Every early exit goes through here, so the caller's role is current again however the
  // comparison ends.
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
    // The index is compared before the state words, so a generator that was drawn from more often
    // on one side shows up as such where the indexes differ.
    if (s.netRandom.index != c.netRandom.index)
      return differ("role", "NetRandom.index", std::to_string(s.netRandom.index), std::to_string(c.netRandom.index));
    for (int32_t k = 0; k < NetRandom::N; ++k)
      if (s.netRandom.state[k] != c.netRandom.state[k])
        return differ("role", "NetRandom.state[" + std::to_string(k) + "]", std::to_string(s.netRandom.state[k]),
                      std::to_string(c.netRandom.state[k]));
  }

  std::vector<int32_t>& su = serverUIDs;
  std::vector<int32_t>& cu = clientUIDs;
  sortedUIDs(s, su);
  sortedUIDs(c, cu);
  // With server UIDs 3, 5, 9 and client UIDs 3, 9 the second step sees 5 against 9, and the
  // smaller one is what the client lacks. INT32_MAX stands for the end of the shorter list, so the
  // other side's UID counts as smaller. Once this loop is through, both sides have the same UIDs,
  // and the lookups below rely on that.
  for (size_t k = 0; k < std::max(su.size(), cu.size()); ++k) {
    const int32_t a = k < su.size() ? su[k] : INT32_MAX;
    const int32_t b = k < cu.size() ? cu[k] : INT32_MAX;
    if (a == b) continue;
    if (a < b) return differ(pathOf(s.lookupObject(a), s), "(object)", "present", "missing");
    return differ(pathOf(c.lookupObject(b), c), "(object)", "missing", "present");
  }

  // Built anew for each comparison, because a test may change the ignored sets in between.
  indexIgnored();
  const bool bStateBytesIgnored = ignoredProperties.count("(state bytes)") > 0;
  const bool bTimeInStateIgnored = ignoredProperties.count("StateBase.timeInState") > 0;
  Packet& stateA = *scratchState;
  Packet& stateB = *scratchStateOther;
  for (int32_t uid : su) {
    QelBase* a = s.lookupObject(uid);
    QelBase* b = c.lookupObject(uid);
    // Checked before the properties, since trees of different classes would give a report about
    // their first unlike property and hide the real cause.
    if (a->getClass() != b->getClass())
      return differ(pathOf(a, s), "(class)", utf8(a->getClass()->name), utf8(b->getClass()->name));
    if (!sameParent(a, s, b, c)) return differ(pathOf(a, s), "(parent)", parentText(a, s), parentText(b, c));
    if (!sameChildren(a, b)) return differ(pathOf(a, s), "(children)", childrenText(a), childrenText(b));
    names.clear();
    Walk walk{*this, a->getClass(), s, c, names, {}, {}, {}};
    if (walk.differs(a, b)) return differ(pathOf(a, s), walk.property, walk.serverValue, walk.clientValue);
    if (bStateBytesIgnored) continue;
    if (!ignoredOfClass.empty()) {
      // Looks for this exact class; an entry for a base class does not apply.
      const auto own = ignoredOfClass.find(a->getClass());
      if (own != ignoredOfClass.end() && own->second.count("(state bytes)")) continue;
    }
    ::ReplicationRole::current = &s;
    stateA.reset();
    writeWithoutLocalChildren(*a, stateA);
    ::ReplicationRole::current = &c;
    // An ignored time in state is left out of the state bytes too: the
    // client's is written as the server's.
    const double clientTimeInState = b->timeInState;
    if (bTimeInStateIgnored) b->timeInState = a->timeInState;
    stateB.reset();
    writeWithoutLocalChildren(*b, stateB);
    // Put back right after the writing, so that the comparison leaves the client's object as it
    // was.
    b->timeInState = clientTimeInState;
    ::ReplicationRole::current = previous;
    // Comes last because it names no property: a difference that the walk can pin down is reported
    // by its path, and the raw bytes show what is left.
    if (stateA.getLength() != stateB.getLength() ||
        std::memcmp(stateA.buffer, stateB.buffer, stateA.getLength()) != 0)
      return differ(pathOf(a, s), "(state bytes)", hex(bytesOf(stateA)), hex(bytesOf(stateB)));
  }
  ::ReplicationRole::current = previous;
  return d;
}
