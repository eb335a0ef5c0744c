/*
 * Encodes mono float samples into a complete Ogg Vorbis stream in a byte vector. encodeVorbisMono
 * writes the header packets first, then feeds the samples in chunks; each chunk is cut into
 * blocks, the blocks become packets, and appendPages copies the finished pages out. An Encoder on
 * the stack holds the library's state for the whole call, so early returns clean up through its
 * destructor.
 */
#include "plat/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace plat {

namespace {

// The encoder's state, released in reverse order whatever happens.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  bool bAnalysis = false;
  bool bStream = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    // The block refers to the dsp state and that to the info, so each is cleared before what it
    // points to.
    if (bStream) ogg_stream_clear(&stream);
    if (bAnalysis) {
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

// Without flush only full pages come out and the rest waits in the stream; with flush a short page
// is written too. The page points into the stream's own memory, so it is copied before the next
// call.
void appendPages(ogg_stream_state& stream, std::vector<uint8_t>& out, bool flush) {
  ogg_page page;
  while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  }
}

} // namespace

bool encodeVorbisMono(const float* samples, size_t count, uint32_t rate, float quality, uint32_t serial,
                      std::vector<uint8_t>& out, std::string& error) {
  // Emptied first, so a refused call does not leave old bytes behind.
  out.clear();
  if (!samples || count == 0) {
    error = "no samples to encode";
    return false;
  }
  // The library clamps a quality outside its range without a word; refuse it here.
  if (!(quality >= -0.1f && quality <= 1.0f) || rate == 0) {
    error = "the Vorbis encoder refuses this rate or quality";
    return false;
  }
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, long(rate), quality) != 0) {
    error = "the Vorbis encoder refuses this rate or quality";
    return false;
  }
  if (vorbis_analysis_init(&e.dsp, &e.info) != 0 || vorbis_block_init(&e.dsp, &e.block) != 0) {
    error = "the Vorbis encoder could not start";
    return false;
  }
  e.bAnalysis = true;
  ogg_stream_init(&e.stream, int(serial));
  e.bStream = true;

  ogg_packet header, headerComment, headerCode;
  // A Vorbis stream begins with these three packets in this order; a decoder cannot read the audio
  // without them.
  vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&e.stream, &header);
  ogg_stream_packetin(&e.stream, &headerComment);
  ogg_stream_packetin(&e.stream, &headerCode);
  // The audio starts on a page of its own.
  appendPages(e.stream, out, true);

  auto drain = [&] {
    // One chunk may complete no block or several, so blocks are taken until the library has none
    // ready.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
        ogg_stream_packetin(&e.stream, &packet);
        appendPages(e.stream, out, false);
      }
    }
  };
  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < count; at += kChunk) {
    // 10000 samples go in as 4096, 4096 and 1808.
    const size_t n = std::min(kChunk, count - at);
    float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
    std::copy(samples + at, samples + at + n, buffer[0]);
    vorbis_analysis_wrote(&e.dsp, int(n));
    drain();
  }
  // A count of zero tells the library that the input has ended, so that it gives out the last
  // blocks and marks the end of the stream.
  vorbis_analysis_wrote(&e.dsp, 0);
  drain();
  appendPages(e.stream, out, true);
  return true;
}

} // namespace plat
