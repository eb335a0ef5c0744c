/*
 * Answers questions about planets, music and tips from constant tables indexed by their numbers. A
 * planet's row gives a music number, which musicEnum2SoundStream turns into a resource name and
 * then a stream. Tip texts go through the language table and are filled in with key names from the
 * input service, so the engine must be up before they are asked for.
 */
#include "world/PlanetData.h"

#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/Logger.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "input/QelInput.h"
#include "language/Language.h"
#include "world/GameServices.h"


namespace {

struct PlanetRow {
  const char16_t* levelFile;
  bool bHyperspace;
  MusicEnum music;
};

// Indexed by planet number; the last field indexes kMusicNames, so planet 3 with 6 plays musicWin.
constexpr PlanetRow kPlanetRows[PlanetData::kPlanets] = {
    {u"", true, 1},  {u"", true, 2},  {u"", true, 3},  {u"./levels/water.lev", false, 6},
    {u"", true, 1},  {u"./levels/cave.lev", false, 2}, {u"", true, 3}, {u"./levels/storm.lev", false, 1},
    {u"", true, 2},  {u"", true, 3},  {u"./levels/earth.lev", false, 6}, {u"", false, 7}};

constexpr const char16_t* kMusicNames[PlanetData::kMusicCount] = {
    u"", u"musicGame1", u"musicGame2", u"musicGame3", u"musicBossFight",
    u"musicVillain", u"musicWin", u"musicTheme", u"musicWindHowl"};

struct TipRow {
  const char16_t* text;
  // Null: the same text as in the other modes.
  const char16_t* touchText;
};

// Indexed by tip number. getTipText fills in rows 1 and 8 by their position, so a row put in
// before them must move its cases too.
constexpr TipRow kTips[] = {
    {u"TIPAUTOFIRE", u"IOS_TIPAUTOFIRE"},  {u"TIPMISSILES", u"IOS_TIPMISSILES"}, {u"TIPHEAT", nullptr},
    {u"TIPSIMULTANEOUSFIRE", u"CONTROLMETHODCHANGE"}, {u"TIPOVERHEAT", nullptr}, {u"TIPSLOWFIRE", nullptr},
    {u"TIPKEYS", nullptr}, {u"TIPWEAKNESS", nullptr}, {u"TIPPAUSE", u""}, {u"TIPRESISTMISSILES", nullptr}};

constexpr int kTouchMode = 2;
constexpr int kEscapeKey = 1;

UString text(const UString& key) { return key.empty() ? UString() : UString(qel->pLanguage->getText(key)); }

UString planetKeyName(int code) { return qel->pQelInput->getKeyName(code); }

} // namespace

UString PlanetData::getLevelFile(PlanetNumber planet) {
  if (planet < 0 || planet >= kPlanets) return UString();
  return kPlanetRows[planet].levelFile;
}

bool PlanetData::enterHyperspace(PlanetNumber planet) {
  // A negative planet passes this check and gets false below, before the table is indexed.
  QEL_ASSERT(planet<12);
  return planet >= 0 && kPlanetRows[planet].bHyperspace;
}

UString PlanetData::getTipText(TipId tip) {
  int button = 2, key = 28;
  GameServices::get().missileBindings(&button, &key);
  return getTipText(tip, button, key);
}

UString PlanetData::getTipText(TipId tip, int missileMouseButton, int missileKey) {
  if (tip < 0 || tip >= int(std::size(kTips))) return UString();
  const TipRow& row = kTips[tip];
  // Touch texts are returned as they stand: no key or button name is filled in.
  if (qel->pQelInput->getInputMode() == kTouchMode) return text(row.touchText ? row.touchText : row.text);
  const UString format = text(row.text);
  switch (tip) {
    case 1: {
      // A button outside 0 to 2 is named as button 2, so a text key is formed from a known number.
      if (missileMouseButton < 0 || missileMouseButton > 2) missileMouseButton = 2;
      const UString button = text(formatString(u"ENUMCONTROLSMOUSEBUTTON%d", missileMouseButton));
      // The format takes the mouse button first and the key second.
      return formatString(format, button, planetKeyName(missileKey));
    }
    case 8:
      return formatString(format, planetKeyName(kEscapeKey));
    default:
      return format;
  }
}

UString PlanetData::getPlanetCaption(int, int) { return UString(); }

MusicEnum PlanetData::getPlanetMusic(PlanetNumber planet) {
  if (planet < 0 || planet >= kPlanets) QEL_FATAL(u"Should not be here");
  return kPlanetRows[planet].music;
}

StarfieldStyle PlanetData::getStarfieldStyle(PlanetNumber planet) {
  if (planet < 0 || planet > kPlanets) QEL_FATAL(u"Should not be here");
  return STARFIELD_DEFAULT;
}

UString PlanetData::getMusicName(MusicEnum music) {
  if (music < 0 || music >= kMusicCount) return UString();
  return kMusicNames[music];
}

SoundStream* PlanetData::musicEnum2SoundStream(MusicEnum music) {
  if (music < 0 || music >= kMusicCount) {
    QEL_LOG(u"Warning: music %d is unknown; no music.", music);
    return nullptr;
  }
  // 0 is a valid number for no music, so it ends here without a warning.
  if (music == 0) return nullptr;
  return static_cast<SoundStream*>(qel->pResourceManager->find(true, kMusicNames[music]));
}
