#include "soft/SoftFrame.h"

#include <algorithm>
#include <atomic>

namespace plat {

namespace {

std::atomic<uint32_t> g_bandRowsForTests{0};
std::atomic<uint64_t> g_clearedPixels{0};

// About four bands per thread, so that a band of many sprites does not keep
// the others waiting; not so thin that primitives are set up again and again.
int32_t automaticBandRows(uint32_t height, uint32_t threads) {
  const uint32_t rows = (height + 4 * threads - 1) / (4 * threads);
  return int32_t(std::max<uint32_t>(rows, 16));
}

} // namespace

SoftFrame::SoftFrame(uint32_t threads) : pool_(threads) {}

SoftFrame::~SoftFrame() = default;

void SoftFrame::setBandRowsForTests(uint32_t rows) { g_bandRowsForTests.store(rows); }

uint64_t SoftFrame::clearedPixelsForTests() { return g_clearedPixels.load(); }

void SoftFrame::setTarget(const std::shared_ptr<SoftImage>& target) {
  finish();
  target_ = target;
  if (target_) target_->frame = weak_from_this();
}

void SoftFrame::add(const Command& c) {
  commands_.push_back(c);
  if (c.kind != Kind::Clear) trailingClears_ = commands_.size();
}

void SoftFrame::addClear(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
  if (left >= right || top >= bottom) return;
  // The clears held since the last primitive keep only what this one leaves
  // of them: the bands above and below it, and the pieces beside it.
  const size_t end = commands_.size();
  std::vector<Command> pieces;
  for (size_t i = trailingClears_; i < end; ++i) {
    const Command c = commands_[i];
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
  commands_.resize(trailingClears_);
  for (const Command& p : pieces) commands_.push_back(p);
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
                            const SoftRasteriser::Kernels& kernels, std::shared_ptr<SoftImage> texture) {
  if (texture && texture->frameBatch != batch_) {
    texture->frame = weak_from_this();
    texture->frameBatch = batch_;
  }
  draws_.push_back(Draw{state, target, kernels, std::move(texture)});
  return uint32_t(draws_.size() - 1);
}

void SoftFrame::addPolygon(uint32_t draw, const uint32_t* points, int count, uint32_t p0, uint32_t p1, uint32_t p2) {
  const SoftTarget& t = draws_[draw].target;
  int64_t minY = vertices_[points[0]].Y, maxY = minY, minX = vertices_[points[0]].X, maxX = minX;
  for (int i = 1; i < count; ++i) {
    const SoftRasteriser::ScreenVertex& p = vertices_[points[i]];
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
  if (trailingClears_ < commands_.size()) {
    const SoftRasteriser::ScreenVertex* polygon[4];
    for (int i = 0; i < count; ++i) polygon[i] = &vertices_[points[i]];
    dropClearsUnder(polygon, count, draws_[draw].state, t);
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
                                const SoftDrawState& state, const SoftTarget& t) {
  if (!state.overwrites()) return;
  size_t kept = trailingClears_;
  for (size_t i = trailingClears_; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    const int32_t left = int32_t(c.v[0]), right = int32_t(c.v[1]);
    const bool under = left >= t.clipLeft && right <= t.clipRight && c.top >= t.clipTop && c.bottom <= t.clipBottom &&
                       SoftRasteriser::covers(polygon, count, left, c.top, right, c.bottom);
    if (!under) commands_[kept++] = c;
  }
  commands_.resize(kept);
}

void SoftFrame::beforeDrawing(const SoftRasteriser::ScreenVertex* const* polygon, int count,
                              const SoftDrawState& state, const SoftTarget& target) {
  if (commands_.empty()) return;
  if (polygon) dropClearsUnder(polygon, count, state, target);
  finish();
}

void SoftFrame::addLine(uint32_t draw, uint32_t a, uint32_t b) {
  const SoftTarget& t = draws_[draw].target;
  const int64_t ya = vertices_[a].Y, yb = vertices_[b].Y;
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
  const SoftTarget& t = draws_[draw].target;
  const int64_t row = ceilDiv(int64_t(vertices_[p].Y) - 128, 256);
  if (row < t.clipTop || row >= t.clipBottom) return;
  Command c{};
  c.kind = Kind::Point;
  c.top = int32_t(row);
  c.bottom = int32_t(row + 1);
  c.draw = draw;
  c.v[0] = p;
  add(c);
}

void SoftFrame::drawCommand(const Command& c, int32_t top, int32_t bottom) {
  if (std::max(c.top, top) >= std::min(c.bottom, bottom)) return;
  if (c.kind == Kind::Clear) {
    const int32_t t = std::max(c.top, top), b = std::min(c.bottom, bottom);
    for (int32_t y = t; y < b; ++y) std::fill_n(target_->row(uint32_t(y)) + c.v[0], c.v[1] - c.v[0], c.draw);
    g_clearedPixels.fetch_add(uint64_t(b - t) * (c.v[1] - c.v[0]), std::memory_order_relaxed);
    return;
  }
  const Draw& d = draws_[c.draw];
  SoftTarget clip = d.target;
  clip.clipTop = std::max(clip.clipTop, top);
  clip.clipBottom = std::min(clip.clipBottom, bottom);
  const SoftRasteriser::ScreenVertex* v = vertices_.data();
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

void SoftFrame::drawBand(uint32_t band) {
  const int32_t top = int32_t(band) * bandRows_;
  const int32_t bottom = std::min(top + bandRows_, int32_t(target_->height));
  for (uint32_t i : bands_[band]) drawCommand(commands_[i], top, bottom);
}

void SoftFrame::bandJob(void* frame, uint32_t band) { static_cast<SoftFrame*>(frame)->drawBand(band); }

void SoftFrame::finish() {
  if (commands_.empty()) {
    // Draws that filled nothing let go of their textures all the same.
    if (!draws_.empty() || !vertices_.empty()) discard();
    return;
  }
  const int32_t height = int32_t(target_->height);
  const uint32_t forced = g_bandRowsForTests.load();
  int32_t rows = forced ? int32_t(std::min<uint32_t>(forced, uint32_t(height))) : automaticBandRows(uint32_t(height), threads());
  // Without threads to share them, bands only cost set-ups.
  if (!recording()) rows = height;
  const uint32_t bandCount = uint32_t((height + rows - 1) / rows);
  if (bandCount == 1) {
    for (const Command& c : commands_) drawCommand(c, 0, height);
  } else {
    bandRows_ = rows;
    bands_.resize(bandCount);
    for (std::vector<uint32_t>& b : bands_) b.clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
      const Command& c = commands_[i];
      const uint32_t last = uint32_t((c.bottom - 1) / rows);
      for (uint32_t b = uint32_t(c.top / rows); b <= last; ++b) bands_[b].push_back(uint32_t(i));
    }
    pool_.run(bandCount, &SoftFrame::bandJob, this);
  }
  discard();
}

void SoftFrame::discard() {
  commands_.clear();
  draws_.clear();
  vertices_.clear();
  trailingClears_ = 0;
  ++batch_;
}

void SoftFrame::beforeLock(const SoftImage& image, bool readOnly) {
  if (commands_.empty()) return;
  if (&image == target_.get() || (!readOnly && image.frameBatch == batch_)) finish();
}

} // namespace plat
