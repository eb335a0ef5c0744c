#pragma once
// The level editor's picture board, from which a resource is chosen for an
// item. For now a screen that the editor screen owns and that keeps what it
// was pointed at; the board's icons, its search and its picking come with it.

#include "engine/Context.h"

class ClassInfo;
class Skin;

class EditorMarkerOverlay : public Context {
 public:
  EditorMarkerOverlay();
  ~EditorMarkerOverlay() override;

  // Prepares a pick: the object told of it, the field that takes the picked
  // resource and the class whose resources are listed.
  void setTarget(QelBase* newTarget, Skin** newValue, const ClassInfo* newResourceClass);

  QelBase* target = nullptr;
  Skin** value = nullptr;
  const ClassInfo* resourceClass = nullptr;
};
