#pragma once
// The ship's paint of the current player, opened from the career hub: twelve
// part buttons on the left, a banking preview ship in the middle and, on the
// right, the choices of the part last pressed. A choice writes the profile's
// paint record at once; the parts of the customisation unlockables are locked
// until those are switched on. Default restores the record after a Yes.

#include <cstdint>

#include "menus/ContextMenuPage.h"
#include "object/QelBase.h"

class ColorSwatch;
class MenuButton;
class SpaceshipModel;

class ContextCustomization : public ContextMenuPage {
 public:
  // The title, Default, BACK, the preview ship, the part buttons and an empty grid.
  ContextCustomization();
  ~ContextCustomization() override;

  // The part buttons in their order (the last pressed decides the grid), the
  // preview from the current profile, then the widgets.
  void tickContents(double time, double delta) override;

  // Releases the grid's swatches; the next choice goes to the grid's top left.
  void clearChoices();
  // Places the swatch at the next place of the grid (six to a row), unmirrored, and lists it as navigable.
  void addChoice(ColorSwatch* swatch);
  // The twelve hues in two groups of six, each dark, full and light: 36 swatches.
  void addHuePalette(uint32_t* target, bool bEnabled);
  // The 24 fully saturated hues in quarter steps, always enabled.
  void addBrightHues(uint32_t* target);
  // Six greys from one colour to the other.
  void addGreyRamp(uint32_t* target, uint32_t from, uint32_t to, bool bEnabled);
  // Five grey levels for the values 0 to 4.
  void addGreySteps(int32_t* target, bool bEnabled);
  // The plain ship and the part's paint jobs 1 to n, for the values 0 to n.
  void addPaintJobPreviews(int32_t* target, const char16_t* const* paintSheets, int32_t count, bool bEnabled);

  // The layout's half width from the logical screen.
  int32_t halfWidth() const;

  QelBase* choices = nullptr;
  SpaceshipModel* previewShip = nullptr;
  MenuButton* defaultButton = nullptr;
  MenuButton* baseButton = nullptr;
  MenuButton* cockpitButton = nullptr;
  MenuButton* fuselagePaintJobButton = nullptr;
  MenuButton* fuselageButton = nullptr;
  MenuButton* podsPaintJobButton = nullptr;
  MenuButton* podsButton = nullptr;
  MenuButton* wingPaintJobButton = nullptr;
  MenuButton* wingButton = nullptr;
  MenuButton* exhaustOuterButton = nullptr;
  MenuButton* exhaustInnerButton = nullptr;
  MenuButton* specularButton = nullptr;
  MenuButton* densityButton = nullptr;
  int32_t choiceX = 0;
  int32_t choiceY = 0;
};
