// The world comparison on two hand-built worlds: one difference planted in the
// client's copy at a time, and the report must name that object, property and
// the two values exactly; what is left out (ignored names and paths, a class's
// own ignores, local properties and children) is never reported.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "base/V3.h"
#include "net/NetTestObjects.h"
#include "object/Packet.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "object/TargetLink.h"
#include "support/net/WorldComparer.h"

namespace WorldComparerTest {

namespace {

// Both tables have three entries and share no name, so one stored value reads differently by
// table: mode 1 is "run" here and "walk" in the other.
const char16_t* const kModeNames[] = {u"idle", u"run", u"halt"};
const char16_t* const kOtherModeNames[] = {u"rest", u"walk", u"stop"};

// A member object that travels inside its owner's properties.
class Part : public QelBase {
 public:
  void addPropertiesTo(PropertyContainer& c) override {
    // The base's properties go in as well, which is how a path such as part.StateBase.state comes
    // about.
    QelBase::addPropertiesTo(c);
    c.add(new PropertyInt(u"value", 0, &value));
  }
  int32_t value = 3;
};

// Every kind of property the comparison tells apart, and a field that only
// its replicated state carries.
class Specimen : public QelBase {
  QEL_DECLARE_CLASS(Specimen)

 public:
  // A destructor's body runs before the members are destroyed, so the link has already let go of
  // its owner when its own turn comes.
  ~Specimen() override { link.pOwner = nullptr; }
  // The order of these calls is the order in which differences are found, so moving a line can
  // change which one is reported first. The switches are read when the list is built, which lets a
  // case alter a world that has already been compared once.
  void addPropertiesTo(PropertyContainer& c) override {
    QelBase::addPropertiesTo(c);
    c.add(new PropertyFloat(u"speed", PROPERTY_COMPACT, &speed));
    c.add(new PropertyDouble(u"angle", 0, &angle));
    c.add(new PropertyInt(u"count", bUnsignedCount ? PROPERTY_UNSIGNED : 0, &count));
    c.add(new PropertyBool(u"bOn", 0, &bOn));
    // The renamed property keeps its place and type, so the two lists still match in length and
    // differ in the name alone.
    c.add(new PropertyUString(bRenamedLabel ? u"title" : u"label", 0, &label));
    c.add(new PropertyUColor(u"color", 0, &color));
    c.add(new PropertyEnum(u"mode", 0, &mode, 3, bOtherModeNames ? kOtherModeNames : kModeNames));
    // A vector is compared by component, under names such as position.y.
    c.addVectorProperty(u"position", 0, &position);
    c.addVectorProperty(u"scale", 0, &scale);
    c.add(new PropertyPointer(u"pTarget", 0, &pTarget));
    c.add(new PropertyLink<QelBase>(u"link", 0, &link));
    c.add(new PropertySubObject(u"part", 0, &part));
    c.add(new PropertyInt(u"scratch", PROPERTY_NONETWORK, &scratch));
    // Added last, so the entries before it still line up with the other side's and the difference
    // is one of length. It borrows scratch as storage, since its value plays no part.
    if (bExtraProperty) c.add(new PropertyInt(u"extra", 0, &scratch));
  }
  void netSerializeState(Packet& p) override {
    QelBase::netSerializeState(p);
    // This value is in no property, so a difference in it can show in the state bytes alone: 7
    // against 8 is reported as 0007 against 0008.
    p.doVarInt(&stateOnly);
  }

  float speed = 0.5f;
  double angle = 0.25;
  // Negative on purpose: with the unsigned flag the same -3 is written as byte 00 instead of 43.
  int32_t count = -3;
  bool bOn = true;
  UString label = u"hello";
  uint32_t color = 0xff102030;
  int32_t mode = 1;
  V3 position{1.0f, 2.0f, 3.0f};
  V3 scale{1.0f, 1.0f, 1.0f};
  QelBase* pTarget = nullptr;
  TargetLink link{this};
  Part part;
  int32_t scratch = 0;
  int32_t stateOnly = 7;
  // What a machine may build differently: the flags, tables and list of its properties.
  bool bUnsignedCount = false;
  bool bOtherModeNames = false;
  bool bExtraProperty = false;
  bool bRenamedLabel = false;
};

// A second class, for what the comparison keeps apart by class.
class Other : public Specimen {
  QEL_DECLARE_CLASS(Other)
};

// The tests create these objects with new, so neither class is given a factory.
ClassInfo Specimen::classInfo_(ClassInfo::hashName(u"Specimen"), u"Specimen", &QelBase::classInfo_, QEL_NO_FACTORY);
ClassInfo Other::classInfo_(ClassInfo::hashName(u"Other"), u"Other", &Specimen::classInfo_, QEL_NO_FACTORY);

// The same world on both sides:
//   /Specimen#1 (the root)
//     /Specimen#2 -> pTarget #3, link #4, with a child of its own (no UID)
//     /Specimen#3
//       /Other#4
struct Worlds {
  Worlds() {
    build(server);
    build(client);
    // The objects were registered under fixed UIDs, and the comparison also looks at the counter.
    // It is made equal here so that an untouched pair of worlds shows no difference.
    client.nextObjectUID = server.nextObjectUID;
  }

  static void build(NetRole& role) {
    // Construction and registration run with this role as the current one, so the two worlds can
    // be built one after the other in a single process.
    runAsRole(role, [&] {
      auto* root = new Specimen();
      role.registerObject(root, 1);
      auto* a = new Specimen();
      auto* b = new Specimen();
      auto* c = new Other();
      role.registerObject(a, 2);
      role.registerObject(b, 3);
      role.registerObject(c, 4);
      root->addChild(a);
      root->addChild(b);
      b->addChild(c);
      // Never registered, so it has no UID and counts as local. The case that points pTarget at a
      // local object uses this child.
      a->addChild(new Specimen());
      // Both targets belong to the world being built. Their addresses differ between server and
      // client, so references can be equal only by UID.
      a->pTarget = b;
      a->link.set(c);
    });
  }

  template <class T = Specimen>
  T& on(NetRole& role, int32_t uid) {
    // The UID must be registered in that role with an object of type T, because the result of the
    // lookup and cast is dereferenced unchecked. UID 4 also works as a Specimen, since Other
    // derives from it.
    return *dynamic_cast<T*>(role.lookupObject(uid));
  }
  Specimen& clientObject(int32_t uid) { return on(client, uid); }

  // The last argument is the client's index, which comes back in the difference's client field.
  LockstepDifference compare() { return comparer.compare(server, client, 0); }

  BareRole server{true};
  BareRole client{false};
  WorldComparer comparer;
};

// Rows are filled by position, with the server's value ahead of the client's. When objectPath is
// null the loop stops before it looks at the three strings after it.
struct Planted {
  const char* what;
  // Changes the client's world (o is its Specimen#2), or what the comparison leaves out.
  std::function<void(Worlds& w, Specimen& o)> plant;
  const char* objectPath;  // nullptr: no difference
  const char* property;
  const char* serverValue;
  const char* clientValue;
};

// Many values are written as readable text followed by their wire bytes in hex. The bytes matter
// where the text is the same on both sides, as in "-3 [43]" against "-3 [00]"; the float and
// double rows show the number alone.
const Planted kPlanted[] = {
    {"nothing", [](Worlds&, Specimen&) {}, nullptr, "", "", ""},
    {"a float's lowest bit",
     [](Worlds&, Specimen& o) { o.speed = std::nextafter(o.speed, 1.0f); },
     "/Specimen#1/Specimen#2", "speed", "0.5", "0.50000006"},
    {"a float's sign on zero",
     [](Worlds& w, Specimen& o) {
       // The server's copy is set as well, so the two sides hold 0 and -0. These are equal under
       // ==, so the comparison has to look beyond numeric equality.
       w.on(w.server, 2).speed = 0.0f;
       o.speed = -0.0f;
     },
     "/Specimen#1/Specimen#2", "speed", "0", "-0"},
    {"a double's lowest bit", [](Worlds&, Specimen& o) { o.angle = std::nextafter(o.angle, 1.0); },
     "/Specimen#1/Specimen#2", "angle", "0.25", "0.25000000000000006"},
    {"an int", [](Worlds&, Specimen& o) { o.count = 4; }, "/Specimen#1/Specimen#2", "count",
     "-3 [43]", "4 [04]"},
    {"an int's flags: the same value travels otherwise",
     [](Worlds&, Specimen& o) { o.bUnsignedCount = true; }, "/Specimen#1/Specimen#2", "count",
     "-3 [43]", "-3 [00]"},
    {"a bool", [](Worlds&, Specimen& o) { o.bOn = false; }, "/Specimen#1/Specimen#2", "bOn",
     "\x0e [01]", "\x0d [00]"},
    {"a text", [](Worlds&, Specimen& o) { o.label = u"hellO"; }, "/Specimen#1/Specimen#2", "label",
     "hello [05cdc0c9c9ca]", "hellO [05cdc0c9c9ea]"},
    {"a colour", [](Worlds&, Specimen& o) { o.color ^= 0x100; }, "/Specimen#1/Specimen#2", "color",
     "ff102030 [302010ff]", "ff102130 [302110ff]"},
    {"an enumeration", [](Worlds&, Specimen& o) { o.mode = 2; }, "/Specimen#1/Specimen#2", "mode",
     "run [01]", "halt [02]"},
    {"an enumeration's names: the same value reads otherwise",
     [](Worlds&, Specimen& o) { o.bOtherModeNames = true; }, "/Specimen#1/Specimen#2", "mode",
     "run [01]", "walk [01]"},
    {"a vector's component", [](Worlds&, Specimen& o) { o.position.y = 2.5f; },
     "/Specimen#1/Specimen#2", "position.y", "2", "2.5"},
    {"a pointer to another UID",
     [](Worlds& w, Specimen& o) { o.pTarget = &w.clientObject(4); }, "/Specimen#1/Specimen#2",
     "pTarget", "#3", "#4"},
    {"a pointer to none", [](Worlds&, Specimen& o) { o.pTarget = nullptr; },
     "/Specimen#1/Specimen#2", "pTarget", "#3", "none"},
    {"a local object in place of a networked one",
     [](Worlds&, Specimen& o) { o.pTarget = static_cast<QelBase*>(o.pFirstChild); },
     "/Specimen#1/Specimen#2", "pTarget", "#3", "local Specimen"},
    {"a link to another UID", [](Worlds& w, Specimen& o) { o.link.set(&w.clientObject(3)); },
     "/Specimen#1/Specimen#2", "link", "#4", "#3"},
    {"a sub-object's field", [](Worlds&, Specimen& o) { o.part.value = 9; },
     "/Specimen#1/Specimen#2", "part.value", "3 [03]", "9 [09]"},
    {"a sub-object's state", [](Worlds&, Specimen& o) { o.part.state = 1; },
     "/Specimen#1/Specimen#2", "part.StateBase.state", "0 [00]", "1 [01]"},
    {"the state", [](Worlds&, Specimen& o) { o.state = 2; }, "/Specimen#1/Specimen#2",
     "StateBase.state", "0 [00]", "2 [02]"},
    {"an extra property", [](Worlds&, Specimen& o) { o.bExtraProperty = true; },
     "/Specimen#1/Specimen#2", "(properties)", "fewer", "more"},
    {"a property of another name", [](Worlds&, Specimen& o) { o.bRenamedLabel = true; }, "/Specimen#1/Specimen#2",
     "label", "PropertyUString label", "PropertyUString title"},
    {"the state's own bytes", [](Worlds&, Specimen& o) { o.stateOnly = 8; },
     "/Specimen#1/Specimen#2", "(state bytes)", "0007", "0008"},
    {"a deeper object", [](Worlds& w, Specimen&) { w.on<Other>(w.client, 4).count = 0; },
     "/Specimen#1/Specimen#3/Other#4", "count", "-3 [43]", "0 [00]"},
    {"the first of two differences in UID order",
     [](Worlds& w, Specimen& o) {
       // UID 3 is changed first, yet UID 2 is expected: the order of the UIDs decides, not the
       // order of the changes.
       w.clientObject(3).scale.z = 2.0f;
       o.scale.z = 3.0f;
     },
     "/Specimen#1/Specimen#2", "scale.z", "1", "3"},
    {"the first of two differences in property order",
     [](Worlds&, Specimen& o) {
       // Here too the later change wins, because count is added to the property list ahead of
       // scale.
       o.scale.x = 2.0f;
       o.count = 1;
     },
     "/Specimen#1/Specimen#2", "count", "-3 [43]", "1 [01]"},

    // What is left out.
    {"a local property", [](Worlds&, Specimen& o) { o.scratch = 5; }, nullptr, "", "", ""},
    {"a local child", [](Worlds&, Specimen& o) { o.addChild(new Specimen()); }, nullptr, "", "",
     ""},
    {"the time in state, by default", [](Worlds&, Specimen& o) { o.timeInState = 4.0; }, nullptr,
     "", "", ""},
    {"an ignored name, at any depth",
     [](Worlds& w, Specimen& o) {
       // A name without a dot matches the last part of a path, so "value" also covers part.value.
       w.comparer.ignoredProperties.insert("value");
       o.part.value = 9;
     },
     nullptr, "", "", ""},
    {"an ignored path leaves other properties of its name",
     [](Worlds& w, Specimen& o) {
       // With a dot the entry is a path. position is compared before scale, so position.x would be
       // the one reported if the entry had no effect.
       w.comparer.ignoredProperties.insert("position.x");
       o.position.x = 5.0f;
       o.scale.x = 5.0f;
     },
     "/Specimen#1/Specimen#2", "scale.x", "1", "5"},
    {"an ignored path below a sub-object",
     [](Worlds& w, Specimen& o) {
       w.comparer.ignoredProperties.insert("part.StateBase.state");
       o.part.state = 1;
       o.state = 1;
     },
     "/Specimen#1/Specimen#2", "StateBase.state", "0 [00]", "1 [01]"},
    {"an ignored path is whole, not a tail",
     [](Worlds& w, Specimen& o) {
       // A dotted entry has to match from the object down. part.StateBase.state merely ends in
       // this text, so it is still reported.
       w.comparer.ignoredProperties.insert("StateBase.state");
       o.part.state = 1;
     },
     "/Specimen#1/Specimen#2", "part.StateBase.state", "0 [00]", "1 [01]"},
    {"ignored state bytes",
     [](Worlds& w, Specimen& o) {
       // The bracketed names in reports can be ignored like property names.
       w.comparer.ignoredProperties.insert("(state bytes)");
       o.stateOnly = 8;
     },
     nullptr, "", "", ""},
    {"a class's own ignore",
     [](Worlds& w, Specimen&) {
       // Two differences are planted, one in a property and one in the state bytes, so both
       // entries of the set are needed for an empty report.
       w.comparer.ignoredOfClass[Other::staticClass()] = {"speed", "(state bytes)"};
       w.on<Other>(w.client, 4).speed = 9.0f;
       w.on<Other>(w.client, 4).stateOnly = 1;
     },
     nullptr, "", "", ""},
    {"a class's own ignore holds for that class only",
     [](Worlds& w, Specimen&) {
       // Object #3 is a plain Specimen and gets the same change as #4. Its report shows that the
       // entry for Other does not reach up to the base class.
       w.comparer.ignoredOfClass[Other::staticClass()] = {"speed"};
       w.on<Other>(w.client, 4).speed = 9.0f;
       w.clientObject(3).speed = 9.0f;
     },
     "/Specimen#1/Specimen#3", "speed", "0.5", "9"},
    {"a class's own ignored path",
     [](Worlds& w, Specimen&) {
       // The other direction: an entry for Specimen covers #3 but is not inherited by Other, so
       // the same change in #4 is reported.
       w.comparer.ignoredOfClass[Specimen::staticClass()] = {"scale.y"};
       w.clientObject(3).scale.y = 4.0f;
       w.on<Other>(w.client, 4).scale.y = 4.0f;
     },
     "/Specimen#1/Specimen#3/Other#4", "scale.y", "1", "4"},

    // The tree.
    {"children in another order",
     [](Worlds& w, Specimen&) {
       Specimen& root = w.clientObject(1);
       Specimen& first = w.clientObject(2);
       // Removing the first child and adding it again puts it at the end, which turns #2 #3 into
       // #3 #2.
       root.removeChild(&first);
       root.addChild(&first);
     },
     "/Specimen#1", "(children)", "#2 #3", "#3 #2"},
    {"another parent",
     [](Worlds& w, Specimen&) {
       Other& deep = w.on<Other>(w.client, 4);
       // The move changes the child lists of both #2 and #3, and the lower UID is reported. Its
       // server side is empty because the child it already has carries no UID and is left out of
       // the list.
       deep.getParent()->removeChild(&deep);
       w.clientObject(2).addChild(&deep);
     },
     "/Specimen#1/Specimen#2", "(children)", "", "#4"},
    {"another class",
     [](Worlds& w, Specimen& o) {
       Other& deep = w.on<Other>(w.client, 4);
       // The parent is read while the object still exists, and the object is unregistered before
       // it is deleted, so that the role keeps no pointer to freed memory.
       QelBase* parent = deep.getParent();
       w.client.unregisterObject(&deep);
       delete &deep;
       auto* replaced = new Specimen();
       w.client.registerObject(replaced, 4);
       parent->addChild(replaced);
       // The link of #2 pointed at the deleted object. It is set to the replacement under the same
       // UID, so that #2 still matches and the class of #4 is the first difference.
       o.link.set(replaced);
     },
     "/Specimen#1/Specimen#3/Other#4", "(class)", "Other", "Specimen"},
    {"a missing object",
     [](Worlds& w, Specimen&) {
       Other& deep = w.on<Other>(w.client, 4);
       // The expected report names the absent object itself, not #2, whose link pointed at it, nor
       // #3, its parent, although both have lower UIDs. Its path can come only from the server's
       // tree.
       w.client.unregisterObject(&deep);
       delete &deep;
     },
     "/Specimen#1/Specimen#3/Other#4", "(object)", "present", "missing"},
    {"an object the server lacks",
     [](Worlds& w, Specimen& o) {
       auto* extra = new Specimen();
       w.client.registerObject(extra, 9);
       // The path in this report comes from the client's tree, the one place where #9 exists. The
       // new child also changes the list of #2, but the extra object is what gets reported.
       o.addChild(extra);
     },
     "/Specimen#1/Specimen#2/Specimen#9", "(object)", "missing", "present"},
    {"the UID counter",
     [](Worlds& w, Specimen&) {
       // Both counters are set so that the expected text is fixed. They belong to no object, so
       // the path reads "role".
       w.server.nextObjectUID = 40;
       w.client.nextObjectUID = 41;
     },
     "role", "nextObjectUID", "40", "41"},
};

class WorldComparison : public NetTest {};

TEST_F(WorldComparison, APlantedDifferenceIsReportedExactlyAndWhatIsLeftOutNever) {
  for (const Planted& p : kPlanted) {
    // All cases share the checks below, so a failure message needs the case's name to tell them
    // apart.
    SCOPED_TRACE(p.what);
    // New worlds and a new comparer for each case keep planted changes and ignore entries from
    // leaking into the next one.
    Worlds w;
    // The worlds must match before anything is planted; otherwise the report below could come from
    // the setup.
    ASSERT_FALSE(w.compare()) << w.compare().describe();
    p.plant(w, w.clientObject(2));
    const LockstepDifference d = w.compare();
    if (!p.objectPath) {
      EXPECT_FALSE(d) << d.describe();
      continue;
    }
    ASSERT_TRUE(d);
    EXPECT_EQ(d.client, 0);
    EXPECT_EQ(d.objectPath, p.objectPath);
    EXPECT_EQ(d.property, p.property);
    EXPECT_EQ(d.serverValue, p.serverValue);
    EXPECT_EQ(d.clientValue, p.clientValue);
    // The same again: nothing of one comparison stays for the next.
    EXPECT_EQ(w.compare().describe(), d.describe());
  }
}

} // namespace

}  // namespace WorldComparerTest
