/*
 * Builds a settings page whose widgets are given addresses inside the configuration record, while
 * the video mode edits an index held by the page itself. The constructor fills the mode names and
 * remembers the starting index; chosenSize turns the index back into a size, and onDeactivate
 * passes that size on at closing. Names and sizes come from separate walks over the engine's list,
 * so the index keeps its meaning while that list keeps its order.
 */
#include "session/ContextAdvancedGraphics.h"

#include <algorithm>

#include "engine/Qel.h"
#include "gfx/QelGraphics.h"
#include "gfx/VideoMode.h"
#include "menus/CheckBox.h"
#include "menus/TextChoiceSelector.h"
#include "menus/ValueSelector.h"
#include "session/MyGlobal.h"

namespace {

// The graphics engine's modes in list order.
std::vector<VideoMode*> advancedGraphicsModes() {
  std::vector<VideoMode*> modes;
  // The cast is unchecked: the list must hold nothing but VideoMode links.
  for (BasicLink* child = qel->pQelGraphics->videoModes.pFirstChild; child; child = child->pNext)
    modes.push_back(static_cast<VideoMode*>(child));
  return modes;
}

} // namespace

ContextAdvancedGraphics::ContextAdvancedGraphics() : ContextMenuPage(u"ADVANCEDOPTIONS") {
  const QelGraphics& graphics = *qel->pQelGraphics;
  const std::vector<VideoMode*> modes = advancedGraphicsModes();
  for (size_t i = 0; i < modes.size(); ++i) {
    modeNames.push_back(modes[i]->toString());
    // The mode the display runs now; of several equal ones the last.
    if (modes[i]->width == graphics.videoModeWidth && modes[i]->height == graphics.videoModeHeight) {
      modeIndex = int32_t(i);
      bCurrentModeListed = true;
    }
  }
  // Taken after the search, so it is the running mode's index, or 0 when no mode matched.
  initialModeIndex = modeIndex;

  GameConfiguration& c = theGlobal->gameConfiguration;
  const float s = float(itemSpacing);
  const float m = readingOrder.readingSignF;
  const int32_t start = readingOrder.skinAlignStart;
  const auto place = [&](auto* widget) {
    widget->captionLocation = start;
    addItem(widget);
    return widget;
  };
  // Six rows run from 2.5 to -2.5 spacings, which centres them. The start is cut to a whole
  // number: a spacing of 45 gives 112, not 112.5.
  float y = float(int32_t(2.5f * s));
  // With no modes the range is 0 to 0 instead of ending at -1.
  const int32_t lastMode = std::max<int32_t>(0, int32_t(modeNames.size()) - 1);
  place(new TextChoiceSelector(V3(0.0f, y, 0.0f), &modeIndex, 0, lastMode, &modeNames, text(u"VIDEOMODE"),
                               text(u"VIDEOMODEHINT")));
  y -= s;
  place(new ValueSelector(V3(0.0f, y, 0.0f), &c.maximumFps, 25, 125, 5, text(u"MAXIMUMFPS"), text(u"MAXIMUMFPSHINT")));
  y -= s;
  fullScreenBox = place(new CheckBox(V3(-103.0f * m, y, 0.0f), &c.bFullScreen, text(u"FULLSCREEN"),
                                     text(u"FULLSCREENHINT")));
  letterboxBox = place(new CheckBox(V3(103.0f * m, y, 0.0f), &c.bLetterbox, text(u"LETTERBOX"), text(u"LETTERBOXHINT")));
  const struct {
    const char16_t* caption;
    const char16_t* hint;
    bool* flag;
  } rows[] = {
      {u"VSYNC", u"VSYNCHINT", &c.bVSync},
      {u"BILINEARFILTER", u"BILINEARFILTERHINT", &c.bBilinearFilter},
      {u"SHOWFPS", u"SHOWFPSHINT", &c.bShowFps},
  };
  for (const auto& row : rows) {
    y -= s;
    place(new CheckBox(V3(-103.0f * m, y, 0.0f), row.flag, text(row.caption), text(row.hint)));
  }
  addBackButton();
}

ContextAdvancedGraphics::~ContextAdvancedGraphics() = default;

void ContextAdvancedGraphics::tickContents(double time, double delta) {
  ContextMenuPage::tickContents(time, delta);
  // Read after the menu's tick, so a change to full screen made there counts in the same tick.
  letterboxBox->bDisabled = !theGlobal->gameConfiguration.bFullScreen;
}

void ContextAdvancedGraphics::chosenSize(int32_t& width, int32_t& height) const {
  width = height = -1;
  const std::vector<VideoMode*> modes = advancedGraphicsModes();
  if (modes.empty() || modeIndex < 0 || size_t(modeIndex) >= modes.size()) return;
  // Index 0 is then just a starting value; without this test, opening and closing the page would
  // ask for the first mode's size.
  if (!bCurrentModeListed && modeIndex == initialModeIndex) return;
  width = modes[size_t(modeIndex)]->width;
  height = modes[size_t(modeIndex)]->height;
}

void ContextAdvancedGraphics::onDeactivate(bool bClosing) {
  ContextMenuPage::onDeactivate(bClosing);
  if (!bClosing || !theGlobal) return;
  int32_t width = -1, height = -1;
  chosenSize(width, height);
  theGlobal->applySoundSettings(width, height);
}
