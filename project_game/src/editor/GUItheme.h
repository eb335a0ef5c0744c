#pragma once
// The look of the editor's GUI items: the spacing, the frame borders and the
// caption font that new items take over, and the frame family of each style.
// The two themes of the game root (the standard and the minimal one) derive
// from it.

#include <cstdint>

class FontQuad;
class GUIitem;

class GUItheme {
 public:
  GUItheme() = default;
  virtual ~GUItheme() = default;
  GUItheme(const GUItheme&) = delete;
  GUItheme& operator=(const GUItheme&) = delete;

  // Gives the item the frames of the style (0: none); a style outside 0-11
  // is the fatal "Unhandled style".
  virtual void setStyle(GUIitem* item, int32_t style) = 0;

  // The number of styles, 0 to 11.
  static constexpr int32_t STYLE_COUNT = 12;

  int32_t itemHeight = 0;
  int32_t captionGap = 0;
  int32_t frameMargin = 0;
  int32_t borderLeftTop[2] = {0, 0};
  int32_t borderBottomRight[2] = {0, 0};
  FontQuad* pFont = nullptr;  // the game root's, not owned
};
