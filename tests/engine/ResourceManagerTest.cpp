/*
 * Checks a registry that maps exact text names to objects it does not own, first by itself and
 * then inside a running engine. The first fixture registers probes owned by a separate holder, so
 * that lookups, log lines and deletions can each be observed. Fatal paths run in death tests,
 * whose child process takes the exit and leaves the parent's registry as it was. The engine
 * fixture then follows names through packets, pointer properties and shutdown, where the log
 * serves as the record of order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "object/EngineHooks.h"
#include "object/Packet.h"
#include "object/PropertyPointer.h"
#include "support/EngineTestSupport.h"
#include "support/object/ObjectProbe.h"
#include "support/object/PacketTestUtil.h"

namespace ResourceManagerTest {

namespace {

// An exit status keeps its low eight bits, so -1 arrives as 255.
constexpr int FATAL = 255;  // ErrorManager ends the process with status -1

// Death tests match this as a regular expression against the error output, hence the escaped
// parentheses.
const char* const kDuplicateName =
    "Error: Assertion failed.\n Statement: map.find\\(key\\)==map.end\\(\\)\n"
    " Function: ResourceManager::addResource\\(\\)\n File: ResourceManager.cpp";

// The name goes into the pattern unescaped. A dot, as in "ship.", still matches itself, but a name
// with parentheses would need escaping.
std::string missing(const std::string& name) {
  return "Error: Could not find resource '" + name + "'.\n Function: ResourceManager::find\\(\\)";
}

// A resource manager with a log to read and a holder that owns the resources,
// as the game root's holder does.
class ResourceManagerTest : public ObjectTest {
 protected:
  // A test may have done either deletion already: resetting an empty pointer and deleting null do
  // nothing. That holds for the holder only if the test sets it to null afterwards.
  void TearDown() override {
    manager.reset();
    delete holder;
    ObjectTest::TearDown();
  }

  Probe* resource(const std::string& name) { return probe(name, holder); }
  // The sheet under its name and each of its skins under "%s:%d".
  std::vector<Probe*> addFamily(const UString& name, int skins) {
    // Index 0 is the sheet and skin i sits at i + 1. With "ship" and 3 skins the names are ship,
    // ship:0, ship:1 and ship:2. The sheet owns its skins, so deleting the holder reaches them
    // through it.
    std::vector<Probe*> members{resource(toUtf8(name))};
    manager->addResource(members[0], name);
    for (int i = 0; i < skins; ++i) {
      members.push_back(probe(toUtf8(name) + ":" + std::to_string(i), members[0]));
      manager->addResource(members.back(), formatString(u"%s:%d", name, i));
    }
    return members;
  }
  std::vector<std::string> logLines() const { return data.logLinesFrom("ResourceManager::ResourceManager(): "); }

  // Members are built in this order, and the manager must stay last: its constructor already
  // writes the "Starting..." line that logLines() looks for.
  TestDataFolder data;
  FakeClock clock;
  Logger logger;
  QelBase* holder = new QelBase();
  std::unique_ptr<ResourceManager> manager = std::make_unique<ResourceManager>();
};

TEST_F(ResourceManagerTest, NamesAreExactTextsAndAProbeForAMissingOneGivesNothingQuietly) {
  Probe* upper = resource("Ship");
  Probe* lower = resource("ship");
  Probe* blank = resource("ship ");
  manager->addResource(upper, u"Ship");
  manager->addResource(lower, u"ship");
  manager->addResource(blank, u"ship ");
  EXPECT_EQ(manager->find(true, u"Ship"), upper);
  EXPECT_EQ(manager->find(true, u"ship"), lower);
  EXPECT_EQ(manager->find(false, u"ship "), blank);
  EXPECT_EQ(manager->getName(lower), u"ship");

  const UString others[] = {u"SHIP", u" ship", u"ship.", u"", u"never"};
  // Taken after the registrations, so the comparison below covers the quiet lookups alone.
  const size_t linesBefore = logLines().size();
  for (const UString& name : others) EXPECT_EQ(manager->find(false, name), nullptr) << toUtf8(name);
  EXPECT_EQ(logLines().size(), linesBefore) << "a probe logs nothing";
  for (const UString& name : others)
    EXPECT_EXIT(manager->find(true, name), testing::ExitedWithCode(FATAL), missing(toUtf8(name))) << toUtf8(name);
}

TEST_F(ResourceManagerTest, AnObjectUnderSeveralNamesIsFoundUnderEachAndNamedByItsFirst) {
  Probe* object = resource("object");
  manager->addResource(object, u"a");
  manager->addResource(object, u"b");
  EXPECT_EQ(manager->find(true, u"a"), object);
  EXPECT_EQ(manager->find(true, u"b"), object);
  EXPECT_EQ(manager->getName(object), u"a");

  Probe* stranger = resource("stranger");
  // An unregistered object and null both yield the empty name instead of a fatal error.
  EXPECT_EQ(manager->getName(stranger), u"");
  EXPECT_EQ(manager->getName(nullptr), u"");
}

TEST_F(ResourceManagerTest, ASheetAnswersItsNameAndOneNumberedNamePerSkin) {
  const std::vector<Probe*> ship = addFamily(u"ship", 3);
  EXPECT_EQ(manager->find(true, u"ship"), ship[0]);
  for (int i = 0; i < 3; ++i) {
    const UString name = formatString(u"ship:%d", i);
    EXPECT_EQ(manager->find(true, name), ship[size_t(i) + 1]) << i;
    EXPECT_EQ(manager->getName(ship[size_t(i) + 1]), name) << i;
  }
  // The editor's probe for the member after the last.
  EXPECT_EQ(manager->find(false, u"ship:3"), nullptr);
  // The number is just part of the text, so -1 is one more unregistered name.
  EXPECT_EQ(manager->find(false, u"ship:-1"), nullptr);
  EXPECT_EXIT(manager->find(true, u"ship:3"), testing::ExitedWithCode(FATAL), missing("ship:3"));
}

TEST_F(ResourceManagerTest, ATakenNameIsFatalWhoeverTakesItAgain) {
  Probe* first = resource("first");
  Probe* second = resource("second");
  manager->addResource(first, u"flare");
  // Takes the first skin's name in advance: the family below registers its sheet "spark" and then
  // fails at "spark:0".
  manager->addResource(second, u"spark:0");
  EXPECT_EXIT(manager->addResource(second, u"flare"), testing::ExitedWithCode(FATAL), kDuplicateName);
  // Repeating the very same pair of object and name is fatal too.
  EXPECT_EXIT(manager->addResource(first, u"flare"), testing::ExitedWithCode(FATAL), kDuplicateName);
  // A sheet whose skin name meets a name registered before.
  EXPECT_EXIT(addFamily(u"spark", 1), testing::ExitedWithCode(FATAL), kDuplicateName);
}

TEST_F(ResourceManagerTest, ANameTakenWithoutAnObjectCountsAsMissing) {
  // The name is now a key with a null value. Lookup treats that as not found, while the duplicate
  // check goes by the key and still refuses the name.
  manager->addResource(nullptr, u"hole");
  EXPECT_EQ(manager->find(false, u"hole"), nullptr);
  EXPECT_EXIT(manager->find(true, u"hole"), testing::ExitedWithCode(FATAL), missing("hole"));
  EXPECT_EXIT(manager->addResource(resource("late"), u"hole"), testing::ExitedWithCode(FATAL), kDuplicateName);
  EXPECT_EQ(manager->getName(nullptr), u"");
}

TEST_F(ResourceManagerTest, DestructionCountsTheRegistrationsAndLeavesTheResourcesToTheirOwner) {
  Probe* twice = resource("twice");
  manager->addResource(twice, u"one");
  manager->addResource(twice, u"two");
  addFamily(u"sheet", 2);
  // Numbers 2 and 3 miss. A lookup that inserted missing keys would raise the count of 5 expected
  // below.
  for (int k = 0; k < 4; ++k) manager->find(false, formatString(u"sheet:%d", k));

  manager.reset();
  // The message is evaluated on failure alone, so front() is not called on an empty trace.
  EXPECT_TRUE(trace.empty()) << "the manager deleted " << trace.front();
  const std::vector<std::string> lines = logLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "ResourceManager::ResourceManager(): Starting...");
  // Names are counted, not objects: two for the first probe plus sheet, sheet:0 and sheet:1 make
  // 5, for four objects.
  EXPECT_EQ(lines.back(), "ResourceManager::~ResourceManager(): Destroying 5 resources.");

  // The holder takes the resources with it, skins with their sheet.
  delete holder;
  holder = nullptr;
  // Sorting keeps the order of deletion out of the check.
  std::sort(trace.begin(), trace.end());
  EXPECT_EQ(trace, (Trace{"~sheet", "~sheet:0", "~sheet:1", "~twice"}));
}

// The engine's resource manager behind the packets and the pointer properties.
class EngineResources : public ::testing::Test {
 protected:
  TestDataFolder data;
  FakeClock clock;
  std::unique_ptr<Qel> engine = std::make_unique<Qel>();
};

TEST_F(EngineResources, PacketsAndPointerPropertiesNameRegisteredResources) {
  QelBase flare;
  QelBase stranger;
  engine->pResourceManager->addResource(&flare, u"flare:0");

  Packet w(PACKET_NETWORK, 64);
  QelBase* o = &flare;
  // The same call writes here and reads on the packet made by readerOf.
  w.doResourcePointer2(&o);
  QelBase* none = nullptr;
  w.doResourcePointer2(&none);
  auto r = readerOf(bytesOf(w));
  // Starts at a different object, so a read that left the pointer untouched would fail the check.
  QelBase* read = &stranger;
  r->doResourcePointer2(&read);
  EXPECT_EQ(read, &flare);
  read = &stranger;
  r->doResourcePointer2(&read);
  EXPECT_EQ(read, nullptr);
  EXPECT_FALSE(r->hasError());

  // A name from a peer that names no resource is malformed input, not a fatal error.
  Packet unknown(PACKET_NETWORK, 64);
  UString name = u"flare:1";
  // A plain string stands in for the pointer, since a resource travels as its name.
  unknown.doUString(&name);
  auto bad = readerOf(bytesOf(unknown));
  bad->doResourcePointer2(&read);
  EXPECT_TRUE(bad->hasError());
  EXPECT_EQ(read, nullptr);
  // Writing an object that is no resource is the program's own fault. The
  // engine runs threads of its own, so the child starts afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // This object was never registered, so its name is empty, which the write asserts against.
  QelBase* notAResource = &stranger;
  EXPECT_EXIT(Packet(PACKET_NETWORK, 64).doResourcePointer2(&notAResource), testing::ExitedWithCode(FATAL),
              "Statement: s!=TT\\(\"\"\\)");

  QelBase* member = &flare;
  PropertyPointer p(u"skin", PROPERTY_RESOURCE, &member);
  EXPECT_EQ(p.toString(), u"flare:0");
  member = nullptr;
  p.fromString(u"flare:0");
  EXPECT_EQ(member, &flare);
  // A text that names no resource is no fatal probe either.
  p.fromString(u"flare:9");
  // The failed lookup keeps the earlier value.
  EXPECT_EQ(member, &flare);
}

TEST_F(EngineResources, TheManagerGoesInShutdownStepNineAndTakesTheHooksWithIt) {
  EXPECT_NE(EngineHooks::resourceNameOf, nullptr);
  EXPECT_NE(EngineHooks::findResource, nullptr);
  QelBase sheet;
  engine->pResourceManager->addResource(&sheet, u"sheet");
  engine->pResourceManager->addResource(&sheet, u"sheet:0");
  engine.reset();
  EXPECT_EQ(EngineHooks::resourceNameOf, nullptr);
  EXPECT_EQ(EngineHooks::findResource, nullptr);

  std::vector<std::string> tail = data.logLinesFrom("Qel::~Qel(): 9...");
  // Guards the resize, which would pad a shorter list with empty strings.
  ASSERT_GE(tail.size(), 3u);
  tail.resize(3);
  EXPECT_EQ(tail, (std::vector<std::string>{"Qel::~Qel(): 9...",
                                            "ResourceManager::~ResourceManager(): Destroying 2 resources.",
                                            "Qel::~Qel(): 10..."}));
  // Before the input, graphics and audio services at start-up.
  const std::vector<std::string> start = data.logLinesFrom("ResourceManager::ResourceManager(): Starting...");
  ASSERT_FALSE(start.empty());
  EXPECT_LT(data.logLinesFrom("QelAudio::QelAudio(): Starting...").size(), start.size());
}

} // namespace

}  // namespace ResourceManagerTest
