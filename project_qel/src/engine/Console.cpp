#include "engine/Console.h"

#include <csignal>
#include <cmath>

#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "engine/Qel.h"
#include "engine/TimeKeeper.h"
#include "fonts/FontGDI.h"
#include "gfx/Camera.h"
#include "gfx/QelGraphics.h"
#include "input/QelInput.h"

QEL_REGISTER_CLASS(Console, Context, QEL_NO_FACTORY);

namespace {

// The viewport's width and height in pixels; the logical screen without one.
void viewportSize(int32_t& w, int32_t& h) {
  w = 800;
  h = 480;
  if (qel && qel->pViewportRect && qel->pViewportRect->width() > 0 && qel->pViewportRect->height() > 0) {
    w = qel->pViewportRect->width();
    h = qel->pViewportRect->height();
  }
}

// The text after the word when the command starts with it, as the wide
// formatted input reads "word %d": the word matched literally.
bool afterWord(const UString& command, const char16_t* word, UString& rest) {
  const UString w(word);
  if (command.compare(0, w.size(), w) != 0) return false;
  rest = command.substr(w.size());
  return true;
}

} // namespace

Console::Console() {
  QEL_LOG(u"Starting console...");
  layoutCamera();
}

Console::~Console() = default;

void Console::layoutCamera() {
  if (!camera) return;
  int32_t w = 0;
  int32_t h = 0;
  viewportSize(w, h);
  camera->eye = V3(0.0f, 0.0f, -float(w / 2));
  camera->target = V3(0.0f, 0.0f, 0.0f);
  camera->aspect = float(h) / float(w);
  // The aligned view that drawing applies, before the first tick too.
  camera->tick(0.0, 0.0);
}

void Console::onPresentationRestored() {
  Context::onPresentationRestored();
  layoutCamera();
}

void Console::tickContents(double, double) {
  const QelInput* in = qel->pQelInput;
  if (!in) return;
  if (!qel->bDebugLocked && in->isKeyDown(KEY_LSHIFT) && in->wasKeyPressed(KEY_GRAVE)) {
    bOpen = !bOpen;
    return;
  }
  if (!bOpen) return;
  const char16_t typed = in->typedChar;
  if (typed == 13) {
    const UString command = input;
    executeCommand(command);
    input.clear();
  } else if (typed == 8) {
    if (!input.empty()) input.pop_back();
  } else if (typed != 0) {
    input.push_back(typed);
  }
  if (in->isKeyDown(KEY_PAGE_UP)) {
    if (shownLine > 0) --shownLine;
  } else if (in->isKeyDown(KEY_PAGE_DOWN)) {
    if (shownLine < int32_t(lines.size()) - 1) ++shownLine;
  }
}

std::vector<Console::PlacedText> Console::layoutTexts() const {
  std::vector<PlacedText> out;
  const FontGDI* font = qel->pDefaultFont;
  if (!font) return out;
  int32_t w = 0;
  int32_t hView = 0;
  viewportSize(w, hView);
  const int32_t h = font->fontHeight;
  const float x = float(-(w / 2));
  float y = float(-(hView / 2) + h);
  // The cursor blinks four times a second.
  const bool bCursor = (int64_t(std::floor(qel->frameTimer.currentTime * 8.0)) % 2) == 0;
  out.push_back({x, y, formatString(bCursor ? u"> %s_" : u"> %s", input)});
  int32_t i = shownLine;
  for (int32_t k = lineLimit; i >= 0 && k >= 0 && size_t(i) < lines.size(); --i, --k) {
    y += float(h);
    out.push_back({x, y, formatString(u"%s", lines[size_t(i)])});
  }
  return out;
}

void Console::renderContents() {
  FontGDI* font = qel->pDefaultFont;
  if (!bOpen || !font) return;
  // The drawing code's debug aids never apply to the console's text.
  const int savedLevel = qel->debugLevel;
  qel->debugLevel = 0;
  for (const PlacedText& text : layoutTexts()) font->drawTextAt(text.x, text.y, 0.0f, 0xFFFFFFFFu, 0, text.text);
  qel->debugLevel = savedLevel;
}

void Console::printLine(const UString& text) {
  const bool bFollowing = shownLine == int32_t(lines.size()) - 1;
  lines.push_back(text);
  if (Logger* logger = Logger::current()) logger->log(u"%s(): %s", u"Console::print", formatString(u"> %s", text));
  if (bFollowing) ++shownLine;
}

void Console::executeCommand(UString command) {
  UString rest;
  int32_t number = 0;
  double value = 0.0;
  if (afterWord(command, u"debug", rest) && scanInt(rest, &number)) {
    qel->debugLevel = number;
    return;
  }
  if (afterWord(command, u"fps", rest) && scanDouble(rest, &value)) {
    qel->frameTimer.period = value;
    const double now = qel->getTime();
    qel->frameTimer.currentTime = now;
    qel->frameTimer.previousTime = now;
    return;
  }
  if (afterWord(command, u"fontcache", rest) && scanInt(rest, &number)) {
    if (qel->pQelGraphics) qel->pQelGraphics->bEnableFontCache = number != 0;
    return;
  }
  if (afterWord(command, u"rel", rest) && scanInt(rest, &number)) {
    qel->bDebugLocked = number != 0;
    return;
  }
  if (command == u"crash") QEL_FATAL(u"Crash requested.");
  // A fault of the program's own that nothing handles: the crash handler
  // writes its dump and the log copy as for a real one.
  if (command == u"crash2") std::raise(SIGSEGV);
  if (gameCommand && gameCommand(command)) return;
  if (!command.empty()) print(u"Unknown command: %s", command);
}
