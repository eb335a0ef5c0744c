#pragma once
// The loading screen. Its loading steps (languages, pictures, sounds, fonts,
// levels) come with the resource catalogue; here its one step applies the
// settings, makes the language current, runs the second start-up phase and
// closes the screen, which stays under the screens that phase pushed until
// they have all gone.

#include "base/UString.h"
#include "engine/Context.h"

class QelBase;
class Texture;

class Loader : public Context {
 public:
  Loader();
  void tickContents(double time, double step) override;

  // Makes the resource a child of the game root's resource holder (which owns
  // it from then on) and registers it under the name.
  static void addResource(QelBase* resource, const UString& name);
  // The sheet under the name; each of its skins i under "name:i" (not owned by the holder).
  static void addResourceFamily(Texture* sheet, const UString& name);

  // The progress bar's picture family.
  QelBase* progressBarSheet = nullptr;
  bool bDone = false;
};
