#include "editor/ContextEditor.h"
#include "rpc/ContextEditorRPCTable.h"

#include "base/LogicalScreen.h"
#include "object/PropertyContainer.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyRPC.h"
#include "object/PropertyUString.h"

QEL_REGISTER_CLASS(ContextEditor, Context, QEL_FACTORY(ContextEditor));

ContextEditor::ContextEditor()
    : selection(this), editorCamera(0.0f, 0.0f, -float(kLogicalScreenWidth) / 2.0f) {}

ContextEditor::~ContextEditor() {
  // No event reaches the editor while it goes.
  selection.pOwner = nullptr;
  selection.set(nullptr);
}

void ContextEditor::addPropertiesTo(PropertyContainer& container) {
  QelBase::addPropertiesTo(container);
  container.add(new PropertyInt(u"nextEditorObjectUID", 0, &nextEditorObjectUID));
  PropertyContainer* camera = container.add(new PropertyContainer(u"editorCamera", 0));
  camera->add(new PropertyFloat(u"x", 0, &editorCamera.x));
  camera->add(new PropertyFloat(u"y", 0, &editorCamera.y));
  camera->add(new PropertyFloat(u"z", 0, &editorCamera.z));
  container.add(new PropertyUString(u"levelName", 0, &levelName));
  container.add(new PropertyRPC<RPC_ContextEditor_showClassConstructors>(u"showClassConstructors", 0, this));
}

void ContextEditor::local_showClassConstructors() {}
