#pragma once
// The drawing of a frame that has not reached the back buffer yet: clears, and
// with more than one thread every primitive a draw fills, in the order they
// were made. The frame is drawn in horizontal bands, each band with its own
// clip rectangle and every band in the recorded order, so the pixels are those
// of drawing at once.
//
// Recorded work goes to the threads in chunks while the frame is still being
// recorded: once a chunk holds enough commands it is sealed at the start of
// the next draw, and from then on the workers draw it, band by band, while the
// recording thread goes on. Finishing the frame seals the last chunk and the
// recording thread joins the workers until every band has drawn every chunk.
//
// A clear is held until something else happens: a later clear of a rectangle
// that covers part of it leaves only the rest, so clearing the same pixels
// twice in a row costs one clear, and a polygon that paints over all of it
// (an opaque backdrop) drops it.
//
// Work is finished before anything can see the back buffer (a lock, a present,
// a reset, a lost device, the device's end) and before a texture that recorded
// draws read is locked for writing.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "soft/SoftImage.h"
#include "soft/SoftRasteriser.h"
#include "soft/SoftWorkerPool.h"

namespace plat {

class SoftFrame : public std::enable_shared_from_this<SoftFrame> {
  static constexpr size_t kCacheLine = 64;

 public:
  // threads: 1 draws at once (only clears wait), more record the frame.
  explicit SoftFrame(uint32_t threads);
  ~SoftFrame();
  SoftFrame(const SoftFrame&) = delete;
  SoftFrame& operator=(const SoftFrame&) = delete;

  // Primitives are recorded, not drawn at once.
  bool recording() const { return recording_; }
  // With more than one thread: whether the frames from now on are recorded
  // for the threads (true) or drawn at once; only between frames, when
  // nothing is held.
  void setRecording(bool recording);
  uint32_t threads() const { return pool_.threads(); }

  // The back buffer. Work recorded for the previous one is finished first.
  void setTarget(const std::shared_ptr<SoftImage>& target);

  // Fills left <= x < right, top <= y < bottom of the target (inside it).
  void addClear(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour);

  // Recording: a draw's states, then its primitives by their vertices' index
  // in vertices(), which holds the draw's vertices from the size it has
  // after addDraw.
  uint32_t addDraw(const SoftDrawState& state, const SoftTarget& target, const SoftRasteriser::Kernels& kernels,
                   const std::shared_ptr<SoftImage>& texture);
  std::vector<SoftRasteriser::ScreenVertex>& vertices() { return open().vertices; }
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
  // Called before the image is locked: finishes the frame when the lock could
  // see (the target) or change (a texture it reads) what is held.
  void beforeLock(const SoftImage& image, bool readOnly);

  // Tests: the band height of frames from now on; 0 chooses it by the
  // target's height and the number of threads.
  static void setBandRowsForTests(uint32_t rows);
  // Tests: the commands a chunk holds before it goes to the threads; 0 the
  // usual number.
  static void setChunkCommandsForTests(uint32_t commands);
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
  // What drawing a command needs of its draw, kept small: the threads read
  // it from memory the recording thread wrote.
  struct Draw {
    SoftDrawState state;
    SoftRasteriser::Kernels kernels;
    int32_t clipLeft, clipTop, clipRight, clipBottom;  // in the target
  };
  // A run of recorded work: commands, and the draws and vertices they use by
  // their index here, with the textures those draws read kept alive. Once
  // sealed it does not change until the frame is over. Chunks sit on cache
  // lines of their own: the recording thread grows one while the workers
  // read the others.
  struct alignas(kCacheLine) Chunk {
    std::vector<Command> commands;
    std::vector<Draw> draws;
    std::vector<SoftRasteriser::ScreenVertex> vertices;
    std::vector<std::shared_ptr<SoftImage>> textures;
  };
  // A band's way through the sealed chunks: the next one it draws. One
  // thread at a time holds a band; each is on a cache line of its own.
  struct alignas(kCacheLine) Band {
    std::atomic<uint32_t> next{0};
    std::atomic<bool> held{false};
  };

  Chunk& open() { return *chunks_[open_]; }
  bool holding() const { return open_ > 0 || !chunks_[0]->commands.empty(); }
  void add(const Command& c);
  // Drops the held clears after the last primitive that the polygon of a draw
  // paints over: the draw writes every pixel it covers and covers all of theirs.
  void dropClearsUnder(const SoftRasteriser::ScreenVertex* const* polygon, int count, const SoftDrawState& state,
                       int32_t clipLeft, int32_t clipTop, int32_t clipRight, int32_t clipBottom);
  // Hands the open chunk to the threads and opens the next; the first of a
  // frame lays out its bands and wakes the workers.
  void seal();
  void startBands();
  // Takes a band that has sealed chunks left, one of the thread's own
  // (homeFirst <= band < homeEnd) where it can, and draws them; false when no
  // band is free with work, `sealed` the count it looked at.
  bool drawSome(uint32_t homeFirst, uint32_t homeEnd, uint32_t& sealed);
  // A thread of the pool: draws until the frame is closed and nothing is left.
  void work(uint32_t thread);
  static void workerJob(void* frame, uint32_t job, uint32_t thread);
  void drawChunk(const Chunk& chunk, int32_t top, int32_t bottom);
  void drawCommand(const Chunk& chunk, const Command& c, int32_t top, int32_t bottom);
  // Asks for the memory a command's drawing reads. Inlined from the start:
  // the compiler takes a function of nothing but prefetches for one without
  // effects and drops its calls.
  [[gnu::always_inline]] static inline void prefetch(const Chunk& chunk, const Command& c);
  // Forgets everything recorded; no worker may be drawing.
  void discard();

  SoftWorkerPool pool_;
  std::shared_ptr<SoftImage> target_;
  // What the workers read while they draw a frame, set before they start, on
  // cache lines apart from what the recording thread writes all the time.
  // The chunks are sized once: workers read sealed entries while the
  // recording thread fills the open one.
  alignas(kCacheLine) std::vector<std::unique_ptr<Chunk>> chunks_;
  uint32_t* targetPixels_ = nullptr;
  uint32_t targetPitch_ = 0;
  int32_t targetHeight_ = 0;
  int32_t bandRows_ = 0;
  uint32_t bandCount_ = 0;
  std::unique_ptr<Band[]> bands_;
  // The recording thread's own.
  alignas(kCacheLine) uint32_t open_ = 0;
  // Commands of the open chunk from this index on are clears with nothing
  // after them.
  size_t trailingClears_ = 0;
  // Changes whenever the held work is finished or dropped; textures read by
  // the held draws carry it.
  uint64_t batch_ = 1;
  // The bands of the frame on the threads.
  bool started_ = false;
  bool workersDrawing_ = false;
  uint32_t bandCapacity_ = 0;
  // Chunks below this are sealed; set under mutex_, read by the workers, on
  // a cache line apart from what the recording thread writes all the time.
  alignas(kCacheLine) std::atomic<uint32_t> sealed_{0};
  std::mutex mutex_;
  std::condition_variable more_;
  bool closed_ = false;  // guarded by mutex_: the frame's last chunk is sealed
  bool recording_;
};

} // namespace plat
