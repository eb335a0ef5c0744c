#pragma once
// The level item of a tentacle: a textured, tapering strip laid along a
// bezier path of the level. When a trigger fires it, it makes one Tentacle,
// which reads the item's settings back through its UID. The item owns its
// skin (a MeshSkin it rebuilds), so the skin is in no record.
//
// Stored: EditorObject's properties, then "pRefQuad" (a resource),
// "pBezier" (a link), "appearRail" and "disappearRail" (sub-objects),
// "movementSpeed", "movementAcceleration", "recoverSpeedFraction",
// "painPause", "overallScaling", "minimumExtension", "painRetraction",
// "bTexFlipHorizontal", "bTexFlipVertical" and "bTexRotate90".
//
// In the editor: A and B set the appear and disappear spans to the rail
// distance nearest the mouse; Ctrl+L over a bezier path links it.

#include <cstdint>

#include "editor/A99Object.h"
#include "editor/EditorRailSpan.h"
#include "nav/TentacleItem.h"
#include "object/TargetLink.h"

class EditorBezierPath;
class MeshSkin;

class EditorTentacle : public A99Object, public TentacleItem {
  QEL_DECLARE_CLASS(EditorTentacle)

 public:
  // pRefQuad is "kolvenorstudios:0"; the skin owned, none yet.
  EditorTentacle();
  ~EditorTentacle() override;

  // Opaque white with the editor's preview on, else dimmed; EditorObject's
  // drawing; for the selected item with a path the minimumExtension label;
  // the two spans.
  void render() override;
  bool handleEvent(const Event& event) override;
  // While a level is edited: the home list is miscList and a new empty skin.
  void netPostReplicate() override;
  // minimumExtension cut to the path's length, then the skin rebuilt.
  void netPostReplicateLate() override;
  // The transform, then the skin rebuilt.
  void refresh() override;
  Skin** getEditorSkin(const ClassInfo** skinClass) override;
  void addPropertiesTo(PropertyContainer& container) override;
  // A Tentacle constructed with the item's UID, recorded under the sequence;
  // the failed check "pBezier!=NULL" without a path of one segment or more.
  QelBase* spawnInGameObject(int32_t& sequence) override;
  // The game controller's enemy layer.
  QelBase* getSpawnedObjectList() override;

  V3 getItemPosition() const override { return position; }
  void fillTentaclePath(BezierPath& path) override;
  float getAppearRail() const override { return appearRail.activationLength; }
  float getDisappearRail() const override { return disappearRail.activationLength; }

  EditorBezierPath* getPath() const;
  // The owned skin, none before the first rebuild.
  MeshSkin* getMeshSkin() const;
  // The picture: the skin of that name ("sheet:index").
  void setPicture(const char16_t* name);
  // buildTentacleSkin over the path (or the frame's width) and the layout.
  void rebuildSkin();

  TargetLink pBezier;
  EditorRailSpan appearRail;
  EditorRailSpan disappearRail;
};
