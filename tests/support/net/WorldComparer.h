#pragma once
// Compares a client role's replicated world with the server's, object by
// object in UID order: class, parent, children, every network property, the
// replicated state's bytes, and first the role's UID counter and synchronised
// generator. The first difference is named by the object's path and the
// property. The session harnesses compare their roles through it after every
// net tick.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/UString.h"
#include "support/PerType.h"

class ClassInfo;
class NetRole;
class Packet;
class Property;
class PropertyContainer;
class PropertyName;
class PropertyNodePool;
class QelBase;

struct LockstepDifference {
  int client = -1;         // the client that differs from the server; -1: none
  std::string objectPath;  // "/Class#UID/Class#UID", or "role" for the role's own fields
  std::string property;    // "StateBase.state", "(class)", "(parent)", "(children)", "(state bytes)" ...
  std::string serverValue;
  std::string clientValue;

  explicit operator bool() const { return client >= 0; }
  std::string describe() const;
};

class WorldComparer {
 public:
  WorldComparer();
  ~WorldComparer();
  WorldComparer(const WorldComparer&) = delete;
  WorldComparer& operator=(const WorldComparer&) = delete;

  // The first difference of the client's world from the server's; index names
  // the client in it. The current role is the same afterwards.
  LockstepDifference compare(NetRole& server, NetRole& client, int index);

  // While a round lasts, the property trees of the server's objects are built
  // once and kept for every client compared against that server in it: the
  // harnesses compare all their clients in one round, with no tick and no
  // change to the server's objects in between.
  class Round {
   public:
    explicit Round(WorldComparer& comparer);
    // Drops the kept trees.
    ~Round();
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;

   private:
    WorldComparer& comparer;
  };

  // Every registered object of the role in UID order, one line each: its path
  // and its replicated state's bytes in hex, as compare writes them. Two runs
  // of one scene are the same world where their lines are the same.
  static std::vector<std::string> stateLines(NetRole& role);

  // Left out of the comparison: property paths ("StateBase.state"), leaf names,
  // "(state bytes)", and the role's own fields by name ("nextObjectUID",
  // "NetRandom").
  std::set<std::string> ignoredProperties{"StateBase.timeInState"};
  // The same, for the objects of one class only (exactly that class): what
  // each machine keeps as its own look there.
  std::map<const ClassInfo*, std::set<std::string>> ignoredOfClass;

 private:
  // The comparison of two objects' property trees.
  struct Walk;
  // The ignored entries that end in one leaf name, found by that name.
  struct IgnoredLeaf;
  // What a property is to the walk: the same for every property of one type.
  enum class Kind : uint8_t;

  // The ignored sets as the walk looks them up; every comparison indexes
  // them again, since a test may change them between two.
  void indexIgnored();
  Kind kindOf(Property* property);
  // An object's property tree with its role current, its nodes from the
  // comparer's pool; a server's tree is the round's kept one while a round
  // lasts. Each tree taken goes back through dropTree.
  PropertyContainer* treeOf(QelBase* object, NetRole& role, bool bServer);
  void dropTree(PropertyContainer* tree, bool bServer);

  // Reused by every comparison, one of each per side: an object's replicated
  // state, a property's packet form.
  std::unique_ptr<Packet> scratchState;
  std::unique_ptr<Packet> scratchStateOther;
  std::unique_ptr<Packet> scratchValue;
  std::unique_ptr<Packet> scratchValueOther;
  std::vector<IgnoredLeaf> ignoredLeaves;
  // Bit n set: some ignored leaf name has n characters (bit 63: 63 or more).
  uint64_t ignoredLengths = 0;
  // The kinds of the property types met so far.
  PerType<Kind> kinds;
  // The names of the containers above the walk's current property.
  std::vector<const PropertyName*> names;
  std::vector<int32_t> serverUIDs, clientUIDs;
  // The memory of the trees, which every comparison builds and drops again.
  std::unique_ptr<PropertyNodePool> nodes;
  bool bRound = false;
  std::unordered_map<const QelBase*, PropertyContainer*> roundTrees;
};
