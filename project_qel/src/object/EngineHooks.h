#pragma once
// Engine state that the object model reads and that belongs to the layers
// above it: the engine's event dispatcher, the screen class, the resource
// manager's view of named resources and the language table's texts. Each is
// empty until its owner fills it in.

#include "base/UString.h"

class ClassInfo;
class EventDispatcher;
class QelBase;

struct EngineHooks {
  // Put into the events that links send.
  static EventDispatcher* eventDispatcher;
  // The class-info of the screen class, which QelBase::findContext looks for
  // (Context's, set by the screens' own source file during static initialisation).
  static const ClassInfo* contextClass;
  // The resource manager's view of named resources: the name an object is
  // registered under (empty for an object that is no resource), and the object
  // registered under a name (nullptr when none is, never a fatal error). The
  // engine object points them at its resource manager; while unset, no object
  // is a resource.
  using ResourceNameFunction = UString (*)(const QelBase* object);
  static ResourceNameFunction resourceNameOf;
  using FindResourceFunction = QelBase* (*)(const UString& name);
  static FindResourceFunction findResource;
  // The current language's text of a key (the empty text for a key it does not
  // know). The engine object points it at its language table; while unset,
  // every key has the empty text.
  using LanguageTextFunction = UString (*)(const UString& key);
  static LanguageTextFunction languageText;
};
