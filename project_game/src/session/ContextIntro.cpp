/*
 * Plays the story intro as a fixed timeline on the context's local clock. Activation covers the
 * screen, then tickContents adds each label, the logo and the crawl as children when their moment
 * passes. The children carry their own durations and fades, so the timeline has no removal step.
 * The last two entries fade the picture out and ask for the close.
 */
#include "session/ContextIntro.h"

#include "base/LogicalScreen.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "fonts/TextLabel.h"
#include "language/Language.h"
#include "menus/ContextScrollingText.h"
#include "menus/LogoItem.h"
#include "menus/MenuItem.h"
#include "menus/ScreenFade.h"
#include "session/MyGlobal.h"

namespace {

// Centred horizontally and vertically; centred and moved down by one line.
constexpr int32_t kIntroCentredFlags = 0x15;
constexpr int32_t kIntroNoticeFlags = 0x24;

UString introText(const char16_t* key) { return qel->pLanguage->getText(key); }

TextLabel* introLabel(const V3& at, const char16_t* key, const char16_t* font, UColor colour, int32_t flags,
                      double duration, double fadeIn, double fadeOut) {
  auto* label = new TextLabel(at, introText(key), MenuItem::gameFont(font), colour);
  label->textFlags = flags;
  label->bShadow = false;
  label->duration = duration;
  label->fadeIn = fadeIn;
  label->fadeOut = fadeOut;
  return label;
}

// Null while there is no global object or context manager; both callers then skip the fade.
ScreenFade* introFade() { return theGlobal && theGlobal->contextManager ? theGlobal->contextManager->screenFade : nullptr; }

// The opening story: a heading, then single centred lines; null for a blank line.
const char16_t* const kIntroRows[] = {nullptr,   u"INTRO21", nullptr,   u"INTRO31", u"INTRO32", u"INTRO33",
                                      u"INTRO34", nullptr,   u"INTRO41", u"INTRO42", u"INTRO43", u"INTRO44",
                                      u"INTRO45", nullptr,   u"INTRO51", u"INTRO52", u"INTRO53", u"INTRO54",
                                      u"INTRO55", nullptr,   u"INTRO61"};

} // namespace

void ContextIntro::onActivate(bool) {
  if (ScreenFade* fade = introFade()) {
    fade->level = 1.0f;
    fade->target = 1.0f;
  }
}

void ContextIntro::tickContents(double time, double delta) {
  const double previous = timelinePrevious;
  timelinePrevious = time;
  // A frame from 1.99 to 2.01 fires the event at 2.0 and the next one, from 2.01, does not. One
  // long frame from 5.9 to 15.1 fires both the logo and the crawl.
  auto at = [&](double t) { return previous < t && t <= time; };
  if (at(2.0))
    addChild(introLabel(V3(), u"KVPRESENTS", u"fontMedium", 0xFFFFFFFFu, kIntroCentredFlags, 3.0, 0.5, 0.5));
  if (at(6.0)) {
    auto* logo = new LogoItem();
    logo->setPosition(0.0f, 0.0f, 0.0f);
    // Counted from second 6, this reaches second 16, so the crawl that starts at 15 overlaps the
    // logo's last second.
    logo->total = 10.0;
    logo->fadeIn = 1.0;
    logo->fadeOut = 1.0;
    addChild(logo);
    addChild(introLabel(V3(0.0f, 10.0f - float(kLogicalScreenHeight) / 2.0f, 0.0f), u"COPYRIGHT", u"fontSmall",
                        0xC0FFFFFFu, kIntroNoticeFlags, 4.0, 1.0, 0.5));
  }
  if (at(15.0)) {
    auto* crawl = new ContextScrollingText();
    crawl->addHeading(introText(u"INTRO11"));
    // A null key becomes an empty line, which spaces the paragraphs.
    for (const char16_t* key : kIntroRows) crawl->addLine(key ? introText(key) : UString(), UString());
    addChild(crawl);
  }
  if (at(75.0))
    if (ScreenFade* fade = introFade()) fade->target = 1.0f;
  if (time > 77.0) bCloseRequested = true;
  Context::tickContents(time, delta);
}
