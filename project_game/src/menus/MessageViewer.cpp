/*
 * Breaks each message into lines as it arrives and draws the stored lines with a fade. Since the
 * wrapping happens only in addMessage, a later change of wrapWidth or font affects new messages
 * only. tick works out the opacity and render uses it; it starts at 0, so nothing is drawn before
 * the first tick.
 */
#include "menus/MessageViewer.h"

#include <cmath>

#include "base/LogicalScreen.h"
#include "base/Logger.h"
#include "fonts/FontQuad.h"
#include "fonts/TextLine.h"
#include "fonts/TextRun.h"
#include "object/QelCore.h"
#include "world/GameServices.h"

MessageViewer::MessageViewer() : wrapWidth(kLogicalScreenWidth - 10) {
  pFont = GameServices::get().gameFont(u"fontMedium");
  // The step is negative because y grows upwards: each later line lies below the one before.
  if (pFont) lineStep = -float(pFont->fontHeight);
}

MessageViewer::~MessageViewer() = default;

void MessageViewer::addMessage(const UString& text) {
  QEL_LOG(u"> %s", text);
  if (pFont) {
    // The wrapped block's children are its lines; a line's text is its runs'.
    TextLine block(pFont, text, float(wrapWidth), -1.0f);
    for (BasicLink* child = block.pFirstChild; child; child = child->pNext) {
      UString line;
      for (BasicLink* run = child->pFirstChild; run; run = run->pNext)
        if (auto* r = dynamic_cast<TextRun*>(run)) line += r->text;
      lines.push_back(line);
    }
  } else {
    lines.push_back(text);
  }
  while (lines.size() > maxLines) lines.pop_front();
  lastMessageTime = qelCore->getTime();
}

void MessageViewer::tick(double, double) {
  if (holdTime > 0.0) {
    const double end = lastMessageTime + holdTime;
    // Runs from 0 to 1 over the last second. With a message at 10 and a hold time of 5, end is 15;
    // at 14.25 past is 0.25 and the opacity 0.75.
    double past = qelCore->getTime() - (end - 1.0);
    past = past < 0.0 ? 0.0 : past > 1.0 ? 1.0 : past;
    opacity = float(1.0 - past);
  } else {
    opacity = 1.0f;
  }
}

void MessageViewer::render() {
  if (bHidden || opacity <= 0.0f || !pFont || lines.empty()) return;
  const UColor alpha = UColor(float(colour >> 24) * opacity);
  const UColor drawColour = (alpha << 24) | (colour & 0x00FFFFFFu);
  // Half of each of red, green and blue, the alpha kept.
  const UColor dimmed = (drawColour & 0xFF000000u) | ((drawColour >> 1) & 0x007F7F7Fu);
  float y = position.y;
  // Three lines at a step of -20 start 40 higher, which puts the last one on position.y.
  if (bBottomUp) y -= float(lines.size() - 1) * lineStep;
  y = std::trunc(y);
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool bNewest = i + 1 == lines.size();
    pFont->drawTextAt(position.x, y, position.z, bDimOlder && !bNewest ? dimmed : drawColour, uint32_t(textFlags),
                      lines[i]);
    y += lineStep;
  }
}
