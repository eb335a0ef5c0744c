/*
 * Turns the engine's figures into text lines and graphs. The drawing puts the console camera in
 * force, works out the world rectangle it shows, writes the text down from the top left corner and
 * runs the graphs leftwards from the right edge, then puts the old view back. The graphs read the
 * engine's frame history, a ring whose entry for this frame is written before the overlay is
 * drawn.
 */
#include "engine/DebugOverlay.h"

#include "audio/QelAudio.h"
#include "audio/SoundStream.h"
#include "audio/Sound.h"
#include "base/Format.h"
#include "engine/Console.h"
#include "engine/Qel.h"
#include "file/MemoryFile.h"
#include "fonts/FontGDI.h"
#include "gfx/Camera.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/QelGraphics.h"
#include "gfx/Texture.h"
#include "gfx/VertexBuffer.h"
#include "input/QelInput.h"
#include "input/Touch.h"
#include "plat/Audio.h"
#include "plat/Gfx.h"

namespace {

// The ring index relies on unsigned wrapping: in frame 3 the vertex 5 frames back gives -2, which
// as an unsigned number modulo 512 is 510, a slot not yet written.
constexpr int kRing = FrameHistory::SIZE;
constexpr double kMegabyte = 1048576.0;

// A difference of phase stamps in whole milliseconds.
int ms(double later, double earlier) { return int((later - earlier) * 1000.0); }

// The history entry of graph vertex i: i frames before the newest.
int ringIndex(int32_t frameNumber, int i) { return int(uint32_t(frameNumber - i) % uint32_t(kRing)); }

void addButtonLines(std::vector<UString>& out, const QelInput& in) {
  for (int n = 0; n < 4; ++n)
    out.push_back(formatString(u"button: %s %s %s | %s %s %s", in.touchWentDown(n) ? u"DOWN" : u"",
                               in.touchPressed(n) ? u"PRESSED" : u"", in.touchWentUp(n) ? u"UP" : u"",
                               in.mouseButtonWentDown(n) ? u"MDOWN" : u"",
                               in.isMouseButtonDown(n) ? u"MPRESSED" : u"",
                               in.mouseButtonWentUp(n) ? u"MUP" : u""));
}

void addTouchLines(std::vector<UString>& out, const QelInput& in) {
  int number = 0;
  for (int n = 0;; ++n) {
    const Touch* touch = in.getTouch(n);
    if (!touch) break;
    // Dead and invisible touches are skipped without using up a number, so the number shown can
    // differ from the index n.
    if (touch->bDead || !touch->bVisible) continue;
    out.push_back(formatString(u"touch:%d tag:%08x state:%d pos:%.1lf, %.1lf %s usage:%d handled:%x", number++,
                               uint32_t(touch->getId()), touch->state, double(touch->getPos().x),
                               double(touch->getPos().y), touch->wasDragged() ? u"DRAG" : u"", touch->getUsage(),
                               touch->getHandler() ? 1u : 0u));
  }
}

// A graph line of 512 vertices (or the target line of two) drawn with the
// identity world transform.
void drawStrip(plat::GfxDevice* device, VertexBuffer& buffer, int type) {
  buffer.upload();
  if (device) device->setTransform(plat::GfxTransform::World, plat::GfxMatrix());
  buffer.draw(nullptr, type, 0, -1);
}

} // namespace

std::vector<UString> DebugOverlay::textLines(const Qel& e) {
  std::vector<UString> out;
  const int level = e.debugLevel;
  if (level & 1) {
    // The mean work per ticked frame in milliseconds; 0 before the first frame, which avoids a
    // division by zero.
    const double average = e.frameNumber > 0 ? e.totalWorkTime * 1000.0 / e.frameNumber : 0.0;
    // The first figure is the rate that the work alone would allow, the one in brackets the real
    // one: 4 ms of work in a 16 ms period shows fps=250.0(forced=62.5).
    out.push_back(formatString(u"frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%",
                               e.workRate, e.fps, average, e.frameTimer.accuracy * 1000.0,
                               QelAudio::isAudioOn() ? double(plat::audioGetCPU()) : 0.0));
  }
  if (level & 2) {
    const PhaseStamps& t = e.phaseStamps;
    out.push_back(formatString(u"global clock: %.3lf , delta %.3lf", e.frameTimer.currentTime, e.getTimeStep()));
    // The overlay is drawn before this frame is presented, so tick, console and render are of this
    // frame, while hud, present and timerwait are of the one before. The misc figure spans both:
    // from the end of the last wait to the end of this frame's input poll and audio update.
    out.push_back(formatString(
        u"tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), timerwait(%2dms), misc(%2dms)",
        ms(t.afterTick, t.tickStart), ms(t.afterConsole, t.afterTick), ms(t.afterRender, t.afterConsole),
        int(t.hud * 1000.0), ms(t.beforeWait, t.beforePresent), ms(t.afterWait, t.beforeWait),
        ms(t.afterInput, t.afterWait)));
    // The copy was taken before the console was drawn, so the console's own drawing does not count
    // in it.
    const int32_t* c = e.shownCounters;
    out.push_back(formatString(
        u"%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, %d collisions",
        c[COUNTER_RENDERABLES_DRAWN], c[COUNTER_RENDERABLES_RENDERED], c[COUNTER_VERTICES],
        c[COUNTER_VBUFFER_WRITES], c[COUNTER_UPDATE_VISUALS], c[COUNTER_INV_XFORMS], c[COUNTER_COLLISIONS]));
    // Texels count as 4 bytes each; the product is 64-bit because 2^29 texels would already
    // overflow a signed 32-bit one.
    out.push_back(formatString(
        u"resident: %dK textures (%d used: %dK), %dK memoryimagefiles, %dK sounds, %dK streams, %dK memoryfiles.",
        residentTextureBytes / 1024, e.FrameCounters[COUNTER_TEXTURES_USED],
        int32_t(int64_t(e.FrameCounters[COUNTER_TEXELS_USED]) * 4 / 1024), residentMemoryImageFileBytes / 1024,
        residentSoundBytes / 1024, residentStreamBytes / 1024, residentMemoryFileBytes / 1024));
    if (const QelInput* in = e.pQelInput) {
      out.push_back(formatString(u"inputMode %d. mouse: %.3lf,%.3lf,%.3lf", in->getInputMode(),
                                 double(in->getCursor().x), double(in->getCursor().y), double(in->getCursor().z)));
      addButtonLines(out, *in);
      addTouchLines(out, *in);
    }
  }
  return out;
}

// With bottom -300, top 300 and 100 megabytes, 16 and 8 units reach 1300 and 500, so 4 is
// returned, which reaches 100.
double DebugOverlay::memoryScale(double bottom, double top, double newestMegabytes) {
  double scale = 16.0;
  // A total of 0 fits at any scale; the bound keeps a huge one finite.
  for (int k = 0; k < 64 && bottom + scale * newestMegabytes > top; ++k) scale /= 2.0;
  return scale;
}

void DebugOverlay::draw(Qel& e) {
  FontGDI* font = e.pDefaultFont;
  Console* console = e.pConsole;
  if (!font || !console || !console->camera) return;
  plat::GfxDevice* device = e.pQelGraphics ? static_cast<plat::GfxDevice*>(e.pQelGraphics->dxDevice) : nullptr;
  plat::GfxMatrix savedView;
  if (device) device->getTransform(plat::GfxTransform::View, savedView);
  Camera& camera = *console->camera;
  camera.apply();
  // Half the visible width is taken as the eye's distance from the plane z = 0. An eye.z of -400,
  // a target at the origin and aspect 0.75 give x from -400 to 400 and y from -300 to 300.
  const double distance = -double(camera.eye.z);
  const double left = camera.target.x - distance;
  const double right = camera.target.x + distance;
  const double top = camera.target.y + distance * camera.aspect;
  const double bottom = camera.target.y - distance * camera.aspect;

  double y = top;
  for (const UString& line : textLines(e)) {
    font->drawTextAt(float(left), float(y), 0.0f, 0xffffffffu, 0, line);
    y -= font->fontHeight;
  }

  if (e.debugLevel & 4) {
    const FrameHistory& h = e.frameHistory;
    {
      VertexBuffer graph(kRing);
      // One world unit stands for one frame across and one millisecond up, with the newest frame
      // at the right edge.
      for (int i = 0; i < kRing; ++i)
        graph.pVertices[i] = {float(right - i), float(bottom + h.workMs[ringIndex(e.frameNumber, i)]), 0.0f,
                              0xffff0000u, 0.0f, 0.0f};
      drawStrip(device, graph, PRIMITIVE_LINESTRIP);
      const double newest = h.workMs[ringIndex(e.frameNumber, 0)];
      font->drawTextAt(float(right), float(bottom + newest), 0.0f, 0xffff0000u, 40, formatString(u"%.0lfms", newest));
      VertexBuffer target(2);
      // The target line uses the graph's scale: a period of 0.016 stands 16 units above the
      // bottom.
      const float targetY = float(bottom + e.frameTimer.period * 1000.0);
      target.pVertices[0] = {float(right - kRing), targetY, 0.0f, 0x80ff0000u, 0.0f, 0.0f};
      target.pVertices[1] = {float(right), targetY, 0.0f, 0x80ff0000u, 0.0f, 0.0f};
      drawStrip(device, target, PRIMITIVE_LINELIST);
    }
    const int32_t* layers[4] = {h.textureBytes, h.memoryImageFileBytes, h.streamBytes, h.soundBytes};
    static const char16_t* const names[4] = {u"tex", u"image", u"stream", u"sfx"};
    static const UColor colours[4] = {0x8000ff00u, 0x8000ff00u, 0x8000ff00u, 0xff00ff00u};
    const int newestIndex = ringIndex(e.frameNumber, 0);
    double newestTotal = 0.0;
    for (const int32_t* layer : layers) newestTotal += layer[newestIndex] / kMegabyte;
    const double scale = memoryScale(bottom, top, newestTotal);
    // A layer is drawn on top of the sum of those before it, so the gap between two lines is one
    // layer's share. With 10, 5, 3 and 2 megabytes the newest points stand at 10, 15, 18 and 20
    // times the scale.
    std::vector<double> sums(kRing, 0.0);
    for (int k = 0; k < 4; ++k) {
      VertexBuffer graph(kRing);
      for (int i = 0; i < kRing; ++i) {
        sums[size_t(i)] += layers[k][ringIndex(e.frameNumber, i)] / kMegabyte;
        graph.pVertices[i] = {float(right - i), float(bottom + scale * sums[size_t(i)]), 0.0f, colours[k], 0.0f,
                              0.0f};
      }
      drawStrip(device, graph, PRIMITIVE_LINESTRIP);
      const float labelY = graph.pVertices[0].y;
      font->drawTextAt(float(right), labelY, 0.0f, colours[k], 9,
                       formatString(u"%s %.1lf", names[k], layers[k][newestIndex] / kMegabyte));
      // The last line is the sum of the four layers, so the total is written at its height.
      if (k == 3) font->drawTextAt(float(right), labelY, 0.0f, colours[k], 40, formatString(u"%.1lfMB", newestTotal));
    }
  }
  if (device) device->setTransform(plat::GfxTransform::View, savedView);
}
