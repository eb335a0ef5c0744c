#pragma once
// The loading screen, the first screen on the stack: it performs the
// program's fixed list of numbered loading steps a slice at a time (a quarter
// of a second of steps per frame, tested between steps), so that the window
// keeps drawing and the menu music keeps playing while the game loads. The
// steps create and register the music, pictures, sounds and fonts, mount the
// language and level archives, settle the language of the run and end with
// the second start-up phase, after which the screen asks to close.
//
// The registration operations are static: they use no state of the screen
// and serve the first start-up phase too.

#include <cstddef>
#include <cstdint>

#include "base/UString.h"
#include "engine/Context.h"

class ProgressBar;
class QelBase;
class Texture;

class Loader : public Context {
 public:
  // The number of steps of the list.
  static constexpr int32_t STEP_COUNT = 441;
  // Each slice lasts this long, plus its last step.
  static constexpr double SLICE_SECONDS = 0.25;

  // Logs "Loading resources...", sets the screen's flags, makes the progress
  // bar over the registered "gui-game-progressBar" (fatal when missing; never
  // drawn while resources load on demand) and counts the steps.
  Loader();

  // One slice of steps after the children's tick (see the source).
  void tickContents(double time, double step) override;

  // With countOnly: the number of steps, and nothing else. Otherwise performs
  // the step after currentStep and returns its number; once the last step is
  // done, returns the step count without work.
  int32_t loadStuff(bool countOnly);

  // Makes the resource the last child of the game root's resource holder
  // (which owns it from then on) and registers it under the name.
  static void addResource(QelBase* resource, UString name);
  // The sheet as addResource does, then each of its skins i under "name:i"
  // (the skins stay the sheet's). A sheet without skins is fatal as the
  // missing resource "name:0".
  static void addResourceFamily(Texture* sheet, UString name);
  // A sound group under groupName with the repeat interval, registered before
  // its members are gathered: baseName1, baseName2, ... up to the first
  // number not registered, each a Sound that takes the group's interval. No
  // member 1 is fatal ("i>0"), and so is a member name under which another
  // kind of resource is registered.
  static void soundGroupRes(UString groupName, UString baseName, double interval);
  // The glyph pages of one font from the code page's archive (the data file
  // path, "." and the code page; empty: the current language's code page):
  // "PREFIXgfx/font/CODEPAGE/FILE-i.tga" registered as pageName followed by
  // i, the extra pages "...extra-FILE-i.tga" as pageName "Extra" i, and once
  // per code page its code-point table "CODEPAGE.codepointLUT". The main
  // archive is the current one again afterwards; the code page's stays
  // mounted. Without page 1 the font comes from code page 1252, and without
  // one there either, the program ends.
  static void fontRes(UString pageName, UString pathPrefix, UString fontFile, UString codePage);
  // The optional pictures in the folder (the program's, ending in "/"):
  // "channel.tga" as the family "channelLogo", then "branding/splash1.jpg",
  // 2, ... up to the first missing number, each under "splashLogoN" alone; a
  // picture that does not decode is logged and left out. The file manager
  // reads from disk meanwhile and from the archives again afterwards.
  static void brandingStep(const UString& folder);

  ProgressBar* pProgressBar = nullptr;
  int32_t numSteps = 0;
  // The next slice performs exactly one step and ends.
  bool bEndSlice = true;
  // The last step performed; 0 before the first.
  int32_t currentStep = 0;

 private:
  // The engine clock less the paused time, in seconds.
  static double sliceClock();
  // The stream of the manifest's music row, registered under its name.
  static void musicStep(size_t row);
  // The font block's steps: the pages of the manifest's font row, the symbol
  // sheet of its symbols row, and the font itself from its registered pages.
  static void fontPagesStep(size_t row);
  static void symbolSheetStep(size_t row);
  static void fontStep(size_t row);
  // The sound or group of that entry of the manifest's sound block: the
  // sound with its loop flag and playbacks, registered, then its repeat
  // interval when the row gives one; a group through soundGroupRes.
  static void soundStep(size_t entry);
  // The manifest's sheet of that step as a family, then its alignments; the
  // step of "energyPull5" also loads "energyPull2", that of "morbletFaceFourth"
  // "morbletFaceCostume", and the last picture step "fryingPan" and
  // "thickLaserRed", which have no step.
  static void pictureStep(int32_t step);
};
