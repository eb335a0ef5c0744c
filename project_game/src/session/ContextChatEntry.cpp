/*
 * Lays a panel and a text field along the bottom of the logical screen, then watches for Enter or
 * Escape to be released. The field is given the address of text, so sendText reads the line from
 * there without asking the field. Both keys just raise bCloseRequested and leave the removal to
 * the owner.
 */
#include "session/ContextChatEntry.h"

#include "base/LogicalScreen.h"
#include "engine/Qel.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "menus/MenuPanel.h"
#include "menus/TextField.h"
#include "net/NetRole.h"
#include "plat/KeyCodes.h"
#include "session/MyRootObject.h"
#include "world/PlayerInfo.h"

namespace {

constexpr float kChatPanelHeight = 140.0f;
constexpr float kChatPanelMargin = 100.0f;
constexpr float kChatFieldX = 75.0f;
constexpr float kChatFieldAboveBottom = 30.0f;

UString chatPrompt() {
  return qel && qel->pLanguage ? UString(qel->pLanguage->getText(u"SENDCHATMESSAGE")) : UString(u"SENDCHATMESSAGE");
}

} // namespace

ContextChatEntry::ContextChatEntry() {
  const float width = float(kLogicalScreenWidth), height = float(kLogicalScreenHeight);
  panel = new MenuPanel(V3(0.0f, -0.5f * height, 0.0f), width - kChatPanelMargin, kChatPanelHeight, false, UString());
  addChild(panel);
  // Placed 30 units above the panel's position: for a logical height of 600, y is -270 against
  // -300.
  field = new TextField(V3(kChatFieldX, kChatFieldAboveBottom - 0.5f * height, 0.0f), &text, MAX_CHARACTERS,
                        chatPrompt(), UString());
  field->setWidth(int32_t(0.5f * width));
  field->bForceHover = true;
  addChild(field);
}

ContextChatEntry::~ContextChatEntry() = default;

void ContextChatEntry::tickContents(double time, double delta) {
  Context::tickContents(time, delta);
  const QelInput* input = qel ? qel->pQelInput.get() : nullptr;
  if (!input) return;
  if (input->wasKeyReleased(plat::KEY_RETURN)) {
    // Sent before closing is requested; the entry closes even when there was nothing to send.
    sendText();
    bCloseRequested = true;
  }
  if (input->wasKeyReleased(plat::KEY_ESCAPE)) bCloseRequested = true;
}

void ContextChatEntry::sendText() {
  if (text.empty() || !THEROLE) return;
  // The cast gives null for any other kind of root, and the line is then dropped silently.
  auto* root = dynamic_cast<MyRootObject*>(THEROLE->root);
  if (PlayerInfo* player = root ? root->findLocalPlayerInfo() : nullptr) player->sendChatMessage(text);
}
