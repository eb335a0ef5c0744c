#pragma once
// A list of text lines (system and network messages) drawn at a screen point:
// it keeps the newest maxLines lines, word-wraps long messages and, with a
// hold time, fades out over the last second of that time after the last
// message. The inherited bHidden draws nothing. Lines are drawn oldest first, stepping by lineStep; bottom-up the
// newest line stays at the position and older lines stack above it.

#include <cstdint>
#include <deque>

#include "base/UString.h"
#include "base/V3.h"
#include "object/QelBase.h"

class FontQuad;

class MessageViewer : public QelBase {
 public:
  MessageViewer();
  ~MessageViewer() override;

  // Logs the text, wraps it at wrapWidth and appends its lines, dropping the
  // oldest beyond maxLines; the hold time starts again.
  void addMessage(const UString& text);
  // The opacity from the hold time; the children are not ticked.
  void tick(double time, double delta) override;
  void render() override;

  int32_t wrapWidth;
  uint32_t maxLines = 9;
  V3 position;
  float lineStep = 0.0f;
  UColor colour = 0xFFFFFFFF;
  int32_t textFlags = 4;
  double holdTime = 0.0;
  bool bBottomUp = false;
  bool bDimOlder = false;
  FontQuad* pFont = nullptr;
  std::deque<UString> lines;
  double lastMessageTime = 0.0;
  float opacity = 0.0f;
};
