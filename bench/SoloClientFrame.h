#pragma once
// The frame benchmarks of a game: a solo game through the tests' session
// harness on a headless engine of the busy frame's size (one drawing thread,
// bilinear), every sheet of the data folder's manifest painted at its size as
// the data generator paints it, the client's whole game screen drawn as the
// session manager draws it, and the median of timed steps. The engine runs on
// the tests' clock, which the harness moves by one step in each frame, so that
// every run times the same frames: the engine seeds the looks' generator from
// the clock when it starts, and the server draws the session's seed and its
// first object number from that generator, so on the real clock every run
// flew another fight; and the engine's time, which paces local looks such as
// feathers, ran with the machine. The timed steps are measured on the steady
// clock, which that clock does not replace.

#include "BenchEngine.h"
#include "BusyFrame.h"
#include "PaintedSheets.h"
#include "support/EngineTestSupport.h"
#include "session/SessionClient.h"
#include "support/game/GameSessionHarness.h"

class SoloClientFrame {
 public:
  explicit SoloClientFrame(double timeStep)
      : h_{{.gameType = 0, .clients = 1, .timeStep = timeStep, .bCompare = false}} {}

  // The client's game screen, presented.
  void drawClient() {
    QelGraphics& g = bench_.graphics();
    g.dxDevice->beginScene();
    g.beginFrame();
    h_.asClient(0, [&] { h_.client(0).render(); });
    g.dxDevice->endScene();
    g.flip();
  }

  // The median of runs frames, each one step of the game and the client's
  // drawing, in milliseconds.
  double steppedFrameMilliseconds(int runs) {
    return medianMilliseconds(runs, [&] {
      h_.runFrames(1);
      drawClient();
    });
  }

  // One untimed step, then the median of runs timed ones, in milliseconds.
  template <class Step>
  static double medianMilliseconds(int runs, Step step) {
    step();
    StepTimes t;
    for (int i = 0; i < runs; ++i) t.time(step);
    return t.median();
  }

  // The same with an untimed step before each timed one (the first too): a
  // scene that moves on between the frames whose drawing alone is timed.
  template <class Between, class Step>
  static double medianMilliseconds(int runs, Between between, Step step) {
    between();
    step();
    StepTimes t;
    for (int i = 0; i < runs; ++i) {
      between();
      t.time(step);
    }
    return t.median();
  }

 protected:
  // Before the engine, so that its time keeper and generator start from it.
  FakeClock clock_;
  DrawThreads threads_{1};
  BenchEngine bench_{kBusy.width, kBusy.height, false, true};
  PaintedSheets sheets_;
  GameSessionHarness h_;
};
