#pragma once
// The game root's services: what the game below the session asks of the root
// (see GameServices), answered from the game root's configuration record,
// profile store, fonts and screen manager and from the session root of the
// role that runs the code. The game root installs them for its lifetime.

#include "world/GameServices.h"

class RootServices : public GameServices {
 public:
  // Installed as the game root's services.
  RootServices();
  // No longer installed.
  ~RootServices() override;

  void saveUserData() override;
  void addHighScore(int32_t score, int32_t wave, int32_t difficulty, bool bClean, const UString& name) override;
  ProfileData& currentProfile() override;
  bool readControls(Controls& out) override;
  InputSettings inputSettings() override;
  void missileBindings(int* mouseButton, int* keyCode) override;
  bool* muteAudioFlag() override;
  void applySoundSettings(int width, int height) override;

  ContextManager* contextManager() override;
  void setScreenFade(float target) override;
  QelBase* menuBackground() override;
  void setDocumentToOpenOnExit(const UString& link) override;
  Context* createSoloSession() override;
  void showOverlayStack(int32_t stackID) override;
  void buildStoryOverlays(int32_t stackID, QelBase& list) override;

  QelBase* playerInfoList() override;
  Context* gameScreen() override;
  void systemMessage(bool bBeep, const UString& text) override;
  bool isChatEntryOpen() override;
  void hideOverlayIfCurrent(int32_t overlayUID) override;
  bool isOverlayShown() override;
  bool isEditorPreviewOff() override;
  bool isInputBlocked() override;

  FontQuad* gameFont(const char16_t* name) override;
  GUItheme* minimalTheme() override;
  UString formatPoints(int32_t points) override;
  TextBubble* createTextBubble() override;

  QelBase* createAtom(V3 point, PlayerInfo* player) override;
  QelBase* createGift(int32_t weaponType, V3 point) override;
  QelBase* launchDroppings(V3 point, float angle, float speed, float scale) override;
  QelBase* createFood(int32_t type, V3 point) override;
  QelBase* createCoin(int32_t type, V3 point) override;
  QelBase* createSatellite(int32_t type, V3 point) override;
  QelBase* createKey(V3 point) override;

  SceneryLevel* currentLevel() override;
};
