/*
 * Keeps the registrations in a name map for lookup, a list for ordered walks and an object map for
 * reverse lookup, all filled by addResource.
 */
#include "engine/ResourceManager.h"

#include "base/ErrorManager.h"
#include "base/Logger.h"

QEL_REGISTER_CLASS(ResourceManager, ResourceManager, QEL_NO_FACTORY);

ResourceManager::ResourceManager() { QEL_LOG(u"Starting..."); }

ResourceManager::~ResourceManager() { QEL_LOG(u"Destroying %d resources.", registrationCount); }

void ResourceManager::addResource(QelBase* resource, const UString& name) {
  if (byName.find(name) != byName.end())
    ErrorManager::failedStatement("map.find(key)==map.end()", QEL_FUNCTION, __FILE__, __LINE__);
  const auto added = byName.emplace(name, resource).first;
  // Points at the map's own key, because the caller's string may not outlive the call.
  entries.emplace_back(&added->first, resource);
  // The first name stays: emplace leaves an existing entry alone.
  if (resource) byObject.emplace(resource, name);
  ++registrationCount;
}

QelBase* ResourceManager::find(bool mustExist, const UString& name) const {
  const auto found = byName.find(name);
  // A name held by a null object counts as missing here, yet addResource still treats it as taken.
  if (found != byName.end() && found->second) return found->second;
  if (mustExist) QEL_FATAL(u"Could not find resource '%s'.", name);
  return nullptr;
}

UString ResourceManager::getName(const QelBase* resource) const {
  const auto found = byObject.find(resource);
  return found == byObject.end() ? UString() : found->second;
}
