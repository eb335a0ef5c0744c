#pragma once
// The table of loaded resources by name: every shared picture sheet, skin,
// sound, sound group, music stream and font is registered here once under a
// name of its own and found by that name; the reverse table gives the name of a
// registered object, so that a reference to a resource can travel as text.
//
// The tables own nothing: whoever creates a resource keeps and destroys it. They
// only grow until the manager is destroyed.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ClassInfo.h"
#include "base/UString.h"

class QelBase;

class ResourceManager {
  QEL_DECLARE_CLASS(ResourceManager)

 public:
  // Empty tables; logs "Starting...".
  ResourceManager();
  // Logs "Destroying %d resources." with the registration count; deletes no resource.
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;

  // Registers the object under the name. A name that is registered already is
  // fatal. An object registered under several names keeps its first for getName.
  // A null object takes the name but is never found under it.
  void addResource(QelBase* resource, const UString& name);
  // The object registered under the name, compared as an exact text. When there
  // is none: fatal with mustExist set ("Could not find resource '%s'."), nullptr
  // otherwise, without a log line.
  QelBase* find(bool mustExist, const UString& name) const;
  // The first name the object was registered under; empty when it is none.
  UString getName(const QelBase* resource) const;
  // The registrations (name, object) in the order they were made, null
  // objects included.
  size_t getEntryCount() const { return entries.size(); }
  const UString& getEntryName(size_t i) const { return *entries[i].first; }
  QelBase* getEntryResource(size_t i) const { return entries[i].second; }

 private:
  std::unordered_map<UString, QelBase*> byName;
  // The names point at byName's keys, which stay in place while the map grows.
  std::vector<std::pair<const UString*, QelBase*>> entries;
  std::unordered_map<const QelBase*, UString> byObject;
  int32_t registrationCount = 0;
};
