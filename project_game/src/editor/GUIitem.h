#pragma once
// A framed rectangle of the editor's GUI kit with a caption and a hint, whose
// look comes from a theme. Its hover and focus come from the event
// dispatcher; its children follow its transform. An item counts as disabled
// while it or any ancestor has its input disabled.

#include <cstdint>

#include "base/UString.h"
#include "gfx/Renderable.h"

class FontQuad;
class FrameSkin;
class GUItheme;
class Texture;

class GUIitem : public Renderable {
 public:
  // Size 0 x 0 with the theme's margin, borders and font, then the theme's
  // frames of the style.
  GUIitem(GUItheme* theme, int32_t style);
  // Deletes the frames.
  ~GUIitem() override;

  // Children first; then the hover, its fade and the caption colour.
  void tick(double time, double delta) override;
  // The frame by state, the hint while hovered, the caption, the children.
  void render() override;
  // The transform and bounds, then this item's world transform handed to
  // every child as its parent transform.
  void updateXform() override;

  // The frames from skins 1 (normal), 2 (focused) and 0 (disabled) of the
  // family, with the item's borders; the old frames are deleted.
  void setFrameSkins(Texture* family);
  // Stores the size; the frames are laid out 2 x frameMargin larger.
  void setSize(int32_t width, int32_t height);
  // The child as the last one, placed in this item's coordinates.
  void appendChild(GUIitem* child);

  bool isDisabled() const;
  bool hasFocus() const;

  // Caption places: inside at the top, right or left edge; outside left,
  // centred, outside right, above.
  enum CaptionLocation : int32_t {
    CAPTION_INSIDE_TOP = -8,
    CAPTION_INSIDE_RIGHT = -6,
    CAPTION_INSIDE_LEFT = -4,
    CAPTION_LEFT = 4,
    CAPTION_CENTRE = 5,
    CAPTION_RIGHT = 6,
    CAPTION_ABOVE = 8,
  };

  int32_t captionLocation = CAPTION_CENTRE;
  bool bHovered = false;
  UString caption;
  UString disabledHint;
  int32_t width = 0;
  int32_t height = 0;
  int32_t frameMargin = 0;
  int32_t borderLeftTop[2] = {0, 0};
  int32_t borderBottomRight[2] = {0, 0};
  GUItheme* pTheme = nullptr;  // not owned
  FrameSkin* normalFrame = nullptr;
  FrameSkin* focusedFrame = nullptr;
  FrameSkin* disabledFrame = nullptr;
  double highlight = 0.0;
  UColor normalColour = 0xFF747A80;
  UColor hoverColour = 0xFFCC8B00;
  UColor currentColour = 0xFFFFFFFF;
  UColor disabledColour = 0x80747A80;
  UString hint;
  FontQuad* pFont = nullptr;  // not owned

 protected:
  // Delivers an event of the type from this item as events are delivered:
  // the parent's filter, this item's own handler unless disabled, the
  // parent's after-hook.
  bool deliverOwnEvent(int32_t type);

 private:
  void deleteFrames();
};
