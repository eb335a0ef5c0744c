#pragma once
// A scenery picture that turns at a constant rate about its z axis: the
// skin of pRefQuad shown by an ImageQuad, whose rim ripples with the time
// scaled by timeFactor. Drawn only at detail 1 or more; in the editor it
// turns only with the preview on.
//
// Stored: EditorObject's properties, then "pRefQuad" (a resource),
// "rotationRate" and "timeFactor". The owned skin is never written.

#include "editor/SceneryBase.h"

class ImageQuad;

class SceneryRotator : public SceneryBase {
  QEL_DECLARE_CLASS(SceneryRotator)

 public:
  // pRefQuad "kolvenorstudios:0"; an owned ImageQuad from the start.
  SceneryRotator();

  void addPropertiesTo(PropertyContainer& container) override;
  // The base tick; then, while visible (in the editor with the preview),
  // the rim's ripple for time x timeFactor and the turn by rotationRate x
  // delta.
  void tick(double time, double delta) override;
  // EditorObject's at detail 1 or more, nothing below.
  void render() override;
  // The home list, then a new ImageQuad showing pRefQuad.
  void netPostReplicate() override;
  // The transform, the picture set and laid out anew.
  void refresh() override;
  // pRefQuad.
  Skin** getEditorSkin(const ClassInfo** skinClass) override;

  // The picture: the skin of that name ("sheet:index").
  void setPicture(const char16_t* name);
  // The owned ImageQuad.
  ImageQuad* getImageQuad() const;

  Skin* pRefQuad = nullptr;
  // Radians about z per second.
  float rotationRate = 0.0f;
  double timeFactor = 1.0;

 private:
  // The last time the picture was laid out for.
  float pictureTime = 0.0f;
};
