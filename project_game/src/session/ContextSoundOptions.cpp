/*
 * Builds one page of selectors and switches, each holding a pointer to a field of the shared
 * configuration record, and has that record applied when the page closes.
 */
#include "session/ContextSoundOptions.h"

#include "menus/CheckBox.h"
#include "menus/SoundCheckBox.h"
#include "menus/SoundValueSelector.h"
#include "menus/TextChoiceSelector.h"
#include "session/MyGlobal.h"

ContextSoundOptions::ContextSoundOptions() : ContextMenuPage(u"SOUND") {
  GameConfiguration& c = theGlobal->gameConfiguration;
  // The rows sit at 2s, s, 0, -s and -2s, so the five items stay centred on height zero whatever
  // the spacing.
  const float s = float(itemSpacing);
  addItem(new TextChoiceSelector(V3(64.0f, 2.0f * s, 0.0f), &c.soundQuality, 0, 2,
                                 textKeyIndex(u"ENUMSOUNDQUALITY0"), text(u"SOUNDQUALITY"),
                                 text(u"SOUNDQUALITYHINT")));
  addItem(new SoundValueSelector(V3(64.0f, s, 0.0f), &c.soundVolume, 0, 24, text(u"SOUNDVOLUME"), UString()));
  addItem(new SoundValueSelector(V3(64.0f, 0.0f, 0.0f), &c.musicVolume, 0, 24, text(u"MUSICVOLUME"), UString()));
  addItem(new CheckBox(V3(-39.0f, -s, 0.0f), &c.bInGameMusic, text(u"INGAMEMUSIC"), text(u"INGAMEMUSICHINT")));
  addItem(new SoundCheckBox(V3(-39.0f, -2.0f * s, 0.0f), &c.bMuteAudio, text(u"MUTEAUDIO"), text(u"MUTEAUDIOHINT")));
  addBackButton();
}

ContextSoundOptions::~ContextSoundOptions() = default;

void ContextSoundOptions::onDeactivate(bool bClosing) {
  ContextMenuPage::onDeactivate(bClosing);
  // A deactivation that does not close the page applies nothing here.
  if (bClosing && theGlobal) theGlobal->applySoundSettings(-1, -1);
}
