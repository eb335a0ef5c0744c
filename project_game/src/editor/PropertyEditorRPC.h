#pragma once
// The panel's row for a remote call: a group of its argument rows; Ctrl+X
// runs the call on this machine alone, with the arguments as edited, and
// sends nothing to other peers.

#include "editor/PropertyEditorGroup.h"

class PropertyEditorRPC : public PropertyEditorGroup {
 public:
  static constexpr char16_t RPC_PREFIX = 0x0082;
  static constexpr UColor RPC_COLOUR = 0xFFFFC0C0;

  PropertyEditorRPC(GUItheme* theme, Property* property);
  ~PropertyEditorRPC() override;

  // Ctrl+X runs the call and leaves the key to the rows around it (a class
  // row places its object then); other events as for a group.
  bool onEvent(const Event& event) override;
};
