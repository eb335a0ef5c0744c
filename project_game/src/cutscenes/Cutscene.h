#pragma once
// The base of the story's cutscenes: a screen with a gliding camera that
// shows a scene layer (backdrop, actors, speech bubbles) through that camera
// and a caption layer with its own fixed camera over it, plays its music when
// it becomes current and runs a script keyed to its clock. Cutscenes are
// built directly by the overlay stack on each machine that shows them; they
// are neither registered nor replicated.
//
// A script is the derived class's script(t, dt): its per-tick steps and its
// events, each tested with due(T), which holds in the one tick whose interval
// (t - dt, t] contains T (never for T <= 0). After the script the children
// are ticked with (t, dt), so a frame's actions come before the actors move.

#include <cstdint>
#include <span>

#include "base/UString.h"
#include "base/V3.h"
#include "engine/ContextBlender.h"

class BlendCamera;
class EffectGroup;
class InterpolatedValue;
class CutsceneSpaceship;
class Sound;
class SoundStream;

class Cutscene : public ContextBlender {
 public:
  // Who speaks a line of a script's table.
  enum LineVoice : int8_t { LINE_CAPTION, LINE_SAY, LINE_TELLER };
  // A line of a script: at that time the text of the key for that many
  // seconds, as a caption, the speaker's or the fortune teller's words (both
  // with the bubble on the left).
  struct ScriptLine {
    double at;
    const char16_t* key;
    double seconds;
    LineVoice voice;
  };

  // The scene layer, the caption layer and the caption group, in that order;
  // the camera stands at (0, 0, -w/2) looking at the origin.
  Cutscene();
  ~Cutscene() override;

  // The logical screen's width and height: every window lays scenes out alike.
  static int32_t screenW();
  static int32_t screenH();
  // Whether an event at T runs in the tick (t, dt): T in (t - dt, t], T > 0.
  static bool isEventDue(double T, double t, double dt) { return T > 0.0 && t >= T && t - dt < T; }

  // The music switch: nothing for no stream or the current one; else the
  // current stops at once and this one plays from its start.
  void onActivate(bool bFirstActivation) override;
  void onDeactivate(bool bClosing) override;
  // The script, then the children with (t, dt).
  void tickContents(double time, double step) override;

  // Replaces the caption shown; an empty text only clears it.
  void showCaption(const UString& text, double seconds);
  // A speech bubble on the speaker and the "speechBeep"; nothing without a speaker.
  void say(bool bubbleOnLeft, const UString& text, double seconds);
  // The fortune teller's bubble in her alternate look at (-80, 0, 0), on no
  // actor (mirrored when on the left), and the "speechBeep2"; needs no speaker.
  void sayFortuneTeller(bool bubbleOnLeft, const UString& text, double seconds);
  // Shows each line of the table that is due in this tick; the speaker's
  // bubbles on the side given.
  void playLines(std::span<const ScriptLine> lines, bool bSayOnLeft = true);
  // A plain speech bubble for the actor, kept 5 units inside the visible
  // scene, carried by the actor from now on. Nothing for no actor.
  void createSpeechBubble(CutsceneSpaceship* actor, bool bubbleOnLeft, const UString& text, double seconds);
  // Queues a pan to (target.x, target.y) at the camera's current depth.
  void addCamera(V3 target, int32_t easing, double seconds);

  BlendCamera* blendCamera() const;
  // The language text of a key (its English text when no language is loaded).
  static UString text(const char16_t* key);
  // Plays a loaded sound once at that volume.
  static void playNamedSound(const char16_t* name, float volume);
  // Slides the current music to silence over a second; it stops being current.
  static void fadeOutMusic();
  // The loaded sound of the name (fatal when it is not loaded).
  static Sound* findSound(const char16_t* name);
  // The screen fade's target.
  static void setFadeTarget(float target);

  SoundStream* musicStream = nullptr;
  QelBase* sceneLayer = nullptr;
  Context* captionLayer = nullptr;
  CutsceneSpaceship* speaker = nullptr;
  EffectGroup* caption = nullptr;

 protected:
  // The script's work of one tick; the base has none.
  virtual void script(double t, double dt);
  // The loaded music stream of the name (fatal when it is not loaded).
  static SoundStream* findMusic(const char16_t* name);
  // Appends the galaxy backdrop as the scene layer's first child.
  void constructWithGalaxy();
  // Starts a value's move to target along that easing curve at that rate.
  static void startMove(InterpolatedValue& value, float target, int32_t easing, float rate);
  // Sets the close flag.
  void close() { bCloseRequested = true; }

 private:
  // The current tick's clock and step, for due().
  double scriptTime = 0.0;
  double scriptStep = 0.0;

 protected:
  bool due(double T) const { return isEventDue(T, scriptTime, scriptStep); }
};
