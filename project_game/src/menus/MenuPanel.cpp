/*
 * Cuts a bordered frame from a shared picture, owns it, and draws an optional title over it.
 */
#include "menus/MenuPanel.h"

#include "base/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/FontQuad.h"
#include "gfx/FrameSkin.h"
#include "gfx/Quad.h"
#include "menus/MenuItem.h"

MenuPanel::MenuPanel(const V3& at, float width, float height, bool bAlternate, const UString& title_)
    : title(title_) {
  const char16_t* name = bAlternate ? u"gui-game-panel:2" : u"gui-game-panel:0";
  auto* picture = dynamic_cast<Quad*>(qel->pResourceManager->find(true, name));
  if (!picture) QEL_FATAL(u"Could not find resource '%s'.", name);
  auto* frame = new FrameSkin(picture);
  // Borders are set before layout, which sizes the frame with them.
  frame->setBorders(25, 25, 25, 25);
  frame->layout(width, height);
  setPosition(at.x, at.y, at.z);
  setSkin(frame);
  bOwnsSkin = true;
}

void MenuPanel::render() {
  Renderable::render();
  if (title.empty()) return;
  const float h = pSkin ? pSkin->height : 0.0f;
  // With a height of 200 the title lies 70 units above the centre. Only the position is passed on,
  // so the title ignores the panel's scale and rotation.
  MenuItem::gameFont(u"fontMedium")->drawTextAt(position.x, position.y + 0.5f * h - 30.0f, position.z, 0xFF005980u, 20, title);
}
