/*
 * Builds its check boxes from a small table that pairs each row's height and text keys with the
 * address of a flag.
 */
#include "session/ContextGameplayOptions.h"

#include "menus/CheckBox.h"
#include "session/MyGlobal.h"

ContextGameplayOptions::ContextGameplayOptions() : ContextMenuPage(u"GAMEPLAY") {
  GameConfiguration& c = theGlobal->gameConfiguration;
  const float s = float(itemSpacing);
  // The table ends with the constructor, but the flag addresses lead into the global record, which
  // must outlive the boxes.
  const struct {
    float y;
    const char16_t* caption;
    const char16_t* hint;
    bool* flag;
  } rows[] = {
      {1.5f * s, u"TUTORIAL", u"TUTORIALHINT", &c.bTutorial},
      {0.5f * s, u"SATELLITEAUTOFIRE", u"SATELLITEAUTOFIREHINT", &c.bSatelliteAutoFire},
      {-0.5f * s, u"SHOWMISSIONPROGRESS", u"SHOWMISSIONPROGRESSHINT", &c.bShowMissionProgress},
  };
  for (const auto& row : rows) addItem(new CheckBox(V3(0.0f, row.y, 0.0f), row.flag, text(row.caption), text(row.hint)));
  addBackButton();
}

ContextGameplayOptions::~ContextGameplayOptions() = default;
