#pragma once
// The drawing of a frame that has not reached the back buffer yet: clears, and
// with more than one thread every primitive a draw fills, in the order they
// were made. Finishing the frame draws them in horizontal bands on a pool of
// threads, each band with its own clip rectangle and every band in the
// recorded order, so the pixels are those of drawing at once.
//
// A clear is held until something else happens: a later clear of a rectangle
// that covers part of it leaves only the rest, so clearing the same pixels
// twice in a row costs one clear, and a polygon that paints over all of it
// (an opaque backdrop) drops it.
//
// Work is finished before anything can see the back buffer (a lock, a present,
// a reset, a lost device, the device's end) and before a texture that recorded
// draws read is locked for writing.

#include <cstdint>
#include <memory>
#include <vector>

#include "soft/SoftImage.h"
#include "soft/SoftRasteriser.h"
#include "soft/SoftWorkerPool.h"

namespace plat {

class SoftFrame : public std::enable_shared_from_this<SoftFrame> {
 public:
  // threads: 1 draws at once (only clears wait), more record the frame.
  explicit SoftFrame(uint32_t threads);
  ~SoftFrame();
  SoftFrame(const SoftFrame&) = delete;
  SoftFrame& operator=(const SoftFrame&) = delete;

  // Primitives are recorded, not drawn at once.
  bool recording() const { return pool_.threads() > 1; }
  uint32_t threads() const { return pool_.threads(); }

  // The back buffer. Work recorded for the previous one is finished first.
  void setTarget(const std::shared_ptr<SoftImage>& target);

  // Fills left <= x < right, top <= y < bottom of the target (inside it).
  void addClear(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);

  // Recording: a draw's states, then its primitives by their vertices' index
  // in vertices().
  uint32_t addDraw(const SoftDrawState& state, const SoftTarget& target, const SoftRasteriser::Kernels& kernels,
                   std::shared_ptr<SoftImage> texture);
  std::vector<SoftRasteriser::ScreenVertex>& vertices() { return vertices_; }
  void addPolygon(uint32_t draw, const uint32_t* points, int count, uint32_t p0, uint32_t p1, uint32_t p2);
  void addLine(uint32_t draw, uint32_t a, uint32_t b);
  void addPoint(uint32_t draw, uint32_t p);

  // Drawing at once: before a primitive is drawn, the held clears that a
  // polygon (null for a line or a point) of a draw paints over are dropped
  // and the others drawn.
  void beforeDrawing(const SoftRasteriser::ScreenVertex* const* polygon, int count, const SoftDrawState& state,
                     const SoftTarget& target);

  // Draws everything held into the target and forgets it.
  void finish();
  // Forgets everything held without drawing it.
  void discard();
  // Called before the image is locked: finishes the frame when the lock could
  // see (the target) or change (a texture it reads) what is held.
  void beforeLock(const SoftImage& image, bool readOnly);

  // Tests: the band height of frames finished from now on; 0 chooses it by
  // the target's height and the number of threads.
  static void setBandRowsForTests(uint32_t rows);
  // Tests: the pixels clears have written, in every frame since the start.
  static uint64_t clearedPixelsForTests();

 private:
  enum class Kind : uint8_t { Clear, Polygon, Line, Point };
  struct Command {
    Kind kind;
    uint8_t count;        // Polygon: 3 or 4 points
    int32_t top, bottom;  // the rows it may write, top <= y < bottom
    uint32_t draw;        // Clear: the colour
    uint32_t v[4];        // Clear: left, right
    uint32_t plane[3];
  };
  struct Draw {
    SoftDrawState state;
    SoftTarget target;
    SoftRasteriser::Kernels kernels;
    std::shared_ptr<SoftImage> texture;
  };

  void add(const Command& c);
  // Drops the held clears after the last primitive that the polygon of a draw
  // paints over: the draw writes every pixel it covers and covers all of theirs.
  void dropClearsUnder(const SoftRasteriser::ScreenVertex* const* polygon, int count, const SoftDrawState& state,
                       const SoftTarget& target);
  void drawBand(uint32_t band);
  void drawCommand(const Command& c, int32_t top, int32_t bottom);
  static void bandJob(void* frame, uint32_t band);

  SoftWorkerPool pool_;
  std::shared_ptr<SoftImage> target_;
  std::vector<Command> commands_;
  std::vector<Draw> draws_;
  std::vector<SoftRasteriser::ScreenVertex> vertices_;
  // Commands from this index on are clears with nothing after them.
  size_t trailingClears_ = 0;
  // Changes whenever the held work is finished or dropped; textures read by
  // the held draws carry it.
  uint64_t batch_ = 1;
  // While finishing: the band height and each band's commands.
  int32_t bandRows_ = 0;
  std::vector<std::vector<uint32_t>> bands_;
};

} // namespace plat
