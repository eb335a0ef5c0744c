/*
 * Defines the hooks with constant initialisers, so static constructors in other files can already
 * read them.
 */
#include "core/EngineHooks.h"

#include "core/Context.h"

NetRole* EngineHooks::currentRole = nullptr;
EngineHooks::DeleteObjectFunction EngineHooks::deleteRegisteredObject = nullptr;
EventDispatcher* EngineHooks::eventDispatcher = nullptr;
// Only the address is taken, so this holds even before that class-info is constructed.
const ClassInfo* EngineHooks::contextClass = &Context::classInfo_;
EngineHooks::ResourceNameFunction EngineHooks::resourceNameOf = nullptr;
EngineHooks::FindResourceFunction EngineHooks::findResource = nullptr;
