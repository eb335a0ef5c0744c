/*
 * Decodes an Ogg Vorbis file held in memory into interleaved mono or stereo floats through
 * libvorbisfile. openVorbisDecoder hands the bytes to a decoder, and open() checks the stream and
 * sets the output format before the caller gets it. The library fetches its bytes through the
 * read, seek and tell callbacks, which share the cursor at_. Once ended_ is set, read() returns
 * nothing more until a seek succeeds.
 */
#include "vorbis/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>

#include "plat/Audio.h"
#include "posix/SharedLibrary.h"

namespace plat::vorbis {

namespace {

// The Ogg Vorbis file decoder's functions, opened with the first stream.
#define ZK5_VORBISFILE_FUNCTIONS(F) \
  F(ov_clear) F(ov_info) F(ov_open_callbacks) F(ov_pcm_seek) F(ov_pcm_total) F(ov_read_float)
struct VorbisFileApi {
  ZK5_VORBISFILE_FUNCTIONS(ZK5_LIBRARY_FUNCTION)
  template <typename Visit> void forEachFunction(Visit visit) { ZK5_VORBISFILE_FUNCTIONS(ZK5_LIBRARY_VISIT) }
};

const VorbisFileApi& vorbisFile() { return libraryTable<VorbisFileApi>("libvorbisfile.so.3"); }

// Negative results in a row after which a damaged file counts as ended.
constexpr int kMaxDecodeErrorsInARow = 64;

class VorbisDecoder : public audio::PcmDecoder {
 public:
  explicit VorbisDecoder(std::vector<uint8_t> data) : data_(std::move(data)) {}
  ~VorbisDecoder() override {
    if (open_) vorbisFile().ov_clear(&file_);
  }
  // The library keeps this object's address as its data source, so a copy would hold a file_ that
  // still reads from the other object.
  VorbisDecoder(const VorbisDecoder&) = delete;
  VorbisDecoder& operator=(const VorbisDecoder&) = delete;

  int32_t open() {
    // The close callback is null because the bytes belong to data_, which goes with the decoder.
    const ov_callbacks callbacks = {&VorbisDecoder::readBytes, &VorbisDecoder::seekBytes, nullptr,
                                    &VorbisDecoder::tellBytes};
    if (vorbisFile().ov_open_callbacks(this, &file_, nullptr, 0, callbacks) != 0) return AudioError::FileForm;
    // Set before the format checks, so that the destructor releases the library's state even when
    // one of them refuses the file.
    open_ = true;
    const vorbis_info* info = vorbisFile().ov_info(&file_, -1);
    if (!info || info->channels < 1) return AudioError::FileForm;
    if (info->rate < static_cast<long>(audio::kMinFileRate) || info->rate > static_cast<long>(audio::kMaxFileRate)) {
      return AudioError::Format;
    }
    const ogg_int64_t total = vorbisFile().ov_pcm_total(&file_, -1);
    if (total <= 0) return AudioError::FileForm;
    // A file with six channels plays as stereo from its first two.
    channels_ = info->channels >= 2 ? 2 : 1;
    rate_ = static_cast<uint32_t>(info->rate);
    totalFrames_ = static_cast<uint64_t>(total);
    originalBits_ = 0;
    return AudioError::Ok;
  }

  size_t read(float* interleaved, size_t frames) override {
    size_t done = 0;
    int errorsInARow = 0;
    while (done < frames && !ended_) {
      float** pcm = nullptr;
      int link = 0;
      const size_t want = frames - done;
      // The library may return fewer frames than asked for, so the loop goes on until the request
      // is filled or the stream ends.
      const long got = vorbisFile().ov_read_float(&file_, &pcm, want > 4096 ? 4096 : static_cast<int>(want), &link);
      if (got == 0) {
        ended_ = true;
        break;
      }
      if (got < 0) {
        // A hole in the data: skip it, but give up on a file that is nothing but holes.
        if (got != OV_HOLE || ++errorsInARow >= kMaxDecodeErrorsInARow) ended_ = true;
        continue;
      }
      errorsInARow = 0;
      // A chained file may change its channel count from link to link, so the count comes from the
      // link just decoded. A mono link inside stereo output goes to both sides.
      const vorbis_info* info = vorbisFile().ov_info(&file_, link);
      const int linkChannels = info ? info->channels : 0;
      if (linkChannels < 1 || !pcm) {
        ended_ = true;
        break;
      }
      const size_t count = static_cast<size_t>(got) < want ? static_cast<size_t>(got) : want;
      // done counts frames, not floats: after 100 stereo frames the next one goes to float 200.
      float* out = interleaved + done * channels_;
      for (size_t i = 0; i < count; ++i) {
        if (channels_ == 1) {
          out[i] = clamp(pcm[0][i]);
        } else {
          out[2 * i] = clamp(pcm[0][i]);
          out[2 * i + 1] = clamp(pcm[linkChannels >= 2 ? 1 : 0][i]);
        }
      }
      done += count;
    }
    return done;
  }

  bool seek(uint64_t frame) override {
    if (frame > totalFrames_) return false;
    if (vorbisFile().ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) != 0) return false;
    // Cleared only after a successful seek, so a refused one leaves an ended decoder ended.
    ended_ = false;
    return true;
  }

 private:
  static float clamp(float v) {
    if (!(v >= -1.0f)) return v != v ? 0.0f : -1.0f;  // not-a-number gives silence
    return v > 1.0f ? 1.0f : v;
  }

  static size_t readBytes(void* ptr, size_t size, size_t count, void* source) {
    auto* self = static_cast<VorbisDecoder*>(source);
    if (size == 0) return 0;
    // at_ never passes the end of data_, since reads and seeks both stop there, so this cannot
    // wrap. Only whole items are copied: with 10 bytes left and items of 4, two are read and the
    // cursor moves by 8.
    const size_t left = self->data_.size() - self->at_;
    size_t items = left / size;
    if (items > count) items = count;
    std::memcpy(ptr, self->data_.data() + self->at_, items * size);
    self->at_ += items * size;
    return items;
  }

  static int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* self = static_cast<VorbisDecoder*>(source);
    const auto size = static_cast<ogg_int64_t>(self->data_.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(self->at_);
    else if (whence == SEEK_END) base = size;
    else if (whence != SEEK_SET) return -1;
    // The target must lie from 0 to size, the end included. With 100 bytes and the cursor at 90,
    // an offset of 10 from the cursor is taken, while 11 and -91 are refused and leave the cursor
    // where it was.
    if ((offset > 0 && offset > size - base) || (offset < 0 && -offset > base)) return -1;
    self->at_ = static_cast<size_t>(base + offset);
    return 0;
  }

  static long tellBytes(void* source) { return static_cast<long>(static_cast<VorbisDecoder*>(source)->at_); }

  std::vector<uint8_t> data_;
  size_t at_ = 0;
  OggVorbis_File file_{};
  bool open_ = false;
  bool ended_ = false;
};

} // namespace

std::unique_ptr<audio::PcmDecoder> openVorbisDecoder(std::vector<uint8_t> data, int32_t& error) {
  auto decoder = std::make_unique<VorbisDecoder>(std::move(data));
  error = decoder->open();
  if (error != AudioError::Ok) return nullptr;
  return decoder;
}

} // namespace plat::vorbis
