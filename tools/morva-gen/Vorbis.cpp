// Ogg Vorbis encoding of a mono buffer through libvorbisenc.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

#include "tools/morva-gen/Synth.h"

namespace gen {

namespace {

// Copies the bytes at once, since the page only points into storage that later calls on the stream
// may reuse.
void AppendPage(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Moves every finished block through the encoder into pages.
void Drain(vorbis_dsp_state& dsp, vorbis_block& block, ogg_stream_state& os, std::string& out) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    // No packet is taken here because the bitrate manager receives the block and hands out its
    // packets in the loop below.
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&os, &packet);
      while (ogg_stream_pageout(&os, &page)) AppendPage(out, page);
    }
  }
}

}  // namespace

std::string OggFile(const TBuffer& b, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On failure only vi has been set up, so it is all that needs clearing.
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder refused its settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Morva Lek");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &vi);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x4D4C);

  std::string out;
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Flushing forces the headers out even though they don't fill a page, so that audio starts on a
  // fresh one as Vorbis requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < b.size(); at += kChunk) {
    // The last chunk may be short: 10000 samples go in as 4096, 4096 and 1808.
    const size_t n = std::min(kChunk, b.size() - at);
    float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
    for (size_t i = 0; i < n; ++i) in[0][i] = b[at + i];
    vorbis_analysis_wrote(&dsp, static_cast<int>(n));
    Drain(dsp, block, os, out);
  }
  // Writing zero samples marks the end of the stream. The encoder then releases its remaining
  // blocks, so a second Drain is needed, and the flush emits the last, partly filled page.
  vorbis_analysis_wrote(&dsp, 0);
  Drain(dsp, block, os, out);
  while (ogg_stream_flush(&os, &page)) AppendPage(out, page);

  // Teardown runs from dependent to owner: the block uses dsp, and dsp uses vi, which goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace gen
