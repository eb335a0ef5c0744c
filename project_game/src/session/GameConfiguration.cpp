/*
 * Fills, loads, corrects and saves the raw configuration record. Construction sets the defaults
 * and then lays a stored record over them, whose values are forced into range before anything uses
 * them. Destruction adds the run's time and writes the record back. The high-score methods work on
 * the same record and keep its rows in descending order of score.
 */
#include "session/GameConfiguration.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "base/FileNames.h"
#include "base/GameRandom.h"
#include "base/Logger.h"
#include "base/StringUtils.h"
#include "plat/System.h"
#include "session/UserRecordFile.h"

namespace {

// The version text that the stored record's key covers.
constexpr char16_t kVersionText[] = u"5.00vkr";
// The highest key code of the input system.
constexpr int32_t kHighestKeyCode = 455;

// One row per ControlAction in the order of that enum, copied bytewise into controls, so a new
// action needs its row at the same place. A row left out would be {0, 0}, no key for either
// player.
constexpr int32_t kDefaultControls[GameConfiguration::kControlCount][2] = {
    {203, 30}, {205, 32}, {200, 17}, {208, 31}, {57, 42}, {50, 29}, {28, 56}};

int64_t now() { return plat::wallClockSeconds(); }

} // namespace

// The order matters: load() leaves the record alone when no file exists, and the defaults must
// already be there.
GameConfiguration::GameConfiguration() {
  setDefaults();
  load();
}

GameConfiguration::~GameConfiguration() { updatePlayTimeAndSave(); }

UString GameConfiguration::getFileName() { return getProductFileStem() + u".hst"; }

void GameConfiguration::setDefaults() {
  // Clears padding and reserved bytes too, since the record is written as raw bytes. Fields not
  // named below, such as bVSync, firingMethod and countryIndex, keep this zero as their default.
  // It must stay first, as it would wipe anything set earlier.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  copyToChar32(gameName, getProductFileStem());
  copyToChar16(gameVersion, kVersionText);
  countryCode[0] = countryCode[1] = '-';
  resetHighScores();
  detail = 1;
  maximumFps = 100;
  bFullScreen = bLetterbox = bBilinearFilter = true;
  soundQuality = 1;
  soundVolume = 24;
  musicVolume = 15;
  bInGameMusic = true;
  keyboardSensitivity = 2;
  touchSensitivity = 1;
  controlMethod = 1;
  bTutorial = true;
  bShowMissionProgress = true;
  masterServer = NetAddress();
  connectionType = 2;
  maxPlayers = 4;
  heartbeatNumber = 2;
  location = V3(0.0f, 0.0f, -1.0f);
  std::memcpy(controls, kDefaultControls, sizeof controls);
  chatKey = 20;
  mouseButtons[0] = 0;
  mouseButtons[1] = 1;
  mouseButtons[2] = 2;
  sessionStart = now();
  bNameEntry = true;
}

void GameConfiguration::load() {
  if (UserRecordFile::load(bytes(), kRecordSize, getFileName(), kVersionText) == UserRecordFile::Result::Loaded)
    validate();
  // The loaded bytes carry the session start of an earlier run, so an older time is replaced by
  // the present one.
  sessionStart = sessionStart > now() ? sessionStart : now();
  // Zero means that no number has been drawn yet. Once saved, the number is kept in later runs.
  if (installationNumber == 0) {
    const uint32_t low = gameRandomNext();
    const uint32_t high = gameRandomNext();
    installationNumber = (high << 16) | low;
  }
}

int GameConfiguration::validate() {
  const UString owner = getFileName();
  using R = UserRecordFile;
  int n = 0;
  n += R::terminate(gameName, sizeof gameName, owner, u"game name");
  n += R::terminate(gameVersion, sizeof gameVersion, owner, u"game version");
  n += R::terminate(heartbeatText, sizeof heartbeatText, owner, u"heartbeat text");
  for (HIGHSCOREENTRY& e : highScores) {
    n += R::terminate(e.name, sizeof e.name, owner, u"high-score name");
    n += R::clamp(e.difficulty, 0, 2, owner, u"high-score difficulty");
    n += R::clamp(e.score, 0, INT32_MAX, owner, u"high-score score");
    n += R::clamp(e.wave, 0, 121, owner, u"high-score wave");
    if (e.bCheated > 1) {
      QEL_LOG(u"Warning: %s: %s was %d, set to 1.", owner, u"high-score bCheated", int(e.bCheated));
      e.bCheated = 1;
      ++n;
    }
  }
  n += R::clamp(detail, 0, 1, owner, u"detail");
  // The cap divides a second into frames: a cap below one frame per second
  // goes back to the default.
  if (maximumFps < 1) {
    R::correct(maximumFps, 100, owner, u"maximumFps");
    ++n;
  }
  // Pointers, so that a correction reaches the member itself and not a copy in the list.
  const std::pair<bool*, const char16_t*> switches[] = {
      {&bFullScreen, u"bFullScreen"},   {&bLetterbox, u"bLetterbox"},
      {&bBilinearFilter, u"bBilinearFilter"}, {&bVSync, u"bVSync"},
      {&bShowFps, u"bShowFps"},         {&bInGameMusic, u"bInGameMusic"},
      {&bMuteAudio, u"bMuteAudio"},     {&bCheatKeys, u"bCheatKeys"},
      {&bTutorial, u"bTutorial"},       {&bSatelliteAutoFire, u"bSatelliteAutoFire"},
      {&bShowMissionProgress, u"bShowMissionProgress"}, {&bNetworkConfigured, u"bNetworkConfigured"},
      {&bNameEntry, u"bNameEntry"}};
  for (const auto& [value, field] : switches) n += R::clampBool(*value, owner, field);
  n += R::clamp(soundQuality, 0, 2, owner, u"soundQuality");
  n += R::clamp(soundVolume, 0, 24, owner, u"soundVolume");
  n += R::clamp(musicVolume, 0, 24, owner, u"musicVolume");
  n += R::clamp(keyboardSensitivity, 0, 4, owner, u"keyboardSensitivity");
  n += R::clamp(touchSensitivity, 0, 4, owner, u"touchSensitivity");
  n += R::clamp(controlMethod, 0, 1, owner, u"controlMethod");
  n += R::clamp(firingMethod, 0, 3, owner, u"firingMethod");
  n += R::clamp(connectionType, 0, 3, owner, u"connectionType");
  n += R::clamp(maxPlayers, 2, 4, owner, u"maxPlayers");
  n += R::clamp(countryIndex, 0, 240, owner, u"countryIndex");
  for (auto& action : controls)
    for (int32_t& key : action) n += R::clamp(key, 0, kHighestKeyCode, owner, u"controls");
  n += R::clamp(chatKey, 0, kHighestKeyCode, owner, u"chatKey");
  for (int32_t& button : mouseButtons) n += R::clamp(button, 0, 2, owner, u"mouseButtons");
  n += R::clamp(totalPlayTime, 0, INT32_MAX, owner, u"totalPlayTime");
  // A place on the globe is a unit direction: one that is not finite or far
  // from unit length goes back to the default point.
  const bool bFinite = std::isfinite(location.x) && std::isfinite(location.y) && std::isfinite(location.z);
  const double length = bFinite ? std::sqrt(double(location.x) * location.x + double(location.y) * location.y +
                                            double(location.z) * location.z)
                                : 0.0;
  // A length of 1.005 passes; an all-zero vector has length 0 and is replaced, as is a vector that
  // is not finite, whose length was set to 0 above.
  if (!bFinite || std::fabs(length - 1.0) > 0.01) {
    QEL_LOG(u"Warning: %s: location was no place, set to 0,0,-1.", owner);
    location = V3(0.0f, 0.0f, -1.0f);
    ++n;
  }
  return n;
}

bool GameConfiguration::saveConfiguration() {
  return UserRecordFile::save(bytes(), kRecordSize, getFileName(), kVersionText);
}

void GameConfiguration::updatePlayTimeAndSave() {
  // The unsigned subtraction cannot overflow. If the clock was set back, d is negative and the
  // total stays as it was.
  const int32_t d = int32_t(uint32_t(now()) - uint32_t(sessionStart));
  // The room left is tested before adding: with 10 seconds left below INT32_MAX, a run of 60 gives
  // INT32_MAX instead of a negative total.
  if (d > 0) totalPlayTime = totalPlayTime > INT32_MAX - d ? INT32_MAX : totalPlayTime + d;
  saveConfiguration();
}

void GameConfiguration::resetHighScores() {
  const int64_t t = now();
  for (int i = 0; i < kHighScoreCount; ++i) {
    HIGHSCOREENTRY& e = highScores[i];
    e = HIGHSCOREENTRY();
    // Gives 100000 down to 10000, with waves 10 down to 1; addHighScore relies on this descending
    // order.
    e.score = 100000 - 10000 * i;
    e.wave = 10 - i;
    e.time = t;
  }
}

// Finds the first row with a lower score, so a tie ranks below the older entry. In the default
// table 75000 passes 100000, 90000 and 80000 and gets index 3; the row with 10000 drops out.
int GameConfiguration::addHighScore(int score, int wave, int difficulty, bool clean, const UString& name) {
  int i = 0;
  while (i < kHighScoreCount && highScores[i].score >= score) ++i;
  if (i == kHighScoreCount) return -1;
  // Runs from the bottom up so that each row is copied before it is overwritten.
  for (int j = kHighScoreCount - 1; j > i; --j) highScores[j] = highScores[j - 1];
  HIGHSCOREENTRY& e = highScores[i];
  e = HIGHSCOREENTRY();
  copyToChar256(e.name, name);
  e.score = score;
  e.wave = wave;
  e.difficulty = difficulty;
  e.time = now();
  e.bCheated = clean ? 0 : 1;
  return i;
}

// Clears both players' slots. A new binding must be written after this call, or it would be
// cleared with the others.
void GameConfiguration::unbindKey(int keyCode) {
  for (auto& action : controls)
    for (int32_t& key : action)
      if (key == keyCode) key = 0;
  if (chatKey == keyCode) chatKey = 0;
}
