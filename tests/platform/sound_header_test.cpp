// What the sound back end lets through to the mixer: sane WAV and Ogg Vorbis headers only.
#include <gtest/gtest.h>

#include <string>

#include "platform/sound/SoundHeader.h"

namespace {

void Put16(std::string& s, size_t at, uint32_t v) {
  s[at] = char(v & 0xFF);
  s[at + 1] = char((v >> 8) & 0xFF);
}
void Put32(std::string& s, size_t at, uint32_t v) {
  Put16(s, at, v & 0xFFFF);
  Put16(s, at + 2, v >> 16);
}

// A 16-bit PCM WAV of 8 data bytes: "RIFF" at 0, "fmt " at 12 (channels at 22, rate at 24),
// "data" at 36 (length at 40).
std::string Wav(uint32_t channels = 1, uint32_t rate = 22050) {
  std::string s(44 + 8, '\0');
  s.replace(0, 4, "RIFF");
  Put32(s, 4, uint32_t(s.size() - 8));
  s.replace(8, 8, "WAVEfmt ");
  Put32(s, 16, 16);
  Put16(s, 20, 1);
  Put16(s, 22, channels);
  Put32(s, 24, rate);
  Put32(s, 28, rate * channels * 2);
  Put16(s, 32, channels * 2);
  Put16(s, 34, 16);
  s.replace(36, 4, "data");
  Put32(s, 40, 8);
  return s;
}

// The first page of an Ogg Vorbis stream: the 27-byte page header, one lacing value of 30 and
// the identification header (channels at 39, rate at 40, block sizes at 56, framing at 57).
std::string Ogg(uint32_t channels = 2, uint32_t rate = 44100) {
  std::string s(27 + 1 + 30, '\0');
  s.replace(0, 4, "OggS");
  s[5] = 0x02;  // first page of the stream
  s[26] = 1;
  s[27] = 30;
  s[28] = 1;
  s.replace(29, 6, "vorbis");
  s[39] = char(channels);
  Put32(s, 40, rate);
  s[56] = char(0xB8);  // block sizes 256 and 2048
  s[57] = 1;
  return s;
}

std::string With(std::string s, size_t at, uint32_t v) {
  Put32(s, at, v);
  return s;
}

bool Accepted(const std::string& s) {
  return SoundHeader::Accepted(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(SoundHeader, TakesSaneWavAndOggVorbis) {
  std::string listFirst = Wav();  // an extra chunk before "data", odd length and padded
  listFirst.insert(36, std::string("LIST\x03\0\0\0abc\0", 12));
  Put32(listFirst, 4, uint32_t(listFirst.size() - 8));
  for (const std::string& s : {Wav(1, 22050), Wav(2, 44100), Wav(1, SoundHeader::kMinRate),
                               Wav(2, SoundHeader::kMaxRate), listFirst, Ogg(1, 22050), Ogg(2, 48000),
                               Ogg() + std::string(100, 'x')}) {
    EXPECT_TRUE(Accepted(s)) << s.size();
  }
}

TEST(SoundHeader, RefusesWhatTheMixerWouldTrust) {
  std::string ogg3 = Ogg();
  ogg3[27] = 29;  // identification header cut short
  std::string oggBlocks = Ogg();
  oggBlocks[56] = char(0x8B);  // small block larger than the large one
  std::string fmtAfterData = Wav();
  fmtAfterData.replace(12, 4, "junk");
  // The mixer reads on past the RIFF length and past "data": a second "fmt " there at 1.6 GHz
  // once made it compute a negative allocation.
  const std::string fastFmt = std::string("fmt \x10\0\0\0\x01\0\x01\0\0\x10\x5e\x5f", 16) + std::string(8, '\0');
  const std::string secondFmt = Wav() + fastFmt;
  std::string secondFmtInside = secondFmt;
  Put32(secondFmtInside, 4, uint32_t(secondFmtInside.size() - 8));
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"nothing", ""},
      {"short, not RIFF", "abcde"},
      {"RIFF alone", "RIFF"},
      {"neither WAV nor Ogg", std::string(64, 'x')},
      {"WAV of 0 channels", Wav(0)},
      {"WAV of 3 channels", Wav(3)},
      {"WAV at 1.6 GHz", Wav(1, 1600000000)},
      {"WAV at 0 Hz", Wav(1, 0)},
      {"WAV below the lowest rate", Wav(1, SoundHeader::kMinRate - 1)},
      {"WAV above the highest rate", Wav(1, SoundHeader::kMaxRate + 1)},
      {"data chunk past the end", With(Wav(), 40, 0xA0000000u)},
      {"data chunk one byte past the end", With(Wav(), 40, 9)},
      {"RIFF length past the end", With(Wav(), 4, 45)},
      {"fmt chunk past the end", With(Wav(), 16, 0xFFFFFFF0u)},
      {"fmt chunk too short", With(Wav(), 16, 8)},
      {"no fmt chunk before data", fmtAfterData},
      {"no data chunk", Wav().substr(0, 36)},
      {"bytes after the RIFF length", secondFmt},
      {"a second fmt chunk after data", secondFmtInside},
      {"Ogg of 0 channels", Ogg(0)},
      {"Ogg of 6 channels", Ogg(6)},
      {"Ogg at 1.6 GHz", Ogg(2, 1600000000)},
      {"Ogg cut inside its first page", Ogg().substr(0, 50)},
      {"Ogg not the stream's first page", [] { std::string s = Ogg(); s[5] = 0; return s; }()},
      {"Ogg header cut short", ogg3},
      {"Ogg block sizes", oggBlocks},
      {"Ogg without framing bit", [] { std::string s = Ogg(); s[57] = 0; return s; }()},
      {"Ogg of another codec", [] { std::string s = Ogg(); s.replace(29, 6, "OpusHe"); return s; }()},
  };
  for (const auto& c : cases) EXPECT_FALSE(Accepted(c.bytes)) << c.what;
  EXPECT_FALSE(SoundHeader::Accepted(nullptr, 0));
}

}  // namespace
