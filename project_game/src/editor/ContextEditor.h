#pragma once
// The level editor's screen, carried by every level document as its editor:
// the editor's state that the items use (the next item identity, the grid
// step, the position remembered for Ctrl+Z, the selected object, the preview
// switch), the camera over the level (mouse wheel zooms about the mouse
// point, the middle button pans), a screen-sized grid, and the property
// panel with a line to the selected item. F1 lists the item classes, F2
// shows the level's properties, F3 the editor's own.
//
// The editor is active while the current level is set and has an editor.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "engine/Context.h"
#include "object/TargetLink.h"

class EditorLevel;
class EditorMarkerOverlay;
class Property;
class PropertyEditorItem;

class ContextEditor : public Context {
  QEL_DECLARE_CLASS(ContextEditor)

 public:
  // The panel's layout width.
  static constexpr int32_t PANEL_WIDTH = 200;
  // The camera depth range of the wheel zoom.
  static constexpr float ZOOM_NEAREST = -25.0f;
  static constexpr float ZOOM_FARTHEST = -6400.0f;
  // The changed event that an edit in the panel sends to the selection.
  static constexpr int32_t EVENT_CHANGED = 9;

  ContextEditor();
  // The marker overlay, the selection link, then the screen.
  ~ContextEditor() override;

  // QelBase's, then "nextEditorObjectUID", "editorCamera" ("x", "y", "z"),
  // "levelName" and the button "showClassConstructors".
  void addPropertiesTo(PropertyContainer& container) override;

  // The selected object's death empties the panel; every event then goes to
  // the delegate.
  bool onEvent(const Event& event) override;
  // A drag in the panel moves it; an edit in it tells the selection.
  bool onChildEventDone(const Event& event) override;
  // Re-applies the stored camera when the editor is active.
  void netPostReplicate() override;
  // The children, then the wheel zoom, the middle-button pan and F1-F3.
  void tickContents(double time, double step) override;
  // The children, the line to the selection, the grid.
  void renderContents() override;

  // Shows the object's properties in the panel (none: empties it); nothing
  // when the object is the selection already.
  void refreshPropertyPanel(QelBase* object);
  // The row for the property chosen by its exact class, with rows for the
  // children of containers, remote calls and classes.
  PropertyEditorItem* createPropertyWidget(Property* property);
  // Fills the panel with the item classes, in name order.
  void local_showClassConstructors();
  // Stores the camera and places the current level's camera there.
  void setEditorCamera(float x, float y, float z);

  // The engine's physical clock in seconds (0 without an engine), for the
  // editor's timing lines.
  static double clockSeconds();
  // A line on the engine console, which also logs it.
  static void consoleLine(const UString& text);

  // The current level while this editor is its editor, else none.
  EditorLevel* activeLevel() const;
  // The panel's root row, or none.
  PropertyEditorItem* panelRoot() const;

  UString levelName = u"none";
  bool bPreviewAnimations = false;
  int32_t gridSize = 16;
  EditorMarkerOverlay* markerOverlay = nullptr;
  V3 rememberedPosition;
  int32_t nextEditorObjectUID = 0;
  // The object shown in the property panel; clears itself when it dies.
  TargetLink selection;
  // Transient children: the property tree being edited and the panel's rows.
  QelBase* propertyHolder = nullptr;
  QelBase* widgetRoot = nullptr;
  V3 panelOrigin;
  V3 panelPosition;
  V3 editorCamera;

 private:
  void layoutPanel();
  // The rows of the tree as the panel's root row, laid out from panelPosition.
  void showTree(Property* tree);
  bool isInPanel(const QelBase* o) const;
};
