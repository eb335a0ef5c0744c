/*
 * Adds a key that runs the remote call to a group row, and hands the other events to the group.
 */
#include "editor/PropertyEditorRPC.h"

#include "editor/EditorObject.h"
#include "input/QelInput.h"
#include "object/Event.h"
#include "object/PropertyRPCBase.h"
#include "object/RPC.h"
#include "plat/KeyCodes.h"

PropertyEditorRPC::PropertyEditorRPC(GUItheme* theme, Property* property) : PropertyEditorGroup(theme, property) {
  prefix = UString(1, RPC_PREFIX);
  color = RPC_COLOUR;
}

PropertyEditorRPC::~PropertyEditorRPC() = default;

bool PropertyEditorRPC::onEvent(const Event& event) {
  if (event.type == EVENT_KEY && ctrlKeyPressed(plat::KEY_X)) {
    if (auto* call = dynamic_cast<PropertyRPCBase*>(pProperty))
      if (RPC* rpc = call->getRPC()) RPC::execute(*rpc);
    // False even after the call has run, so the key travels on to the enclosing rows, which
    // therefore act after the call.
    return false;
  }
  return PropertyEditorGroup::onEvent(event);
}
