#pragma once
// The summary that ends a chapter's story in a solo game: how far the
// campaign has got, the artifacts found, the satellites, weapons and bonuses
// collected and how often, the medals earned and the unlockable features the
// profile owns. What the chapter just finished added is green, with the
// number gained. The screen is built whole by its constructor, its children
// in drawing order; the menu's tick and drawing do the rest.

#include <cstdint>

#include "base/UString.h"
#include "base/V3.h"
#include "menus/ContextMenu.h"
#include "world/MissionProgress.h"

class TextLabel;

class MissionProgressOverlay : public ContextMenu {
 public:
  static constexpr uint32_t COLOUR_LOCKED = 0xFF005980u;
  static constexpr uint32_t COLOUR_OWNED = 0xFF00A8F0u;
  static constexpr uint32_t COLOUR_NEW = 0xFF80FF00u;
  // The profile's unlockable features.
  static constexpr int32_t UNLOCKABLES = 31;

  // What the screen shows: the counts now and at the chapter's start, the
  // campaign's progress 0..1, its planet and difficulty, the profile's
  // unlockables and whether the last input was a touch.
  struct Sources {
    MissionProgress now;
    MissionProgress before;
    float progress = 0.0f;
    int32_t planet = 0;
    int32_t difficulty = 0;
    bool owned[UNLOCKABLES] = {};
    int32_t enabled[UNLOCKABLES] = {};
    bool bTouch = false;
  };

  // The records of the current role's game controller, the current profile
  // and the input mode; bFinal after the last chapter.
  explicit MissionProgressOverlay(bool bFinal);
  MissionProgressOverlay(bool bFinal, const Sources& sources);
  ~MissionProgressOverlay() override;

  // The sources as the current side sees them.
  static Sources currentSources();
  // The colour of an entry: locked for a count of 0 or less (a damaged
  // record's negative one too), else new when now is above before, else owned.
  static uint32_t entryColour(int32_t now, int32_t before);
  // Whether the entry shows its gain, "+n": a count above 0 that grew.
  static bool gained(int32_t now, int32_t before);

 private:
  void build(bool bFinal, Sources sources);
  // A text in that font, colour and flags at p, without a shadow.
  TextLabel* addText(V3 p, const UString& text, const char16_t* font, uint32_t colour, int32_t flags);
  // A panel with its caption turned to read upwards along its left edge.
  void addPanel(V3 centre, float width, float height, const char16_t* captionKey, float captionX);
  // A satellite, weapon or bonus row: the name (with the count from 2 on) or
  // the placeholder, and the gain left of it.
  void addCountRow(float baseX, float y, const UString& name, const UString& placeholder, int32_t now,
                   int32_t before);
};
