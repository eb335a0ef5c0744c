// Properties: text forms, parsing, packet forms, flags, tree operations, remote
// calls as properties and class construction.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "base/V3.h"
#include "object/PropertyArray.h"
#include "object/PropertyBitflag.h"
#include "object/PropertyBool.h"
#include "object/PropertyClass.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyLink.h"
#include "object/PropertyNodePool.h"
#include "object/PropertyReference.h"
#include "object/PropertyRPC.h"
#include "object/PropertySubObject.h"
#include "object/PropertyUColor.h"
#include "object/PropertyUString.h"
#include "SerialiseFixture.h"
#include "support/object/ObjectProbe.h"
#include "support/object/PacketTestUtil.h"
#include "support/TestUtf.h"

namespace PropertyTest {

namespace {

// The system keeps the low eight bits of an exit status, so a process that ends with -1 is seen by
// ExitedWithCode as 255.
constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

using PropertyText = ObjectTest;
using PropertyPacket = ObjectTest;
using PropertyTree = ObjectTest;
using PropertyCall = ObjectTest;

// The padding to eight digits matters: the same form is expected in pointer texts and in the name
// of an object's tree, so serial 0x10000 reads 00010000.
UString serialText(const QelBase& o) { return formatString(u"%08lx", o.objectSerial); }

// A resource manager stand-in: one object registered as "flare:0".
QelBase* g_resource = nullptr;
UString resourceName(const QelBase* o) { return o == g_resource ? u"flare:0" : u""; }
// Once g_resource is set back to null, even "flare:0" finds nothing. ResourcesTravelByName relies
// on this to turn a name that was valid when written into an unknown one.
QelBase* findResource(const UString& name) { return name == u"flare:0" ? g_resource : nullptr; }

// The packet is returned by pointer, so bytesOf(*written(p)) may read it within the same
// expression, before the temporary is destroyed. Writing can change the bound member: a double is
// left rounded to single precision afterwards.
std::unique_ptr<Packet> written(Property& p, uint32_t flags = PACKET_NETWORK) {
  auto w = std::make_unique<Packet>(flags, 256);
  p.netSerializeProperty(*w);
  return w;
}

// ---------------------------------------------------------------- text forms

TEST_F(PropertyText, ToStringAndDescribe) {
  // The properties below hold the addresses of these locals, so the locals must outlive the table.
  // The float 0.1f shows as 0.100000001 while the double 0.1 shows as 0.1, so the two kinds are
  // printed with different precision.
  int32_t ints[] = {42, -7, 5, 1, 7, 2};
  float floats[] = {3.0f, -0.25f, 0.0f, 1.5f, 0.1f, 100.0f, -0.0f, 1e10f};
  double doubles[] = {2.0, 0.1, INFINITY, 123.456};
  uint32_t word = 255;
  UColor colour = 0xFF00FF00u;
  bool yes = true, no = false;
  UString text = u"h\u00e9llo";
  int32_t count = 3;
  // The array stays null on purpose: the text array[3] is made from the count alone, and neither
  // toString nor describe needs the elements.
  float* data = nullptr;
  Plain sub;
  QelBase target;
  // The number tells the two texts of a pointer apart. describe joins class name and objectUID to
  // QelBase5, whereas toString shows the serial number. The resource below keeps the default -1
  // and is described as QelBase-1.
  target.objectUID = 5;
  QelBase* none = nullptr;
  QelBase* pointer = &target;
  QelBase resource;
  QelBase* resourcePointer = &resource;
  g_resource = &resource;
  EngineHooks::resourceNameOf = &resourceName;
  const char16_t* const modes[] = {u"idle", u"run", u"stop"};
  // A bit flag property is given no count, so the null entry ends its list of names. The
  // enumeration names above need no such entry because their count, 3, is passed along with them.
  const char16_t* const bits[] = {u"red", u"green", u"blue", nullptr};

  auto* pos = new PropertyContainer(u"pos", 0);
  float x = 1.0f, y = 2.0f;
  pos->add(new PropertyFloat(u"x", PROPERTY_COMPACT, &x));
  pos->add(new PropertyFloat(u"y", PROPERTY_COMPACT, &y));
  // A hidden first child is not described, but the next one still gets its comma.
  auto* hiding = new PropertyContainer(u"c", 0);
  // add returns the node it was given with its own type, which lets the flag be set in the same
  // statement. The container owns the node from here on.
  hiding->add(new PropertyInt(u"a", 0, &ints[3]))->bHidden = true;
  hiding->add(new PropertyInt(u"b", 0, &ints[3]));

  // The first text is what toString must give and the second what describe must give. They are
  // UStrings and not literals because the rows with serial numbers are put together at run time.
  struct {
    Property* p;
    UString text;
    UString description;
  } cases[] = {
      {new PropertyInt(u"i", 0, &ints[0]), u"42", u"i:42"},
      {new PropertyInt(u"i", PROPERTY_UNSIGNED, &ints[1]), u"-7", u"i:-7"},
      {new PropertyBitflag(u"bits", 0, &ints[2], bits), u"5", u"bits:5"},
      {new PropertyFloat(u"f", 0, &floats[0]), u"3.0", u"f:3.0"},
      {new PropertyFloat(u"f", 0, &floats[1]), u"-0.25", u"f:-0.25"},
      {new PropertyFloat(u"f", 0, &floats[2]), u"0.0", u"f:0.0"},
      {new PropertyFloat(u"f", 0, &floats[3]), u"1.5", u"f:1.5"},
      {new PropertyFloat(u"f", 0, &floats[4]), u"0.100000001", u"f:0.100000001"},
      {new PropertyFloat(u"f", 0, &floats[5]), u"100.0", u"f:100.0"},
      {new PropertyFloat(u"f", 0, &floats[6]), u"-0.0", u"f:-0.0"},
      {new PropertyFloat(u"f", 0, &floats[7]), u"10000000000.0", u"f:10000000000.0"},
      {new PropertyDouble(u"d", 0, &doubles[0]), u"2.0", u"d:2.0"},
      {new PropertyDouble(u"d", 0, &doubles[1]), u"0.1", u"d:0.1"},
      {new PropertyDouble(u"d", 0, &doubles[2]), u"inf", u"d:inf"},
      {new PropertyDouble(u"d", 0, &doubles[3]), u"123.456", u"d:123.456"},
      {new PropertyDWORD(u"w", 0, &word), u"000000ff", u"w:000000ff"},
      {new PropertyUColor(u"c", 0, &colour), u"ff00ff00", u"c:ff00ff00"},
      {new PropertyBool(u"on", 0, &yes), u"\x0E", u"on:true"},
      {new PropertyBool(u"off", 0, &no), u"\x0D", u"off:false"},
      {new PropertyUString(u"s", 0, &text), u"h\u00e9llo", u"s:h\u00e9llo"},
      {new PropertyEnum(u"mode", 0, &ints[3], 3, modes), u"run", u"mode:run"},
      {new PropertyEnum(u"mode", 0, &ints[4], 3, modes), u"7", u"mode:7"},
      {new PropertyEnum(u"mode", 0, &ints[5], 3, nullptr), u"2", u"mode:2"},
      {new PropertyEnumBase(u"e", 0, 3, modes), u"", u"e:"},
      {new PropertyArray<float>(u"data", 0, &data, &count), u"array[3]", u"data:array[3]"},
      {new PropertyArrayBase(u"a", 0), u"", u"a:"},
      {new Property(u"p", 0), u"", u"p:"},
      {new PropertySubObject(u"sub", 0, &sub), u"sub(" + serialText(sub) + u")",
       u"sub:sub(" + serialText(sub) + u")"},
      {new PropertyPointer(u"p", 0, &none), u"NULL", u"p:NULL"},
      {new PropertyPointer(u"p", 0, &pointer), serialText(target), u"p:QelBase5"},
      // A registered resource shows its name even without PROPERTY_RESOURCE.
      {new PropertyPointer(u"p", 0, &resourcePointer), u"flare:0", u"p:QelBase-1"},
      {new PropertyContainer(u"box", 0), u"(empty)", u"box()"},
      {pos, u"...", u"pos(x:1.0,y:2.0)"},
      {hiding, u"...", u"c(,b:1)"},
  };
  // Each property is freed in the turn that checks it. Deleting pos and hiding takes their
  // children along, so those are not freed separately.
  for (auto& c : cases) {
    EXPECT_EQ(c.p->toString(), c.text) << toUtf8(c.description);
    EXPECT_EQ(c.p->describe(), c.description);
    delete c.p;
  }
}

TEST_F(PropertyText, BitLinesShowOneCheckBoxPerNamedBit) {
  int32_t value = 5;
  const char16_t* const bits[] = {u"red", u"green", u"blue", nullptr};
  PropertyBitflag p(u"bits", 0, &value, bits);
  // The value 5 is binary 101, so red (bit 0) and blue (bit 2) get the mark \x0E and green gets
  // \x0D, the marks PropertyBool uses for true and false. The last literal is split because b is a
  // hex digit: in one piece, \x0Eb would be read as a single character.
  EXPECT_EQ(p.getBitLines(), (std::vector<UString>{u"\x0Ered", u"\x0Dgreen", u"\x0E" u"blue"}));
}

TEST_F(PropertyText, ObjectTreeDescription) {
  QelBase o;
  o.state = 3;
  o.stateGoto = 4;
  std::unique_ptr<PropertyContainer> tree(o.buildPropertyContainer());
  const UString name = u"QelBase (" + serialText(o) + u")";
  EXPECT_EQ(tree->name, name);
  EXPECT_EQ(tree->flags, 0u);
  EXPECT_EQ(tree->describe(),
            name + u"(objectUID:-1,StateBase(state:3,timeInState:0.0,stateLeft:0.0,stateGoto:4))");
  // Every serial number is written in eight hex digits.
  for (uint32_t serial : {0x10000u, 0x89abcdefu, 0xffffffffu}) {
    // The name is made while the tree is built, so a new tree is needed for each serial number.
    // The first value shows the zero padding, the other two the upper half of the range.
    o.objectSerial = serial;
    std::unique_ptr<PropertyContainer> named(o.buildPropertyContainer());
    EXPECT_EQ(named->name, formatString(u"%s (%08lx)", u"QelBase", serial));
  }
}

// A tree's nodes are no live objects, yet each draws a serial number as an
// object does: the objects made after a tree has come and gone are numbered
// as they always were.
TEST_F(PropertyTree, NodesStayOutOfTheLiveListAndDrawSerialNumbers) {
  QelBase o;
  // The count must start at one, the object o itself, or the later checks on the live list would
  // prove nothing about the nodes.
  ASSERT_EQ(live.getCount(), 1);
  int nodes = 0;
  // A std::function is used because the lambda has to call itself by name. It counts the root as
  // well as every node below it.
  const std::function<void(const BasicLink*)> count = [&](const BasicLink* node) {
    ++nodes;
    for (const BasicLink* c = node->pFirstChild; c; c = c->pNext) count(c);
  };
  {
    std::unique_ptr<PropertyContainer> tree(o.buildPropertyContainer());
    count(tree.get());
    EXPECT_EQ(live.getCount(), 1);
    EXPECT_EQ(live.findBySerial(tree->objectSerial), nullptr);
    // The root is the first node made, so it takes the number right after the object's, and its
    // descendants take the following ones.
    EXPECT_EQ(tree->objectSerial, o.objectSerial + 1);
  }
  ASSERT_GT(nodes, 1);
  QelBase after;
  // If o had serial 100 and the tree 7 nodes, the nodes would take 101 to 107 and this object 108.
  // Deleting the tree gives no numbers back, and a node that drew none or two would shift the
  // result.
  EXPECT_EQ(after.objectSerial, o.objectSerial + 1 + uint32_t(nodes));
  EXPECT_EQ(live.getCount(), 2);
  EXPECT_EQ(live.findBySerial(after.objectSerial), &after);
}

TEST_F(PropertyText, FromString) {
  int32_t i = 1;
  uint32_t w = 1;
  UColor c = 1;
  float f = 1.0f;
  double d = 1.0;
  // The member starts as true and still shows the mark for true after both "0" and "false", so
  // neither text switches it off.
  bool b = true;
  UString s = u"old";
  int32_t e = 1;
  const char16_t* const modes[] = {u"idle", u"run", u"stop"};
  PropertyInt pi(u"i", 0, &i);
  PropertyDWORD pw(u"w", 0, &w);
  PropertyUColor pc(u"c", 0, &c);
  PropertyFloat pf(u"f", 0, &f);
  PropertyDouble pd(u"d", 0, &d);
  PropertyBool pb(u"b", 0, &b);
  PropertyUString ps(u"s", 0, &s);
  PropertyEnum pe(u"e", 0, &e, 3, modes);

  // The rows run in order on shared members, so a refused text is recognised by the value the row
  // before it left. After "12abc" has stored 12, "x" must still show 12. Moving or inserting rows
  // changes what the later ones expect. An integer too large is not refused but stops at
  // 2147483647.
  struct {
    Property* p;
    const char16_t* text;
    const char16_t* after;  // toString afterwards
  } cases[] = {
      {&pi, u" -5", u"-5"},          {&pi, u"12abc", u"12"},         {&pi, u"x", u"12"},
      {&pi, u"99999999999", u"2147483647"},
      {&pw, u"ff00ff00", u"ff00ff00"}, {&pw, u"0x1234", u"00001234"}, {&pw, u"zz", u"00001234"},
      {&pw, u"0xff00ff00", u"ff00ff00"},
      {&pc, u"0x80ff0000", u"80ff0000"},
      {&pf, u"2.5", u"2.5"},         {&pf, u"abc", u"2.5"},          {&pf, u"-1e2", u"-100.0"},
      {&pf, u"1e99", u"-100.0"},     // outside a float: no conversion
      {&pd, u"0.1", u"0.1"},         {&pd, u"", u"0.1"},
      {&pb, u"0", u"\x0E"},          {&pb, u"false", u"\x0E"},
      {&ps, u"new text", u"new text"}, {&ps, u"", u""},
      {&pe, u"2", u"stop"},          {&pe, u"3", u"stop"},           {&pe, u"-1", u"stop"},
      {&pe, u"0", u"idle"},
  };
  // toString is compared, not the member, so one table can serve members of different types.
  for (const auto& k : cases) {
    k.p->fromString(k.text);
    EXPECT_EQ(k.p->toString(), k.after) << toUtf8(k.p->name) << " <- " << toUtf8(k.text);
  }
}

TEST_F(PropertyText, PointerFromString) {
  Gadget a, b;
  Plain plain;
  QelBase resource;
  g_resource = &resource;
  EngineHooks::findResource = &findResource;
  Gadget* target = &a;
  // No class is passed here: the property takes it from the member's type, Gadget*. That class
  // later refuses the Plain object and the plain QelBase resource.
  PropertyReference p(u"p", 0, &target);
  EXPECT_EQ(p.requiredClass, Gadget::staticClass());
  struct {
    UString text;
    Gadget* after;
  } cases[] = {
      {u"NULL", &a},
      {u"ffff", &a},            // numbers up to 0xFFFF name no object
      {serialText(b), &b},      // the number toString shows
      {serialText(plain), &b},  // an object the member cannot hold
      {u"flare:0", &b},         // a resource of the wrong class
      {u"fffffff0", &b},        // no live object has it
      {u"0", nullptr},
  };
  // The target is not reset between rows. A refused text must keep what the last accepted one
  // stored, which is why the rows after serialText(b) expect b until "0" clears the member.
  for (const auto& c : cases) {
    p.fromString(c.text);
    EXPECT_EQ(target, c.after) << toUtf8(c.text);
  }
  // A QelBase* member accepts the two texts refused above, the resource's name and the Plain
  // object's number. So it was the class that ruled them out, not the lookup.
  QelBase* anything = nullptr;
  PropertyPointer q(u"q", 0, &anything);
  q.fromString(u"flare:0");
  EXPECT_EQ(anything, &resource);
  q.fromString(serialText(plain));
  EXPECT_EQ(anything, &plain);
}

// ---------------------------------------------------------------- packet forms

// One member of each kind, so that one property can be bound to the writer's
// and one to the reader's.
struct Store {
  int32_t i = 0;
  bool b = false;
  uint32_t w = 0;
  UColor c = 0;
  float f = 0.0f;
  double d = 0.0;
  UString s;
  int32_t e = 0;
  QelBase* p = nullptr;
  // Every Store has a sub-object of its own, and a PropertySubObject reads into it in place. Two
  // stores therefore never share one, and they are compared by its state and not by its address.
  Plain sub;

  // Floating-point members are compared exactly. This works for the double 0.1 because writing it
  // rounds the writer's member to single precision too, and for the compact rows because -2.5 and
  // 0.5 fit sixteen bits without loss. A compact 0.1 would differ between the two stores.
  bool operator==(const Store& o) const {
    return i == o.i && b == o.b && w == o.w && c == o.c && f == o.f && d == o.d && s == o.s && e == o.e &&
           p == o.p && sub.state == o.sub.state;
  }
};

TEST_F(PropertyPacket, FormsByteForByteAndBack) {
  QelBase seven;
  // References travel as this number, which is the byte 0x07 in the pointer and link rows. The
  // lookup is what lets the reader turn 7 back into the object.
  seven.objectUID = 7;
  ScopedLookup lookup({&seven});
  const char16_t* const modes[] = {u"idle", u"run", u"stop"};
  using Make = std::function<Property*(Store&)>;
  using Fill = std::function<void(Store&)>;
  // Fill sets the writer's member, and make is called twice, once for each store. In a signed
  // varint the first byte holds a continuation bit (0x80), a sign bit (0x40) and six value bits,
  // so -1 is 0x41 and 64 is 0x80 0x01. PROPERTY_UNSIGNED uses seven value bits from the start, so
  // the same two bytes mean 128. Fixed-size values have their low byte first.
  struct {
    const char* what;
    Fill fill;
    Make make;
    Bytes bytes;
  } rows[] = {
      {"int -1", [](Store& s) { s.i = -1; }, [](Store& s) { return new PropertyInt(u"v", 0, &s.i); }, {0x41}},
      {"int 64", [](Store& s) { s.i = 64; }, [](Store& s) { return new PropertyInt(u"v", 0, &s.i); },
       {0x80, 0x01}},
      {"unsigned 127", [](Store& s) { s.i = 127; },
       [](Store& s) { return new PropertyInt(u"v", PROPERTY_UNSIGNED, &s.i); }, {0x7F}},
      {"unsigned 128", [](Store& s) { s.i = 128; },
       [](Store& s) { return new PropertyInt(u"v", PROPERTY_UNSIGNED, &s.i); }, {0x80, 0x01}},
      {"bool", [](Store& s) { s.b = true; }, [](Store& s) { return new PropertyBool(u"v", 0, &s.b); }, {0x01}},
      {"dword", [](Store& s) { s.w = 0x11223344u; }, [](Store& s) { return new PropertyDWORD(u"v", 0, &s.w); },
       {0x44, 0x33, 0x22, 0x11}},
      {"colour", [](Store& s) { s.c = 0xFF00FF00u; }, [](Store& s) { return new PropertyUColor(u"v", 0, &s.c); },
       {0x00, 0xFF, 0x00, 0xFF}},
      {"float", [](Store& s) { s.f = 1.0f; }, [](Store& s) { return new PropertyFloat(u"v", 0, &s.f); },
       {0x00, 0x00, 0x80, 0x3F}},
      {"compact float", [](Store& s) { s.f = -2.5f; },
       [](Store& s) { return new PropertyFloat(u"v", PROPERTY_COMPACT, &s.f); }, {0x00, 0xC1}},
      {"double", [](Store& s) { s.d = 0.1; }, [](Store& s) { return new PropertyDouble(u"v", 0, &s.d); },
       {0xCD, 0xCC, 0xCC, 0x3D}},
      {"compact double", [](Store& s) { s.d = 0.5; },
       [](Store& s) { return new PropertyDouble(u"v", PROPERTY_COMPACT, &s.d); }, {0x00, 0x38}},
      {"text", [](Store& s) { s.s = u"hi"; }, [](Store& s) { return new PropertyUString(u"v", 0, &s.s); },
       {0x02, 0x68 ^ 0xA5, 0x69 ^ 0xA5}},
      {"enum", [](Store& s) { s.e = 2; },
       [&](Store& s) { return new PropertyEnum(u"v", 0, &s.e, 3, modes); }, {0x02}},
      {"no pointer", [](Store&) {}, [](Store& s) { return new PropertyPointer(u"v", 0, &s.p); }, {0x00}},
      {"pointer", [&](Store& s) { s.p = &seven; }, [](Store& s) { return new PropertyPointer(u"v", 0, &s.p); },
       {0x07}},
      {"link", [&](Store& s) { s.p = &seven; },
       [](Store& s) { return new PropertyPointer(u"v", PROPERTY_LINK, &s.p); }, {0x07}},
      // The sub-object's stored form: state, age, no children.
      {"sub-object", [](Store& s) { s.sub.state = 9; },
       [](Store& s) { return new PropertySubObject(u"v", 0, &s.sub); }, {0x09, 0x00, 0x00, 0x00}},
      {"base", [](Store&) {}, [](Store&) { return new Property(u"v", 0); }, {}},
      {"enum base", [](Store&) {}, [&](Store&) { return new PropertyEnumBase(u"v", 0, 3, modes); }, {}},
      {"array base", [](Store&) {}, [](Store&) { return new PropertyArrayBase(u"v", 0); }, {}},
  };
  // Every row in a network and in a stored-data packet.
  for (uint32_t flags : {uint32_t(PACKET_NETWORK), uint32_t(PACKET_POINTERS)}) {
    // Each row starts from two fresh stores, so no value can be left over from another row. With
    // no bytes remaining, the reader has taken exactly what the writer produced; the rows with an
    // empty form check that neither side touches the packet.
    for (auto& row : rows) {
      Store a, b;
      row.fill(a);
      std::unique_ptr<Property> writer(row.make(a)), reader(row.make(b));
      auto w = written(*writer, flags);
      EXPECT_EQ(bytesOf(*w), row.bytes) << row.what;
      auto r = readerOf(bytesOf(*w), flags);
      reader->netSerializeProperty(*r);
      EXPECT_FALSE(r->hasError()) << row.what;
      EXPECT_EQ(r->remaining(), 0) << row.what;
      EXPECT_TRUE(a == b) << row.what;
    }
  }
}

TEST_F(PropertyPacket, IntegersOutsideTheVarintsAreWrittenAtTheirEnds) {
  int32_t low = INT32_MIN, negative = -5;
  PropertyInt signedOne(u"v", 0, &low);
  PropertyInt unsignedOne(u"v", PROPERTY_UNSIGNED, &negative);
  // The lowest integer has no positive counterpart, so it goes out as -2147483647. The first byte
  // 0xFF holds continuation, sign and six ones, the next three give 21 more, and 0x0F the last
  // four: 31 one-bits. An unsigned property writes a negative value as 0.
  EXPECT_EQ(bytesOf(*written(signedOne)), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
  EXPECT_EQ(bytesOf(*written(unsignedOne)), (Bytes{0x00}));
  EXPECT_EQ(low, INT32_MIN);  // the member itself is left alone
}

TEST_F(PropertyPacket, DoublesTravelInSinglePrecision) {
  double writerValue = 0.1, readerValue = 0.0;
  PropertyDouble writer(u"d", 0, &writerValue), reader(u"d", 0, &readerValue);
  auto r = readerOf(bytesOf(*written(writer)));
  reader.netSerializeProperty(*r);
  EXPECT_EQ(readerValue, 0.10000000149011612);
  // Writing changed the writer's own member as well: it no longer holds 0.1 but the rounded value
  // the reader received. Both sides go on with the same number.
  EXPECT_EQ(writerValue, readerValue);
  // Compact: the writer keeps single precision, the reader gets the 16-bit value.
  writerValue = 0.1;
  PropertyDouble compactWriter(u"d", PROPERTY_COMPACT, &writerValue);
  PropertyDouble compactReader(u"d", PROPERTY_COMPACT, &readerValue);
  auto r2 = readerOf(bytesOf(*written(compactWriter)));
  compactReader.netSerializeProperty(*r2);
  EXPECT_EQ(writerValue, double(0.1f));
  // This is the nearest sixteen-bit value to 0.1: 1638/1024 divided by 16. In compact form, then,
  // the two sides do not end up equal, since the writer holds double(0.1f).
  EXPECT_EQ(readerValue, 0.0999755859375);
}

TEST_F(PropertyPacket, FailedReadsLeaveMembersAlone) {
  int32_t i = 5;
  UString s = u"kept";
  bool b = true;
  PropertyInt pi(u"i", 0, &i);
  PropertyUString ps(u"s", 0, &s);
  PropertyBool pb(u"b", 0, &b);
  // 0xFF has its continuation bit set, but no byte follows. The text and the bool are then read
  // from a packet that has already failed and is empty, and they must keep their members too.
  auto r = readerOf({0xFF});  // a varint cut short
  pi.netSerializeProperty(*r);
  ps.netSerializeProperty(*r);
  pb.netSerializeProperty(*r);
  EXPECT_TRUE(r->hasError());
  EXPECT_EQ(i, 5);
  EXPECT_EQ(s, u"kept");
  EXPECT_TRUE(b);
}

TEST_F(PropertyPacket, EnumerationValuesOutsideTheRangeAreMalformed) {
  int32_t e = 1;
  // The range comes from the count and not from the names, so it is checked even with a null list:
  // 0, 1 and 2 are accepted. Unlike a long integer text, a bad value here is an error and is not
  // brought into range.
  PropertyEnum p(u"e", 0, &e, 3, nullptr);
  for (uint8_t bad : {0x03, 0x41}) {  // 3 and -1
    auto r = readerOf({bad});
    p.netSerializeProperty(*r);
    EXPECT_TRUE(r->hasError());
    EXPECT_EQ(e, 1);
  }
}

TEST_F(PropertyPacket, ArraysCarryNoCountAndAreBoundedBeforeAllocation) {
  float values[] = {1.0f, -2.0f};
  float* data = values;
  int32_t count = 2;
  // The property holds the addresses of both the pointer and the count. Since the packet has no
  // count, the reader's count must be set before the array is read, usually by an earlier
  // property; here it is set by hand.
  PropertyArray<float> writer(u"a", 0, &data, &count);
  const Bytes bytes = bytesOf(*written(writer));
  EXPECT_EQ(bytes, (Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0}));

  // The reader allocates the array and stores it here, so the pointer must be null beforehand and
  // the test must free the result with delete[].
  float* read = nullptr;
  int32_t readCount = 2;
  PropertyArray<float> reader(u"a", 0, &read, &readCount);
  auto r = readerOf(bytes);
  reader.netSerializeProperty(*r);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read[0], 1.0f);
  EXPECT_EQ(read[1], -2.0f);
  EXPECT_FALSE(r->hasError());
  delete[] read;

  // Counts that the bytes left cannot hold, or that make no sense, allocate nothing.
  for (int32_t bad : {3, 1000, -1, PropertyArrayBase::MAX_ELEMENTS + 1}) {
    // The reader is still bound to these two variables, and the pointer was freed above. Without
    // this reset the next read would meet a non-null pointer, which is fatal, and not reach the
    // check of the count.
    read = nullptr;
    readCount = bad;
    auto r2 = readerOf(bytes);
    reader.netSerializeProperty(*r2);
    EXPECT_TRUE(r2->hasError()) << bad;
    EXPECT_EQ(read, nullptr);
    // The count is cleared together with the failed read, so code that walks the array by its
    // count finds zero elements and not a null pointer with a count of 1000. The eight bytes hold
    // two floats, so 3 already fails.
    EXPECT_EQ(readCount, 0);
  }
}

TEST_F(PropertyPacket, VectorArraysAndVectorMembers) {
  // An array of vectors: twelve bytes each, no count.
  V3 values[] = {V3(1.0f, 2.0f, -2.0f), V3(0.5f, 0.0f, 1.0f)};
  V3* data = values;
  int32_t count = 2;
  PropertyArray<V3> writer(u"a", 0, &data, &count);
  const Bytes bytes = bytesOf(*written(writer));
  ASSERT_EQ(bytes.size(), 24u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12),
            (Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xC0}));
  V3* read = nullptr;
  // Reader and writer share one count, which works because a successful read leaves it unchanged.
  PropertyArray<V3> reader(u"a", 0, &read, &count);
  auto r = readerOf(bytes);
  reader.netSerializeProperty(*r);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read[0], values[0]);
  EXPECT_EQ(read[1], values[1]);
  delete[] read;

  // A vector member: a container of the raw floats x, y, z.
  V3 position(1.5f, -2.0f, 4.0f);
  PropertyContainer root(u"root", 0);
  // The new group is already a child of root when it is returned. Root frees it, so it must not be
  // deleted here.
  PropertyContainer* group = root.addVectorProperty(u"position", 0, &position);
  EXPECT_EQ(group->getParent(), &root);
  EXPECT_EQ(root.describe(), u"root(position(x:1.5,y:-2.0,z:4.0))");
  const Bytes vector = bytesOf(*written(root));
  EXPECT_EQ(vector.size(), 12u);
  V3 back;
  PropertyContainer other(u"root", 0);
  // The twelve bytes contain no names and no structure, so the reading tree must be built with the
  // same shape and order as the written one.
  other.addVectorProperty(u"position", 0, &back);
  auto rv = readerOf(vector);
  other.netSerializeProperty(*rv);
  EXPECT_EQ(back, position);
}

TEST_F(PropertyPacket, VectorBoundArraysReadAndWriteTheSameRawElements) {
  // The vector has three elements but the count says two, and the count decides: 7.0 is not
  // written.
  std::vector<float> values{1.0f, -2.0f, 7.0f};
  int32_t count = 2;
  PropertyArray<float> writer(u"a", 0, &values, &count);
  const Bytes bytes = bytesOf(*written(writer));
  EXPECT_EQ(bytes, (Bytes{0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0xC0})) << "count elements, not the vector's";

  // The vector must be empty before the read, as a plain pointer must be null. The read sizes it
  // to the count, and a bad count leaves it empty and sets the count to 0.
  std::vector<float> read;
  PropertyArray<float> reader(u"a", 0, &read, &count);
  auto r = readerOf(bytes);
  reader.netSerializeProperty(*r);
  EXPECT_FALSE(r->hasError());
  EXPECT_EQ(read, (std::vector<float>{1.0f, -2.0f}));
  for (int32_t bad : {3, -1}) {
    std::vector<float> none;
    int32_t badCount = bad;
    PropertyArray<float> p(u"a", 0, &none, &badCount);
    auto r2 = readerOf(bytes);
    p.netSerializeProperty(*r2);
    EXPECT_TRUE(r2->hasError()) << bad;
    EXPECT_TRUE(none.empty()) << bad;
    EXPECT_EQ(badCount, 0);
  }
  // EXPECT_EXIT runs the block in a process of its own, so the fatal error does not end the test
  // run. A vector that already has elements fails the same statement as a pointer that is not
  // null.
  EXPECT_EXIT(
      {
        std::vector<float> existing{0.0f};
        int32_t one = 1;
        PropertyArray<float> p(u"a", 0, &existing, &one);
        auto r3 = readerOf({0, 0, 0, 0});
        p.netSerializeProperty(*r3);
      },
      testing::ExitedWithCode(FATAL), "Statement: \\*pData==NULL");
}

TEST_F(PropertyPacket, ArrayReadIntoAnAllocatedArrayIsFatal) {
  // Reading into an array that is already there ends the process, whereas a bad count merely marks
  // the packet as failed: the first is a mistake in the calling code, the second can come from the
  // input.
  EXPECT_EXIT(
      {
        float existing[1] = {0.0f};
        float* data = existing;
        int32_t count = 1;
        PropertyArray<float> p(u"a", 0, &data, &count);
        auto r = readerOf({0, 0, 0, 0});
        p.netSerializeProperty(*r);
      },
      testing::ExitedWithCode(FATAL), "Statement: \\*pData==NULL");
}

TEST_F(PropertyPacket, PointersFromPacketsMustFitTheMember) {
  Gadget gadget;
  gadget.objectUID = 3;
  Plain plain;
  plain.objectUID = 4;
  ScopedLookup lookup({&gadget, &plain});
  Gadget* member = &gadget;
  PropertyReference p(u"p", 0, &member);
  // The number 4 does resolve, to plain, but plain is no Gadget. The read fails on the class, and
  // the member keeps the object it had.
  auto bad = readerOf({0x04});
  p.netSerializeProperty(*bad);
  EXPECT_TRUE(bad->hasError());
  EXPECT_EQ(member, &gadget);
  // A narrower required class than the member's type.
  QelBase* any = nullptr;
  // The class has to be passed here, because the member's own type, QelBase*, would also admit the
  // Plain object.
  PropertyPointer narrow(u"q", 0, &any, Gadget::staticClass());
  // The second byte would name a fitting object, but one call reads one reference. The refused 4
  // must not be skipped in favour of the 3, so the member stays null.
  auto r = readerOf({0x04, 0x03});
  narrow.netSerializeProperty(*r);
  EXPECT_TRUE(r->hasError());
  EXPECT_EQ(any, nullptr);
  auto good = readerOf({0x03});
  narrow.netSerializeProperty(*good);
  EXPECT_FALSE(good->hasError());
  EXPECT_EQ(any, &gadget);
}

TEST_F(PropertyPacket, ResourcesTravelByName) {
  QelBase resource;
  g_resource = &resource;
  EngineHooks::resourceNameOf = &resourceName;
  EngineHooks::findResource = &findResource;
  QelBase* member = &resource;
  PropertyPointer p(u"skin", PROPERTY_RESOURCE, &member);
  const Bytes bytes = bytesOf(*written(p));
  // One length byte, 7, and the seven characters of "flare:0" make eight.
  ASSERT_EQ(bytes.size(), 8u);
  EXPECT_EQ(bytes[0], 7);
  QelBase* read = nullptr;
  PropertyPointer q(u"skin", PROPERTY_RESOURCE, &read);
  auto r = readerOf(bytes);
  q.netSerializeProperty(*r);
  EXPECT_EQ(read, &resource);
  // An unknown name is malformed input; none is the empty name.
  g_resource = nullptr;
  auto unknown = readerOf(bytes);
  q.netSerializeProperty(*unknown);
  EXPECT_TRUE(unknown->hasError());
  EXPECT_EQ(read, &resource);
  member = nullptr;
  EXPECT_EQ(bytesOf(*written(p)), (Bytes{0x00}));
  // A link travels as an object reference even when it is a resource.
  member = &resource;
  resource.objectUID = 6;
  PropertyPointer link(u"l", PROPERTY_RESOURCE | PROPERTY_LINK, &member);
  EXPECT_EQ(bytesOf(*written(link, PACKET_POINTERS)), (Bytes{0x06}));
}

TEST_F(PropertyPacket, WritingAnObjectThatIsNoResourceIsFatal) {
  // An object without a resource name would have to be written as the empty name, which a reader
  // takes for a null pointer. The reference would be lost silently, so the writer stops instead.
  EXPECT_EXIT(
      {
        QelBase object;
        QelBase* member = &object;
        PropertyPointer p(u"skin", PROPERTY_RESOURCE, &member);
        written(p);
      },
      testing::ExitedWithCode(FATAL), "Statement: s!=TT\\(\"\"\\)");
}

TEST_F(PropertyPacket, LinksSetTheirTargetLink) {
  Gadget owner, first, second;
  first.objectUID = 2;
  second.objectUID = 3;
  ScopedLookup lookup({&first, &second});
  Probe* watcher = probe("w");
  owner.pDelegate = watcher;
  owner.watch.set(&first);
  // The property starts out with the link's present target, so it can be written without being set
  // first.
  PropertyLink<Gadget> p(u"watch", PROPERTY_LINK, &owner.watch);
  EXPECT_EQ(p.getClass(), PropertyReferenceBase::staticClass());
  EXPECT_EQ(p.target, &first);
  // The packet holds two references, one for each of the two reads below: first object 3, then
  // none.
  auto r = readerOf({0x03, 0x00});
  p.netSerializeProperty(*r);
  EXPECT_EQ(owner.watch.get(), &second);
  // A link is itself a node in the incoming list of its target. Moving it from first to second
  // must take it out of one list and put it into the other, and the owner is told nothing.
  EXPECT_EQ(second.incomingLinks.pFirstChild, &owner.watch);
  EXPECT_EQ(first.incomingLinks.pFirstChild, nullptr);
  EXPECT_EQ(watcher->eventCount, 0);
  // Clearing it tells the owner.
  p.netSerializeProperty(*r);
  EXPECT_EQ(owner.watch.get(), nullptr);
  EXPECT_EQ(watcher->eventCount, 1);
  EXPECT_EQ(watcher->lastEvent.type, EVENT_LINK_CLEARED);
  // The owner outlives the probe, so the pointer is cleared before the probe is deleted. Otherwise
  // the owner would be left with a dangling delegate.
  owner.pDelegate = nullptr;
  delete watcher;
}

// ---------------------------------------------------------------- containers and trees

TEST_F(PropertyPacket, ContainerFlags) {
  int32_t a = 5, b = 7, c = 6, hidden = 8, noNet = 1, noStore = 2;
  // The two trees differ in where a, b and c are bound. The remaining members are shared, which
  // does no harm because their properties are neither written nor read.
  auto build = [&](int32_t* pa, int32_t* pb, int32_t* pc) {
    auto* root = new PropertyContainer(u"r", 0);
    root->add(new PropertyInt(u"a", PROPERTY_ONLYWRITING, pa));
    root->add(new PropertyInt(u"b", PROPERTY_ONLYREADING, pb));
    PropertyContainer* inner = root->add(new PropertyContainer(u"inner", 0));
    inner->add(new PropertyInt(u"c", 0, pc));
    inner->add(new PropertyInt(u"n", PROPERTY_NONETWORK, &noNet));
    inner->add(new PropertyInt(u"s", PROPERTY_NOSTORE, &noStore));
    inner->add(new PropertyInt(u"h", 0, &hidden))->bHidden = true;
    return std::unique_ptr<PropertyContainer>(root);
  };
  for (uint32_t flags : {uint32_t(PACKET_NETWORK), uint32_t(PACKET_POINTERS | PACKET_PERSISTENT)}) {
    auto writer = build(&a, &b, &c);
    auto w = written(*writer, flags);
    // Four of the six integers are missing: b is for reading, n and s are left out of both kinds
    // of packet, and h is hidden. What remains is a = 5 and c = 6, in tree order.
    EXPECT_EQ(bytesOf(*w), (Bytes{0x05, 0x06}));
    // The writer's a is read into the reader's b: the way a field is renamed.
    int32_t ra = 0, rb = 0, rc = 0;
    auto reader = build(&ra, &rb, &rc);
    auto r = readerOf(bytesOf(*w), flags);
    reader->netSerializeProperty(*r);
    EXPECT_EQ(ra, 0);
    EXPECT_EQ(rb, 5);
    EXPECT_EQ(rc, 6);
    EXPECT_EQ(r->remaining(), 0);
    // As objects, properties carry no value of their own.
    Packet asObject(flags, 64);
    writer->netSerialize(asObject);
    EXPECT_EQ(asObject.getLength(), 0);
  }
}

TEST_F(PropertyTree, ReleaseMatchingAndFindConstructor) {
  int32_t v = 0;
  PropertyContainer root(u"root", 0);
  // A tree without a marked node gives null, so callers have to check for it.
  EXPECT_EQ(root.findConstructor(), nullptr);
  root.add(new PropertyInt(u"keep", 0, &v));
  PropertyContainer* group = root.add(new PropertyContainer(u"group", 0));
  Property* construct = group->add(new PropertyContainer(u"construct", PROPERTY_CONSTRUCTOR));
  Property* nested = static_cast<PropertyContainer*>(construct)->add(new Property(u"deeper", PROPERTY_CONSTRUCTOR));
  Property* last = root.add(new Property(u"last", PROPERTY_CONSTRUCTOR));
  Property* hiddenMarked = root.add(new Property(u"hidden", PROPERTY_CONSTRUCTOR));
  hiddenMarked->bHidden = true;
  root.add(new Property(u"inspectorOnly", PROPERTY_HIDDEN));
  EXPECT_EQ(root.findConstructor(), last);  // the last marked sibling that is shown
  EXPECT_EQ(group->findConstructor(), nested);  // a marked descendant before its ancestor
  // removeChild just detaches the node; freeing it is left to the caller. With it gone, the search
  // goes down into the group and finds the node below "construct" before "construct" itself.
  root.removeChild(last);
  delete last;
  EXPECT_EQ(root.findConstructor(), nested);

  // One matching bit is enough. The search also enters nodes that do not match: "construct" goes
  // from inside the group, taking "deeper" with it, while the group stays behind empty.
  root.releaseMatching(PROPERTY_CONSTRUCTOR | PROPERTY_HIDDEN);
  EXPECT_EQ(root.describe(), u"root(keep:0,group())");
  EXPECT_EQ(root.getChildCount(), 2);  // the hidden marked one went too
  EXPECT_EQ(root.findConstructor(), nullptr);
}

// ---------------------------------------------------------------- remote calls as properties

// Sets the target's state and age: enough of a body to see that it ran with the arguments.
class RPC_Test_setup : public RPC {
 public:
  // The same code serves writing and reading, so the order of the calls is the packet's format.
  // The base class comes first and handles the target.
  void serialize(Packet& packet) override {
    RPC::serialize(packet);
    packet.doVarInt(&amount);
    packet.doFloat16(&scale);
  }
  // These nodes have no names and are bound to the call's own members, so a text set through them
  // changes the arguments that execute will use.
  void describe(PropertyContainer& container) override {
    container.addProperty(&amount);
    container.addProperty(&scale);
  }
  // The target is used without a check, so it must be set before the call is run.
  void execute() override {
    target->state = amount;
    target->timeInState = scale;
  }

  int32_t amount = 0;
  float scale = 0.0f;
};

TEST_F(PropertyCall, TheRemoteCallClass) {
  EXPECT_EQ(RPC::staticClass()->name, u"RPC");
  EXPECT_EQ(RPC::staticClass()->parent, nullptr);
  std::unique_ptr<RPC> made(RPC::staticClass()->create<RPC>());
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->bRunsOnServer || made->bRunsOnClient || made->bClientMaySend);
  EXPECT_EQ(made->target, nullptr);
  EXPECT_EQ(made->getClass(), RPC::staticClass());

  QelBase target;
  target.objectUID = 4;
  RPC_Test_setup call;
  call.target = &target;
  call.amount = -1;
  call.scale = 1.0f;
  Packet w(PACKET_NETWORK, 16);
  call.serialize(w);
  // The target's number 4 comes first, then -1 as the varint 0x41, then 1.0 in sixteen bits,
  // 0x3C00 with the low byte first.
  EXPECT_EQ(bytesOf(w), (Bytes{0x04, 0x41, 0x00, 0x3C}));
  // Outside a network session the call just runs.
  RPC::execute(call);
  EXPECT_EQ(target.state, -1);
  EXPECT_EQ(target.timeInState, 1.0);
}

TEST_F(PropertyCall, PropertyOfARemoteCall) {
  QelBase target;
  PropertyRPC<RPC_Test_setup> p(u"setup", PROPERTY_CONSTRUCTOR, &target);
  EXPECT_EQ(p.getClass(), PropertyRPCBase::staticClass());
  RPC* call = p.getRPC();
  // The call is a member of the property, so it lives no longer than the property does and must
  // not be deleted through this pointer.
  EXPECT_EQ(call, &p.rpc);
  // A plain call starts with all three flags off, as the test above shows. The property turns on
  // running on both sides but does not allow clients to send.
  EXPECT_TRUE(call->bRunsOnServer);
  EXPECT_TRUE(call->bRunsOnClient);
  EXPECT_FALSE(call->bClientMaySend);
  EXPECT_EQ(call->target, &target);
  EXPECT_FALSE(call->bSavedExecutesOnServer || call->bSavedExecutesOnClient);
  ASSERT_EQ(p.getChildCount(), 2);
  auto* amount = static_cast<Property*>(p.pFirstChild);
  auto* scale = static_cast<Property*>(p.pLastChild);
  EXPECT_EQ(amount->getClass(), PropertyInt::staticClass());
  EXPECT_EQ(amount->flags, 0u);
  EXPECT_EQ(scale->getClass(), PropertyFloat::staticClass());
  EXPECT_EQ(scale->flags, PROPERTY_COMPACT);
  EXPECT_EQ(p.describe(), u"setup(:0,:0.0)");
  // Edited through the arguments' texts, then run.
  amount->fromString(u"12");
  scale->fromString(u"2.5");
  EXPECT_EQ(p.describe(), u"setup(:12,:2.5)");
  RPC::execute(*call);
  EXPECT_EQ(target.state, 12);
  EXPECT_EQ(target.timeInState, 2.5);
}

TEST_F(PropertyCall, DefaultPropertiesOfArguments) {
  int32_t i = 0;
  bool b = false;
  uint32_t w = 0;
  float f = 0.0f;
  double d = 0.0;
  UString s;
  Gadget* g = nullptr;
  PropertyContainer c(u"args", 0);
  // Each addProperty overload picks the kind of property from the pointer's type. Floats and
  // doubles become compact without being asked, which agrees with doFloat16 in the call's
  // serialize. The nodes belong to the container and are not freed here.
  struct {
    Property* p;
    const ClassInfo* cls;
    uint32_t flags;
  } cases[] = {
      {c.addProperty(&i), PropertyInt::staticClass(), 0},
      {c.addProperty(&b), PropertyBool::staticClass(), 0},
      {c.addProperty(&w), PropertyDWORD::staticClass(), 0},
      {c.addProperty(&f), PropertyFloat::staticClass(), PROPERTY_COMPACT},
      {c.addProperty(&d), PropertyDouble::staticClass(), PROPERTY_COMPACT},
      {c.addProperty(&s), PropertyUString::staticClass(), 0},
      {c.addProperty(&g), PropertyPointer::staticClass(), 0},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(k.p->getClass(), k.cls) << toUtf8(k.cls->name);
    EXPECT_EQ(k.p->flags, k.flags);
    EXPECT_EQ(k.p->name, u"");
    EXPECT_EQ(k.p->getParent(), &c);
  }
  // The index 6 is the Gadget* row, which therefore has to stay seventh in the table. The
  // pointed-to type has become the required class.
  EXPECT_EQ(static_cast<PropertyPointer*>(cases[6].p)->requiredClass, Gadget::staticClass());
  EXPECT_EQ(c.getChildCount(), 7);
}

// A class whose construction takes parameters: its constructing call sits in a
// sub-container of its property tree.
class Buildable : public QelBase {
  QEL_DECLARE_CLASS(Buildable)

 public:
  void addPropertiesTo(PropertyContainer& container) override {
    QelBase::addPropertiesTo(container);
    PropertyContainer* setup = container.add(new PropertyContainer(u"setup", 0));
    // The instance passes itself as the target, so each object's tree has a call that acts on that
    // object.
    setup->add(new PropertyRPC<RPC_Test_setup>(u"construct", PROPERTY_CONSTRUCTOR, this));
    container.add(new PropertyInt(u"hp", 0, &hp));
  }
  int32_t hp = 0;
};
// The factory is what lets a class property make an instance from the class alone; the parent
// entry records QelBase as the base class.
ClassInfo Buildable::classInfo_(ClassInfo::hashName(u"Buildable"), u"Buildable", &QelBase::classInfo_,
                                QEL_FACTORY(Buildable), &testClasses());

TEST_F(PropertyCall, ClassPropertyHoldsAnInstanceAndItsConstructingCall) {
  auto* p = new PropertyClass(PROPERTY_READONLY, Buildable::staticClass(), u"Buildable");
  EXPECT_EQ(p->getClass(), PropertyClass::staticClass());
  EXPECT_EQ(p->flags, PROPERTY_READONLY);
  ASSERT_NE(p->pObject, nullptr);
  EXPECT_EQ(p->pObject->getClass(), Buildable::staticClass());
  // The instance's full tree also has its state, the setup group and hp. The constructing call
  // alone is kept, and it now hangs directly below the class property, without the group around
  // it.
  ASSERT_EQ(p->getChildCount(), 1);
  auto* construct = static_cast<PropertyRPCBase*>(p->pFirstChild);
  EXPECT_EQ(construct->name, u"construct");
  // The call must act on the instance this property holds; with another target, running it would
  // leave pObject unchanged.
  EXPECT_EQ(construct->getRPC()->target, p->pObject);
  EXPECT_EQ(p->findConstructor(), construct);
  EXPECT_EQ(p->toString(), u"...");
  EXPECT_EQ(p->describe(), u"Buildable(construct(:0,:0.0))");
  static_cast<Property*>(construct->pFirstChild)->fromString(u"3");
  RPC::execute(*construct->getRPC());
  EXPECT_EQ(p->pObject->state, 3);
  delete p;  // the fixture checks that instance and tree are gone
}

// Dropping a tree ends every node below it as deleting each would: an
// instance held by a class property below plain groups goes with it, a link
// to a plain node is cleared, and the nodes and copied names go back to the
// pool, whose next tree of the same shape takes the same memory.
TEST_F(PropertyTree, DroppingATreeEndsEveryNodeAsItsDeletionWould) {
  int32_t v = 0;
  auto* held = new PropertyContainer(u"held", 0);
  // add returns the new child, so the second add puts the class property below the group. The
  // instance is thus two levels down, where deleting the root must still reach it.
  held->add(new PropertyContainer(u"group", 0))->add(new PropertyClass(0, Buildable::staticClass(), u"Buildable"));
  // Tree nodes are not in the live list, so the instance is the one object counted.
  EXPECT_EQ(live.getCount(), 1);  // the class property's instance
  delete held;
  EXPECT_EQ(live.getCount(), 0) << "the instance went with its tree";

  TargetLink watch;
  PropertyNodePool pool;
  // The pool's use ends when build returns, but the nodes still go back to this pool when the tree
  // is deleted later. Names made from a UString take buffers from the pool as well, while the
  // literal names need none.
  const auto build = [&] {
    PropertyNodePool::Use use(pool);
    auto* root = new PropertyContainer(UString(u"root of its own"), 0);
    PropertyContainer* group = root->add(new PropertyContainer(u"group", 0));
    PropertyContainer* inner = group->add(new PropertyContainer(UString(u"inner group"), 0));
    inner->add(new PropertyInt(UString(u"value"), 0, &v));
    // The link points at a node three levels below the root. It shows that nodes deep in the tree
    // also clear their incoming links when the whole tree is dropped.
    watch.set(inner->add(new PropertyInt(u"watched", 0, &v)));
    root->add(new PropertyInt(u"last", 0, &v));
    return root;
  };
  std::set<const void*> nodes;
  const std::function<void(const BasicLink*)> collect = [&](const BasicLink* node) {
    nodes.insert(node);
    for (const BasicLink* c = node->pFirstChild; c; c = c->pNext) collect(c);
  };
  PropertyContainer* tree = build();
  EXPECT_EQ(tree->describe(), u"root of its own(group(inner group(value:0,watched:0)),last:0)");
  collect(tree);
  delete tree;
  EXPECT_EQ(watch.get(), nullptr) << "the link to a node of the tree is cleared";
  tree = build();
  std::set<const void*> first;
  // The swap keeps the first tree's addresses and leaves nodes empty for the second collection. As
  // these are sets, the comparison asks for the same memory but not for the same order of nodes.
  nodes.swap(first);
  collect(tree);
  EXPECT_EQ(nodes, first) << "every node went back to the pool";
  EXPECT_EQ(tree->describe(), u"root of its own(group(inner group(value:0,watched:0)),last:0)");
  delete tree;
}

TEST_F(PropertyCall, ClassWithoutConstructingCallIsFatal) {
  // Plain's property tree has no node marked as a constructor, so the search gives null and the
  // constructor of PropertyClass stops the process. A class must offer a constructing call before
  // it can be used this way.
  EXPECT_EXIT(PropertyClass(0, Plain::staticClass(), u"Plain"), testing::ExitedWithCode(FATAL),
              "Statement: constructor!=NULL");
}

} // namespace

}  // namespace PropertyTest
