#include "soft/SoftFrame.h"

#include <algorithm>
#include <atomic>

#include "soft/SoftSpans.h"

namespace plat {

namespace {

std::atomic<uint32_t> g_bandRowsForTests{0};
std::atomic<uint32_t> g_chunkCommandsForTests{0};
std::atomic<uint64_t> g_clearedPixels{0};

// About four bands per thread, so that a band of many sprites does not keep
// the others waiting; not so thin that primitives are set up again and again.
int32_t automaticBandRows(uint32_t height, uint32_t threads) {
  const uint32_t rows = (height + 4 * threads - 1) / (4 * threads);
  return int32_t(std::max<uint32_t>(rows, 16));
}

// Enough commands for the threads to start on while the rest is recorded,
// few enough that they start early.
constexpr uint32_t kChunkCommands = 64;
// A frame with more chunks than this is finished when they are full, and
// goes on from the first.
constexpr uint32_t kMaxChunks = 1024;

// The workers read last frame's chunks, so the lines the recording writes
// again are in their caches: each store has to take its line back first, and
// stores waiting on that hold up the recording. The lines a little ahead of
// what is written are asked for early, for writing (PREFETCHW where the
// processor has it), so that the stores find them ready.
const bool kPrefetchForWriting = [] {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("prfchw") != 0;
#else
  return false;
#endif
}();

constexpr size_t kClaimAhead = 768;

inline void prefetchForWriting(const char* p) {
#if defined(__x86_64__) || defined(__i386__)
  if (kPrefetchForWriting) {
    __asm__ volatile("prefetchw %0" : : "m"(*p));
    return;
  }
#endif
  __builtin_prefetch(p, 1);
}

// The lines from kClaimAhead bytes past the end of v, as many as cover about
// what a draw adds (bytes), inside v's capacity.
template <class T>
void claimAhead(const std::vector<T>& v, size_t bytes) {
  const char* base = reinterpret_cast<const char*>(v.data());
  const char* cap = base + v.capacity() * sizeof(T);
  const char* from = base + v.size() * sizeof(T) + kClaimAhead;
  for (const char* p = from; p < from + bytes && p < cap; p += 64) prefetchForWriting(p);
}

} // namespace

// One entry more than the chunks a frame fills: sealing the last opens it.
SoftFrame::SoftFrame(uint32_t threads) : pool_(threads), chunks_(kMaxChunks + 1), recording_(pool_.threads() > 1) {
  chunks_[0] = std::make_unique<Chunk>();
}

void SoftFrame::setRecording(bool recording) {
  if (holding()) finish();
  recording_ = recording && pool_.threads() > 1;
}

// Workers still in a frame hold the pool: the frame is drawn to its end first.
SoftFrame::~SoftFrame() { finish(); }

void SoftFrame::setBandRowsForTests(uint32_t rows) { g_bandRowsForTests.store(rows); }

void SoftFrame::setChunkCommandsForTests(uint32_t commands) { g_chunkCommandsForTests.store(commands); }

uint64_t SoftFrame::clearedPixelsForTests() { return g_clearedPixels.load(); }

void SoftFrame::setTarget(const std::shared_ptr<SoftImage>& target) {
  finish();
  target_ = target;
  if (target_) target_->frame = weak_from_this();
  targetPixels_ = target_ ? target_->pixels.data() : nullptr;
  targetPitch_ = target_ ? target_->pitch : 0;
  targetHeight_ = target_ ? int32_t(target_->height) : 0;
}

void SoftFrame::add(const Command& c) {
  std::vector<Command>& commands = open().commands;
  commands.push_back(c);
  if (c.kind != Kind::Clear) trailingClears_ = commands.size();
}

void SoftFrame::addClear(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
  if (left >= right || top >= bottom) return;
  // The clears held since the last primitive keep only what this one leaves
  // of them: the bands above and below it, and the pieces beside it.
  std::vector<Command>& commands = open().commands;
  const size_t end = commands.size();
  std::vector<Command> pieces;
  for (size_t i = trailingClears_; i < end; ++i) {
    const Command c = commands[i];
    const int32_t cl = int32_t(c.v[0]), cr = int32_t(c.v[1]);
    if (cl >= right || cr <= left || c.top >= bottom || c.bottom <= top) {
      pieces.push_back(c);
      continue;
    }
    auto piece = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
      if (l >= r || t >= b) return;
      Command p = c;
      p.v[0] = uint32_t(l);
      p.v[1] = uint32_t(r);
      p.top = t;
      p.bottom = b;
      pieces.push_back(p);
    };
    piece(cl, c.top, cr, top);
    piece(cl, bottom, cr, c.bottom);
    const int32_t mt = std::max(c.top, top), mb = std::min(c.bottom, bottom);
    piece(cl, mt, left, mb);
    piece(right, mt, cr, mb);
  }
  commands.resize(trailingClears_);
  for (const Command& p : pieces) commands.push_back(p);
  Command c{};
  c.kind = Kind::Clear;
  c.top = top;
  c.bottom = bottom;
  c.draw = colour;
  c.v[0] = uint32_t(left);
  c.v[1] = uint32_t(right);
  add(c);
}

uint32_t SoftFrame::addDraw(const SoftDrawState& state, const SoftTarget& target,
                            const SoftRasteriser::Kernels& kernels, const std::shared_ptr<SoftImage>& texture) {
  // A chunk goes to the threads between draws, with no clear held at its end
  // (a later clear may still change those). The first chunks of a frame are
  // small, so that the threads start at once on its first draws (often
  // screen-wide backdrops).
  const uint32_t forced = g_chunkCommandsForTests.load(std::memory_order_relaxed);
  const size_t commands = open().commands.size();
  const size_t enough = forced ? forced : std::min<size_t>(kChunkCommands, size_t(1) << std::min<uint32_t>(open_, 6));
  if (commands >= enough && trailingClears_ == commands) {
    if (open_ + 1 < kMaxChunks) seal();
    else finish();
  }
  if (texture && texture->frameBatch != batch_) {
    texture->frame = weak_from_this();
    texture->frameBatch = batch_;
  }
  Chunk& chunk = open();
  // A sprite: a draw, a command and four vertices.
  claimAhead(chunk.draws, 2 * sizeof(Draw));
  claimAhead(chunk.commands, 2 * sizeof(Command));
  claimAhead(chunk.vertices, 5 * sizeof(SoftRasteriser::ScreenVertex));
  if (texture && (chunk.textures.empty() || chunk.textures.back() != texture)) chunk.textures.push_back(texture);
  chunk.draws.push_back(Draw{state, kernels, target.clipLeft, target.clipTop, target.clipRight, target.clipBottom});
  return uint32_t(chunk.draws.size() - 1);
}

void SoftFrame::addPolygon(uint32_t draw, const uint32_t* points, int count, uint32_t p0, uint32_t p1, uint32_t p2) {
  Chunk& chunk = open();
  const Draw& t = chunk.draws[draw];
  const std::vector<SoftRasteriser::ScreenVertex>& vertices = chunk.vertices;
  int64_t minY = vertices[points[0]].Y, maxY = minY, minX = vertices[points[0]].X, maxX = minX;
  for (int i = 1; i < count; ++i) {
    const SoftRasteriser::ScreenVertex& p = vertices[points[i]];
    minY = std::min<int64_t>(minY, p.Y);
    maxY = std::max<int64_t>(maxY, p.Y);
    minX = std::min<int64_t>(minX, p.X);
    maxX = std::max<int64_t>(maxX, p.X);
  }
  // The rows the scan converter visits; a polygon outside the clip rectangle
  // writes nothing.
  const int64_t top = std::max<int64_t>(ceilDiv(minY, 256), t.clipTop);
  const int64_t bottom = std::min<int64_t>(floorDiv(maxY, 256) + 1, t.clipBottom);
  if (top >= bottom || ceilDiv(minX, 256) >= t.clipRight || floorDiv(maxX, 256) < t.clipLeft) return;
  if (trailingClears_ < chunk.commands.size()) {
    const SoftRasteriser::ScreenVertex* polygon[4];
    for (int i = 0; i < count; ++i) polygon[i] = &vertices[points[i]];
    dropClearsUnder(polygon, count, t.state, t.clipLeft, t.clipTop, t.clipRight, t.clipBottom);
  }
  Command c{};
  c.kind = Kind::Polygon;
  c.count = uint8_t(count);
  c.top = int32_t(top);
  c.bottom = int32_t(bottom);
  c.draw = draw;
  for (int i = 0; i < count; ++i) c.v[i] = points[i];
  c.plane[0] = p0;
  c.plane[1] = p1;
  c.plane[2] = p2;
  add(c);
}

void SoftFrame::dropClearsUnder(const SoftRasteriser::ScreenVertex* const* polygon, int count,
                                const SoftDrawState& state, int32_t clipLeft, int32_t clipTop, int32_t clipRight,
                                int32_t clipBottom) {
  if (!state.overwrites()) return;
  std::vector<Command>& commands = open().commands;
  size_t kept = trailingClears_;
  for (size_t i = trailingClears_; i < commands.size(); ++i) {
    const Command& c = commands[i];
    const int32_t left = int32_t(c.v[0]), right = int32_t(c.v[1]);
    const bool under = left >= clipLeft && right <= clipRight && c.top >= clipTop && c.bottom <= clipBottom &&
                       SoftRasteriser::covers(polygon, count, left, c.top, right, c.bottom);
    if (!under) commands[kept++] = c;
  }
  commands.resize(kept);
}

void SoftFrame::beforeDrawing(const SoftRasteriser::ScreenVertex* const* polygon, int count,
                              const SoftDrawState& state, const SoftTarget& target) {
  if (!holding()) return;
  if (polygon) dropClearsUnder(polygon, count, state, target.clipLeft, target.clipTop, target.clipRight, target.clipBottom);
  finish();
}

void SoftFrame::addLine(uint32_t draw, uint32_t a, uint32_t b) {
  const Chunk& chunk = open();
  const Draw& t = chunk.draws[draw];
  const int64_t ya = chunk.vertices[a].Y, yb = chunk.vertices[b].Y;
  // Generous: a line's pixels lie within a row of its ends.
  const int64_t top = std::max<int64_t>(floorDiv(std::min(ya, yb), 256) - 1, t.clipTop);
  const int64_t bottom = std::min<int64_t>(floorDiv(std::max(ya, yb), 256) + 2, t.clipBottom);
  if (top >= bottom) return;
  Command c{};
  c.kind = Kind::Line;
  c.top = int32_t(top);
  c.bottom = int32_t(bottom);
  c.draw = draw;
  c.v[0] = a;
  c.v[1] = b;
  add(c);
}

void SoftFrame::addPoint(uint32_t draw, uint32_t p) {
  const Chunk& chunk = open();
  const Draw& t = chunk.draws[draw];
  const int64_t row = ceilDiv(int64_t(chunk.vertices[p].Y) - 128, 256);
  if (row < t.clipTop || row >= t.clipBottom) return;
  Command c{};
  c.kind = Kind::Point;
  c.top = int32_t(row);
  c.bottom = int32_t(row + 1);
  c.draw = draw;
  c.v[0] = p;
  add(c);
}

void SoftFrame::drawCommand(const Chunk& chunk, const Command& c, int32_t top, int32_t bottom) {
  if (std::max(c.top, top) >= std::min(c.bottom, bottom)) return;
  if (c.kind == Kind::Clear) {
    const int32_t t = std::max(c.top, top), b = std::min(c.bottom, bottom);
    const SoftSpanKernels::WriteConstant fill = softSpanKernels().writeConstant[0];
    for (int32_t y = t; y < b; ++y) fill(targetPixels_ + size_t(y) * targetPitch_ + c.v[0], c.draw, int(c.v[1] - c.v[0]));
    g_clearedPixels.fetch_add(uint64_t(b - t) * (c.v[1] - c.v[0]), std::memory_order_relaxed);
    return;
  }
  const Draw& d = chunk.draws[c.draw];
  SoftTarget clip;
  clip.pixels = targetPixels_;
  clip.pitch = targetPitch_;
  clip.clipLeft = d.clipLeft;
  clip.clipRight = d.clipRight;
  clip.clipTop = std::max(d.clipTop, top);
  clip.clipBottom = std::min(d.clipBottom, bottom);
  const SoftRasteriser::ScreenVertex* v = chunk.vertices.data();
  switch (c.kind) {
    case Kind::Polygon: {
      const SoftRasteriser::ScreenVertex* points[4];
      for (int i = 0; i < c.count; ++i) points[i] = v + c.v[i];
      d.kernels.polygon(points, c.count, v[c.plane[0]], v[c.plane[1]], v[c.plane[2]], d.state, clip);
      break;
    }
    case Kind::Line: d.kernels.line(v[c.v[0]], v[c.v[1]], d.state, clip); break;
    case Kind::Point: d.kernels.point(v[c.v[0]], d.state, clip); break;
    case Kind::Clear: break;
  }
}

void SoftFrame::prefetch(const Chunk& chunk, const Command& c) {
  if (c.kind == Kind::Clear) return;
  __builtin_prefetch(&chunk.draws[c.draw]);
  __builtin_prefetch(reinterpret_cast<const char*>(&chunk.draws[c.draw]) + 64);
  const int points = c.kind == Kind::Polygon ? c.count : c.kind == Kind::Line ? 2 : 1;
  for (int i = 0; i < points; ++i) {
    const char* v = reinterpret_cast<const char*>(&chunk.vertices[c.v[i]]);
    __builtin_prefetch(v);
    __builtin_prefetch(v + sizeof(SoftRasteriser::ScreenVertex) - 1);
  }
}

// A band's commands of the chunk in order; each one's draw and vertices are
// asked for while the one before is drawn.
void SoftFrame::drawChunk(const Chunk& chunk, int32_t top, int32_t bottom) {
  const Command* c = chunk.commands.data();
  const Command* end = c + chunk.commands.size();
  auto nextIn = [&](const Command* from) {
    while (from != end && !(from->top < bottom && from->bottom > top)) ++from;
    return from;
  };
  const Command* current = nextIn(c);
  while (current != end) {
    const Command* next = nextIn(current + 1);
    if (next != end) prefetch(chunk, *next);
    drawCommand(chunk, *current, top, bottom);
    current = next;
  }
}

void SoftFrame::startBands() {
  started_ = true;
  const int32_t height = targetHeight_;
  const uint32_t forced = g_bandRowsForTests.load();
  bandRows_ = forced ? int32_t(std::min<uint32_t>(forced, uint32_t(height))) : automaticBandRows(uint32_t(height), threads());
  bandCount_ = uint32_t((height + bandRows_ - 1) / bandRows_);
  if (bandCount_ > bandCapacity_) {
    bands_ = std::make_unique<Band[]>(bandCount_);
    bandCapacity_ = bandCount_;
  }
  for (uint32_t b = 0; b < bandCount_; ++b) bands_[b].next.store(0, std::memory_order_relaxed);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = false;
  }
  // One band is drawn whole at the end; without workers, bands only cost
  // set-ups.
  workersDrawing_ = bandCount_ > 1 && pool_.start(threads() - 1, &SoftFrame::workerJob, this);
}

void SoftFrame::seal() {
  if (!started_) startBands();
  ++open_;
  if (!chunks_[open_]) chunks_[open_] = std::make_unique<Chunk>();
  trailingClears_ = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sealed_.store(open_, std::memory_order_release);
  }
  more_.notify_all();
}

bool SoftFrame::drawSome(uint32_t homeFirst, uint32_t homeEnd, uint32_t& sealed) {
  for (;;) {
    sealed = sealed_.load(std::memory_order_acquire);
    // The free band furthest behind among the thread's own, whose rows its
    // cache still holds from the last frame, else among all: the bands keep
    // up with the recording together, and none is left with much at the end.
    auto furthestBehind = [&](uint32_t first, uint32_t end) {
      uint32_t found = bandCount_, behind = sealed;
      for (uint32_t c = first; c < end; ++c) {
        const uint32_t next = bands_[c].next.load(std::memory_order_relaxed);
        if (next < behind && !bands_[c].held.load(std::memory_order_relaxed)) {
          found = c;
          behind = next;
        }
      }
      return found;
    };
    uint32_t b = furthestBehind(homeFirst, homeEnd);
    if (b == bandCount_) b = furthestBehind(0, bandCount_);
    if (b == bandCount_) return false;
    Band& band = bands_[b];
    if (band.held.exchange(true, std::memory_order_acquire)) continue;  // taken meanwhile: look again
    uint32_t next = band.next.load(std::memory_order_relaxed);
    const uint32_t until = sealed_.load(std::memory_order_acquire);
    const int32_t top = int32_t(b) * bandRows_;
    const int32_t bottom = std::min(top + bandRows_, targetHeight_);
    for (; next < until; ++next) drawChunk(*chunks_[next], top, bottom);
    band.next.store(next, std::memory_order_relaxed);
    band.held.store(false, std::memory_order_release);
    return true;
  }
}

void SoftFrame::work(uint32_t thread) {
  // Each worker has bands of its own, the same every frame, so that their
  // rows stay in its cache; the caller, joining at the end, has none.
  const uint32_t workers = threads() - 1;
  const uint32_t worker = thread - 1;
  const uint32_t homeFirst = thread ? worker * bandCount_ / workers : 0;
  const uint32_t homeEnd = thread ? (worker + 1) * bandCount_ / workers : 0;
  bool closing = false;
  for (;;) {
    uint32_t sealed = 0;
    if (drawSome(homeFirst, homeEnd, sealed)) continue;
    if (closing) return;
    std::unique_lock<std::mutex> lock(mutex_);
    more_.wait(lock, [&] { return closed_ || sealed_.load(std::memory_order_relaxed) != sealed; });
    closing = closed_;
  }
}

void SoftFrame::workerJob(void* frame, uint32_t, uint32_t thread) { static_cast<SoftFrame*>(frame)->work(thread); }

void SoftFrame::finish() {
  if (!holding()) {
    // Draws that filled nothing let go of their textures all the same.
    if (!open().draws.empty() || !open().textures.empty() || !open().vertices.empty()) discard();
    return;
  }
  if (!recording()) {
    // Drawing at once: only clears are held.
    drawChunk(open(), 0, targetHeight_);
    discard();
    return;
  }
  if (!open().commands.empty()) seal();
  if (workersDrawing_) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    more_.notify_all();
    uint32_t sealed = 0;
    while (drawSome(0, 0, sealed)) {
    }
    pool_.wait();
  } else {
    for (uint32_t k = 0; k < open_; ++k) drawChunk(*chunks_[k], 0, targetHeight_);
  }
  discard();
}

void SoftFrame::discard() {
  for (uint32_t k = 0; k <= open_; ++k) {
    Chunk& c = *chunks_[k];
    c.commands.clear();
    c.draws.clear();
    c.vertices.clear();
    c.textures.clear();
  }
  open_ = 0;
  trailingClears_ = 0;
  started_ = false;
  workersDrawing_ = false;
  sealed_.store(0, std::memory_order_relaxed);
  ++batch_;
}

void SoftFrame::beforeLock(const SoftImage& image, bool readOnly) {
  if (!holding()) return;
  if (&image == target_.get() || (!readOnly && image.frameBatch == batch_)) finish();
}

} // namespace plat
