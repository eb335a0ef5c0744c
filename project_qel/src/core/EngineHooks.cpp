#include "core/EngineHooks.h"

NetRole* EngineHooks::currentRole = nullptr;
EngineHooks::DeleteObjectFunction EngineHooks::deleteRegisteredObject = nullptr;
EventDispatcher* EngineHooks::eventDispatcher = nullptr;
const ClassInfo* EngineHooks::contextClass = nullptr;
EngineHooks::ResourceNameFunction EngineHooks::resourceNameOf = nullptr;
EngineHooks::FindResourceFunction EngineHooks::findResource = nullptr;
