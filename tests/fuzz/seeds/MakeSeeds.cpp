// fuzz-seeds CONTENT OUT: writes the synthetic seed files of the fuzz targets under OUT/<target>/:
// small valid files made by the game's own writers where it has them, the rest by hand.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <vorbis/vorbisenc.h>

#include "data/u_BmpFile.h"
#include "data/u_Encrypt.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalSettings.h"
#include "data/u_PicSet.h"
#include "rtl/DataFolder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

fs::path Out;

void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(Out / target);
  std::ofstream(Out / target / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened yields an empty result, not an error.
Bytes Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first, as BMP and WAV headers need it: 0x1234 becomes 34 12. Bits above the sixteenth
// are dropped.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Copies exactly four characters without the terminator, which is why the tag "fmt " carries a
// space.
void Put(Bytes& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// The content's texts, scrambled as the data folder holds them under the target's file name.
void Scrambled(const fs::path& content) {
  for (const auto& e : fs::recursive_directory_iterator(content)) {
    if (!e.is_regular_file()) continue;
    rtl::TMemoryStream s(Read(e.path()));
    // The key depends on the file name, so all texts use this one fixed name. A reader has to
    // derive its key from the same name to get the text back.
    TEncrypt::CodeStream(s, 0, TEncrypt::KeyFromName("Langs\\GAME.txt", TEncrypt::ScrambleBaseConst));
    Write("scrambled", e.path().filename().string(), s.Bytes());
  }
}

// The settings files and best-time lists as the game writes them, plain.
void Written(const fs::path& work) {
  fs::create_directories(work / "Pics" / "Demo");
  rtl::DataFolder::SetRoot(work);
  // Set before the first save, so that the writers below leave their files plain. Scrambled passes
  // its own base constant and does not depend on this.
  TEncrypt::Vars.ScrambleBase = 0;
  TGlobal::Vars.PlayerName = "Anna";
  TGlobal::Vars.MusicName = "Calm";
  TGlobal::Vars.SoundOn = 1;
  TGlobal::Vars.CursorMode = 2;
  TGame::PicSet.SetName = "Demo";
  TGame::PicSet.Selected = 2;
  TGlobal::SaveGameConfig();
  TGlobal::Vars.PictureWon = 1;
  TGlobal::SaveFirstIntCfg();
  // Both files are read back before the next save, which writes GAME.CFG again at the same path,
  // this time with PictureWon set.
  Write("settings", "GAME.CFG", Read(work / "GAME.CFG"));
  Write("settings", "FIRSTINT.CFG", Read(work / "FIRSTINT.CFG"));
  TGlobal::SaveGameConfig();
  Write("settings", "GAME-won.CFG", Read(work / "GAME.CFG"));

  for (int filled : {5, 2, 0}) {
    // The list is global and the file name stays the same, so each round starts from an empty list
    // and copies the file out before the next one overwrites it.
    TGlobal::Vars.Hiscores.Clear();
    for (int i = 0; i < 5; ++i)
      TGlobal::Vars.Hiscores.Add(i < filled ? TGlobal::FormatTime(60 + 17 * i) + " - Player " + std::to_string(i)
                                            : "--:-- - nobody yet");
    TGlobal::SaveHiscores("Pics\\Demo\\Hiscore1.txt");
    Write("hiscores", "Hiscore-" + std::to_string(filled) + ".txt", Read(work / "Pics" / "Demo" / "Hiscore1.txt"));
  }
}

// Bitmap files: 24-bit by the game's writer, 8-bit palettized and 32-bit bit fields by hand.
void Bitmaps() {
  BmpFile::TImage pic{3, 2, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF090807u}};
  Write("bmp", "rgb24.bmp", BmpFile::Write24(pic));
  for (uint32_t bits : {8u, 32u}) {
    // Rows are padded to a multiple of four bytes. Three 8-bit pixels give (24 + 31) / 32 * 4 = 4,
    // one byte of padding; three 32-bit pixels give 12 and need none. The extra bytes after the
    // header are four palette entries or three colour masks.
    const uint32_t w = 3, h = 2, stride = (w * bits + 31) / 32 * 4, extra = bits == 8 ? 4 * 4 : 12;
    Bytes b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, 14 + 40 + extra + stride * h);
    Put32(b, 0);
    Put32(b, 14 + 40 + extra);
    Put32(b, 40);
    Put32(b, w);
    // A negative height marks the rows as stored from the top down: -2 goes in as 0xFFFFFFFE.
    Put32(b, bits == 8 ? h : uint32_t(-int32_t(h)));  // the 32-bit one top-down
    Put16(b, 1);
    Put16(b, bits);
    // Compression 0 is plain pixels; 3 announces the colour masks written below.
    Put32(b, bits == 8 ? 0 : 3);
    Put32(b, stride * h);
    Put32(b, 0), Put32(b, 0);
    // The palette length has to be given, because 0 would mean the full 256 entries for 8-bit
    // pixels.
    Put32(b, bits == 8 ? 4 : 0);
    Put32(b, 0);
    if (bits == 8) {
      // Low byte first, an entry lands as blue, green, red, zero, so 0xFF0000 is red.
      for (uint32_t c : {0x000000u, 0xFF0000u, 0x00FF00u, 0x0000FFu}) Put32(b, c);
      for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) b.push_back(uint8_t((x + y) % 4));
        b.resize(b.size() + stride - w, 0);
      }
    } else {
      Put32(b, 0x00FF0000u), Put32(b, 0x0000FF00u), Put32(b, 0x000000FFu);
      for (uint32_t i = 0; i < w * h; ++i) Put32(b, 0x80000000u | (i * 0x112233u & 0xFFFFFFu));
    }
    Write("bmp", bits == 8 ? "pal8.bmp" : "bitfields32.bmp", b);
  }
}

Bytes Jpeg(int w, int h, bool gray, bool progressive) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  // The compressor keeps a pointer to err, so both must live until it is destroyed. The handler is
  // set before creation so that errors in creation reach it too.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = gray ? 1 : 3;
  c.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; quality and progression
  // adjust the defaults and come after.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 75, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(w) * 3);
  while (c.next_scanline < c.image_height) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 37 + c.next_scanline * 11);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // Finishing flushes the last data and settles out and size, so the copy waits until then.
  // Destroying the compressor does not release this buffer, hence the separate free.
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

Bytes Wav(uint32_t channels, uint32_t rate, uint32_t bits, uint32_t frames) {
  // A frame holds one sample per channel. Mono 16-bit and stereo 8-bit both need 2 bytes, so 64
  // frames make 128 bytes of data and a RIFF size of 36 + 128 = 164, which leaves out the first 8
  // bytes of the file.
  const uint32_t align = channels * bits / 8, data = frames * align;
  Bytes b;
  Put(b, "RIFF");
  Put32(b, 36 + data);
  Put(b, "WAVE");
  Put(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  Put(b, "data");
  Put32(b, data);
  for (uint32_t i = 0; i < data; ++i) b.push_back(uint8_t(128 + 60 * std::sin(i * 0.3)));
  return b;
}

// A tenth of a second of a tone as an Ogg Vorbis stream.
Bytes Ogg(int channels, long rate) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, 0.1f) != 0) throw std::runtime_error("vorbis encoder");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 1);
  Bytes out;
  ogg_page og;
  auto take = [&](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  ogg_packet id, comment, code;
  // A Vorbis stream opens with three header packets in this order. Flushing them out before any
  // audio goes in makes the sound start on a page of its own.
  vorbis_analysis_headerout(&vd, &vc, &id, &comment, &code);
  ogg_stream_packetin(&os, &id);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &og) != 0) take(og);
  const int frames = int(rate / 10);
  float** buf = vorbis_analysis_buffer(&vd, frames);
  for (int c = 0; c < channels; ++c)
    for (int i = 0; i < frames; ++i) buf[c][i] = 0.3f * std::sin(float(i) * 0.1f * float(c + 1));
  vorbis_analysis_wrote(&vd, frames);
  // Writing 0 samples marks the end of the input; the encoder then hands out its remaining blocks
  // and flags the last packet.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet op;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    // With no packet argument, the result goes through the bitrate manager, and the inner loop
    // collects the packets from there.
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      while (ogg_stream_pageout(&os, &og) != 0) take(og);
    }
  }
  while (ogg_stream_flush(&os, &og) != 0) take(og);
  // The block and the encoder state refer to vi, so vi is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz-seeds CONTENT OUT\n");
    return 2;
  }
  try {
    // Set before the first call, since Write places its files under Out.
    Out = argv[2];
    Scrambled(argv[1]);
    Written(Out / ".work");
    // The work folder sits inside OUT and is removed so that just the target folders remain.
    fs::remove_all(Out / ".work");
    Bitmaps();
    Write("jpeg", "rgb.jpg", Jpeg(16, 8, false, false));
    Write("jpeg", "gray.jpg", Jpeg(8, 8, true, false));
    Write("jpeg", "progressive.jpg", Jpeg(16, 16, false, true));
    Write("sound", "mono16.wav", Wav(1, 22050, 16, 64));
    Write("sound", "stereo8.wav", Wav(2, 11025, 8, 64));
    Write("sound", "mono.ogg", Ogg(1, 22050));
    Write("sound", "stereo.ogg", Ogg(2, 44100));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz-seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
