#pragma once
// SDL's functions, reached through a table filled from the SDL library when
// the platform layer first needs SDL (a window, a sound device, the joysticks,
// a message box). The program is not linked to SDL, so a program that runs
// headless never maps SDL and the many libraries SDL stands on.

#include <SDL.h>

#include "posix/SharedLibrary.h"

#define ZK5_SDL_FUNCTIONS(F) \
  F(SDL_CloseAudioDevice) \
  F(SDL_CreateRenderer) \
  F(SDL_CreateTexture) \
  F(SDL_CreateWindow) \
  F(SDL_Delay) \
  F(SDL_DestroyRenderer) \
  F(SDL_DestroyTexture) \
  F(SDL_DestroyWindow) \
  F(SDL_GameControllerClose) \
  F(SDL_GameControllerGetAxis) \
  F(SDL_GameControllerGetButton) \
  F(SDL_GameControllerGetJoystick) \
  F(SDL_GameControllerNameForIndex) \
  F(SDL_GameControllerOpen) \
  F(SDL_GetAudioDeviceName) \
  F(SDL_GetCurrentAudioDriver) \
  F(SDL_GetCurrentVideoDriver) \
  F(SDL_GetDesktopDisplayMode) \
  F(SDL_GetDisplayBounds) \
  F(SDL_GetDisplayMode) \
  F(SDL_GetDisplayUsableBounds) \
  F(SDL_GetError) \
  F(SDL_GetModState) \
  F(SDL_GetNumAudioDevices) \
  F(SDL_GetNumDisplayModes) \
  F(SDL_GetRenderer) \
  F(SDL_GetRendererOutputSize) \
  F(SDL_GetWindowDisplayIndex) \
  F(SDL_GetWindowFlags) \
  F(SDL_GetWindowID) \
  F(SDL_GetWindowPosition) \
  F(SDL_GetWindowSize) \
  F(SDL_InitSubSystem) \
  F(SDL_IsGameController) \
  F(SDL_JoystickClose) \
  F(SDL_JoystickGetAttached) \
  F(SDL_JoystickGetAxis) \
  F(SDL_JoystickGetButton) \
  F(SDL_JoystickNameForIndex) \
  F(SDL_JoystickNumAxes) \
  F(SDL_JoystickNumButtons) \
  F(SDL_JoystickOpen) \
  F(SDL_JoystickUpdate) \
  F(SDL_NumJoysticks) \
  F(SDL_OpenAudioDevice) \
  F(SDL_PauseAudioDevice) \
  F(SDL_PollEvent) \
  F(SDL_QuitSubSystem) \
  F(SDL_RaiseWindow) \
  F(SDL_RenderClear) \
  F(SDL_RenderCopy) \
  F(SDL_RenderPresent) \
  F(SDL_RenderSetVSync) \
  F(SDL_ResetHint) \
  F(SDL_SetHint) \
  F(SDL_SetRenderDrawColor) \
  F(SDL_SetWindowBordered) \
  F(SDL_SetWindowFullscreen) \
  F(SDL_SetWindowGammaRamp) \
  F(SDL_SetWindowPosition) \
  F(SDL_SetWindowResizable) \
  F(SDL_SetWindowSize) \
  F(SDL_SetWindowTitle) \
  F(SDL_ShowCursor) \
  F(SDL_ShowSimpleMessageBox) \
  F(SDL_StartTextInput) \
  F(SDL_StopTextInput) \
  F(SDL_UpdateTexture) \
  F(SDL_WarpMouseInWindow) \
  F(SDL_WasInit)

namespace plat {

// SDL's file name, for the program loader.
inline constexpr const char* kSdlLibraryName = "libSDL2-2.0.so.0";

struct SdlApi {
  ZK5_SDL_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_SDL_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

// The table, loading the library on the first call; a library that cannot
// be loaded ends the program as the program loader did when it was linked.
const SdlApi& sdlApi();
// Whether the library has been loaded: SDL cannot be running before then.
bool sdlApiLoaded();

} // namespace plat
