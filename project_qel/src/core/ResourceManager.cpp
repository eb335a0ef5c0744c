/*
 * Registers a root class without a factory, so its class-info creates no instances.
 */
#include "core/ResourceManager.h"

QEL_REGISTER_CLASS(ResourceManager, ResourceManager, QEL_NO_FACTORY);

ResourceManager::ResourceManager() = default;
ResourceManager::~ResourceManager() = default;
