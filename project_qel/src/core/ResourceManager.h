#pragma once
// The resources by name; the map and its lookups come with its own implementation.

#include "core/ClassInfo.h"

class ResourceManager {
  QEL_DECLARE_CLASS(ResourceManager)

  ResourceManager();
  virtual ~ResourceManager();
  ResourceManager(const ResourceManager&) = delete;
  ResourceManager& operator=(const ResourceManager&) = delete;
};
