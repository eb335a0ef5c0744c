#pragma once
// The base of the menus' navigable widgets: a horizontal frame cut from a
// three-part skin, with a caption beside, inside or above it, a hint shown at
// the bottom of the screen while the pointer is over it, a highlight that
// fades in and out (the caption's colour and a glow frame), a short squash
// and stretch after a touch, and one focus point for keyboard navigation.
//
// A plain item is never activated by itself; subclasses decide what a press
// means and call onClick, which sets bActivated for the screen to read and clear.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "gfx/Renderable.h"
#include "menus/FocusPointSource.h"

class ContextManager;
class FontQuad;

class MenuItem : public Renderable, public FocusPointSource {
 public:
  // Caption locations.
  static constexpr int32_t CAPTION_LEFT = 4;
  static constexpr int32_t CAPTION_INSIDE = 5;
  static constexpr int32_t CAPTION_RIGHT = 6;
  static constexpr int32_t CAPTION_ABOVE = 8;
  // Symbol glyphs of the menu fonts: the check mark and the selector's arrows.
  static constexpr char16_t GLYPH_CHECK = 0x0001;
  static constexpr char16_t GLYPH_LEFT = 0x0007;
  static constexpr char16_t GLYPH_RIGHT = 0x0008;

  // The frame set "gui-game-editbox" at width 256; in a right-to-left
  // language the position's x is mirrored.
  MenuItem(const V3& position, const UString& caption, const UString& hint);
  ~MenuItem() override;

  void tick(double time, double delta) override;
  void render() override;

  // Index 0: the cursor point a quarter of the frame's height below the
  // item's position; any other index (-1, -1, -1).
  void getFocusPoint(V3& point, int index) override;
  // Subclasses draw their value there.
  virtual void renderValue(const V3& position);
  // Sets bActivated and plays "mouseClick".
  virtual void onClick();

  // The frame from skin 0 and the glow from skin 1 of the sheet registered
  // under that name, both with these borders, both owned.
  void setFrameSkin(const UString& family, int32_t left, int32_t top, int32_t bottom, int32_t right);
  // Both frames at this width and the source's height.
  void setWidth(int32_t width);
  // The factor of a text inside the frame: room / text width when the text
  // is wider than the value's room and that room exceeds 10 units, else 1.
  float fitScale(const UString& text) const;
  // The width a value may take inside the frame: between the frame's round
  // ends (width - height).
  virtual float valueRoom() const;
  // The fit factor of the caption.
  float captionFitScale() const;
  // The check mark centred on the item, turned and scaled with it, in currentColour.
  void drawCheckMark();
  // A glyph of the menu fonts drawn as the check mark is.
  void drawGlyph(char16_t glyph);
  // A value's text centred at the position, turned and scaled with the item
  // (times fit), in currentColour, with the item's shadow.
  void drawValueText(const V3& position, const UString& text, float fit);
  // The screen manager that holds this item's screen, or nullptr.
  ContextManager* findContextManager();
  // Plays the sound registered under that name (nothing when it is not a sound).
  static void playMenuSound(const char16_t* name);
  // A font of the game's by its resource name ("fontSmall", "fontMedium", ...).
  static FontQuad* gameFont(const char16_t* name);

  float baseScale = 1.0f;
  int32_t captionLocation = CAPTION_LEFT;
  bool bDisabled = false;
  bool bShadow = true;
  bool bHovered = false;
  bool bForceHover = false;
  UString caption;
  UString hint;
  UString disabledHint;
  bool bActivated = false;
  double highlight = 0.0;
  UColor normalColour = 0xFF00A8F0u;
  UColor hoverColour = 0xFFFFFFFFu;
  UColor currentColour = 0;
  UColor disabledColour = 0x80005980u;
  // A disabled caption beside or above the frame lies on the menus' backdrop,
  // where the disabled colour cannot be read: it takes the normal colour at
  // a lower alpha, which still reads there at 3:1.
  UColor disabledCaptionColour = 0xB000A8F0u;
  FontQuad* pFont = nullptr;
  Renderable glow;
  float pulse = 0.0f;
  int32_t frameWidth = 256;
};
