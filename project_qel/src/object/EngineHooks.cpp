/*
 * Defines the hooks as null, so code that may run before their owners fill them in must test them
 * first.
 */
#include "object/EngineHooks.h"


EventDispatcher* EngineHooks::eventDispatcher = nullptr;
const ClassInfo* EngineHooks::contextClass = nullptr;
EngineHooks::ResourceNameFunction EngineHooks::resourceNameOf = nullptr;
EngineHooks::FindResourceFunction EngineHooks::findResource = nullptr;
EngineHooks::LanguageTextFunction EngineHooks::languageText = nullptr;
