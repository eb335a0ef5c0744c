#pragma once
// The panel's row for a pointer or a reference: a text row (a typed serial
// number names a live object, a name a resource) with keys on its edit
// field: Ctrl+B opens the picture board for a resource, Ctrl+G grabs the
// object under the mouse (or its shared skin), Ctrl+F inspects the object
// pointed at. While the focus lies in the row it is green when Ctrl+G would
// store what is under the mouse and red when it would not; a row that points
// at an editor item draws a line to it and a circle around it.

#include "editor/PropertyEditorText.h"

class PropertyPointer;

class PropertyEditorPointer : public PropertyEditorText {
 public:
  static constexpr UColor GRAB_COLOUR = 0xFF00FF00;
  static constexpr UColor NO_GRAB_COLOUR = 0xFFFF0000;
  static constexpr UColor LINK_FROM = 0xFF808080;
  static constexpr UColor LINK_TO = 0xFFFFFFFF;
  static constexpr int32_t CIRCLE_POINTS = 64;

  using PropertyEditorText::PropertyEditorText;

  // The keys typed while the edit field has the focus, taken when handled.
  bool onChildEvent(const Event& event) override;
  // The pick colour.
  void tick(double time, double delta) override;
  // The row, then the link to an editor item pointed at.
  void render() override;

  // What Ctrl+G would store: the hovered object of the property's class, or
  // for a resource the hovered item's shared skin of that class; none.
  QelBase* grabbable() const;
  PropertyPointer* pointer() const;
  bool isResource() const;

 private:
  bool focusInRow() const;
  void openBoard();
  void grab();
  void follow();
};
