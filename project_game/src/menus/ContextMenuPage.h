#pragma once
// A menu page: deleted when popped, drawn over the menus' backdrop, with its
// title at the top centre and its corner buttons placed by the layout.

#include "base/UString.h"
#include "menus/ContextMenu.h"

class CloseButton;
class ContextManager;
class MenuButton;
class MenuItem;
class TextLabel;

class ContextMenuPage : public ContextMenu {
 public:
  // The title is the language text of that key.
  explicit ContextMenuPage(const char16_t* titleKey);

  // BACK at the bottom left, 160 wide, navigable.
  CloseButton* addBackButton();
  // A button of that key at the bottom right, 160 wide, navigable.
  MenuButton* addNextButton(const char16_t* key);
  // A button of that key at (0, y), 256 wide, with no hint, navigable: a row of a page's column.
  MenuButton* addRowButton(const char16_t* key, float y);

  // The screen manager that holds this page, or nullptr.
  ContextManager* findContextManager();
  // Puts the screen on top of this page's manager; deletes it when there is none.
  void pushScreen(Context* screen);

  // Whether the item was activated since the last call; clears the flag.
  static bool takeActivation(MenuItem* item);
  // The current language's text of a key.
  static UString text(const char16_t* key);
  // The index of a language key, for the widgets that show consecutive keys
  // from a first one; a name the table lacks is fatal.
  static int32_t textKeyIndex(const char16_t* key);

  TextLabel* titleLabel = nullptr;
};
