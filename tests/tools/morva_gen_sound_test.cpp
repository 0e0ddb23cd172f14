// The content generator's sounds and music, read back as the game and the mixer read them.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "data/u_GlobalSound.h"
#include "platform/sound/SoundHeader.h"

namespace {

namespace fs = std::filesystem;

// Runs morva-gen once per test program into a fresh folder.
class MorvaGenSoundTest : public ::testing::Test {
 protected:
  // Runs once before the first test, and the tests share the resulting folder through the static
  // out_. mkdtemp replaces the X's in place and creates the folder, so it needs the writable
  // buffer of tmpl rather than a constant. A generator that exits with an error fails here, before
  // its output is read.
  static void SetUpTestSuite() {
    std::string tmpl = (fs::temp_directory_path() / "morva-gen-XXXXXX").string();
    out_ = mkdtemp(tmpl.data());
    const std::string cmd = std::string(MORVA_BUILD_DIR) + "/morva-gen " + out_.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }

  // A file that can't be opened gives an empty string, so callers notice it through a size or
  // content check.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static fs::path out_;
};
fs::path MorvaGenSoundTest::out_;

// Little-endian: the loop starts at the highest byte and shifts it up. Bytes 22 56 00 00 (hex)
// give 0x5622 = 22050. at() throws when the file is too short, so nothing is read past its end.
uint32_t U32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s.at(at + i));
  return v;
}
// The casts to uint8_t stop a byte above 127 from being sign-extended into the other half.
uint16_t U16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s.at(at)) |
                               (static_cast<uint8_t>(s.at(at + 1)) << 8));
}

struct TWav {
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::vector<int16_t> samples;
};

// Parses a plain RIFF WAV with a "fmt " chunk followed by a "data" chunk.
TWav ParseWav(const std::string& f) {
  TWav w;
  EXPECT_EQ(f.substr(0, 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
  EXPECT_EQ(U32(f, 4), f.size() - 8);
  EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
  // A 16-byte format body starting at 20 is what puts "data" at 36 and the first sample at 44.
  EXPECT_EQ(U32(f, 16), 16u);
  w.format = U16(f, 20);
  w.channels = U16(f, 22);
  w.rate = U32(f, 24);
  EXPECT_EQ(U32(f, 28), w.rate * w.channels * 2);  // bytes a second
  EXPECT_EQ(U16(f, 32), w.channels * 2);           // block align
  w.bits = U16(f, 34);
  EXPECT_EQ(f.substr(36, 4), "data");
  const uint32_t n = U32(f, 40);
  EXPECT_EQ(n, f.size() - 44);
  for (size_t i = 44; i + 1 < f.size(); i += 2) w.samples.push_back(static_cast<int16_t>(U16(f, i)));
  return w;
}

TEST_F(MorvaGenSoundTest, EverySlotHasADistinctShortDefaultSound) {
  std::set<std::string> seen;
  // Slots count from 1 but the table is indexed from 0, hence slot - 1.
  for (int slot = 1; slot <= TGlobal::SoundSlotCount; ++slot) {
    const std::string name = TGlobal::SoundSlots[slot - 1].DefaultName;
    SCOPED_TRACE(name);
    const std::string f = Read(out_ / "Sounds" / ("Default_" + name + ".K7V"));
    // More than the 44 header bytes, which also stops the test on a missing file.
    ASSERT_GT(f.size(), 44u);
    const TWav w = ParseWav(f);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050u);
    EXPECT_EQ(w.bits, 16);
    // At 22050 Hz the limits below mean more than 441 and at most 44100 samples.
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GT(seconds, 0.02);
    EXPECT_LE(seconds, 2.0);
    int peak = 0;
    for (int16_t v : w.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 16000);  // audible, not clipped to silence
    // Only the bytes after the header are compared; insert reports false when an earlier slot had
    // the same ones.
    EXPECT_TRUE(seen.insert(f.substr(44)).second) << "same sound as another slot";
  }
}

TEST_F(MorvaGenSoundTest, LoopedSoundsJoinWithoutAClick) {
  // The slot numbers are fixed here, so the Loops check fails if the table no longer marks one of
  // them as looping.
  for (int slot : {4, 13, 23}) {
    ASSERT_TRUE(TGlobal::SoundSlots[slot - 1].Loops);
    const std::string name = TGlobal::SoundSlots[slot - 1].DefaultName;
    SCOPED_TRACE(name);
    const TWav w = ParseWav(Read(out_ / "Sounds" / ("Default_" + name + ".K7V")));
    ASSERT_GT(w.samples.size(), 1000u);
    // Largest jump between neighbouring samples. The subtraction is done in int, so even a full
    // swing of 65535 fits.
    int step = 0;
    for (size_t i = 1; i < w.samples.size(); ++i)
      step = std::max(step, std::abs(w.samples[i] - w.samples[i - 1]));
    // The loop starts on zero, and its last sample leads back to it like any inner step.
    EXPECT_EQ(w.samples.front(), 0);
    // The first sample is zero, so the jump at the join is simply the size of the last one: with a
    // step of 900, ending on -700 passes and on -1000 fails.
    EXPECT_LE(std::abs(int(w.samples.back())), step);
    // A sound with large inner steps would pass the relative check easily, so the join also has a
    // fixed limit.
    EXPECT_LE(std::abs(w.samples.back()), 2000);
  }
}

TEST_F(MorvaGenSoundTest, EverySoundPassesTheBackEndsHeaderCheck) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(out_)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".K7V" && ext != ".ogg")) continue;
    const std::string bytes = Read(e.path());
    EXPECT_TRUE(SoundHeader::Accepted(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
        << e.path();
    ++count;
  }
  // Without the count, an empty folder would pass. One file per slot plus two matches the two .ogg
  // tracks opened in the next test.
  EXPECT_EQ(count, TGlobal::SoundSlotCount + 2);
}

TEST_F(MorvaGenSoundTest, MusicTracksDecodeToAtLeastThirtySeconds) {
  for (const char* name : {"Default", "Calm"}) {
    SCOPED_TRACE(name);
    const fs::path p = out_ / "Music" / (std::string(name) + ".ogg");
    OggVorbis_File vf;
    // Zero means success; vf must not be used otherwise, hence ASSERT.
    ASSERT_EQ(ov_fopen(p.c_str(), &vf), 0);
    const vorbis_info* vi = ov_info(&vf, -1);
    EXPECT_EQ(vi->rate, 22050);
    // Counted per channel, so 30 seconds at 22050 Hz is 661500.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    EXPECT_GE(static_cast<double>(total) / vi->rate, 30.0);
    // Decode all of it; the count must match the length the stream declares.
    long decoded = 0, n = 0;
    // ov_read is asked for little-endian, 16-bit, signed samples and returns a number of bytes.
    char buf[8192];
    int section = 0;
    while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &section)) > 0) decoded += n;
    // Zero is the normal end of the stream, a negative value a decoding error; both end the loop.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(decoded, total * vi->channels * 2);
    ov_clear(&vf);
  }
}

}  // namespace
