// A tiny synthesizer for the game's default sounds and music: mono float buffers at 22050 Hz.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

constexpr int kRate = 22050;
using TBuffer = std::vector<float>;

enum class TWave { Sine, Triangle, Square, Saw };

// One tone: a frequency sweeping exponentially from Freq to FreqEnd, with an attack, an
// exponential decay (seconds to fall to 1/e; 0 holds) and a release to silence at its end.
struct TTone {
  double Start = 0;   // seconds
  double Length = 0;  // seconds, release included
  double Freq = 440;
  double FreqEnd = 0;  // 0: no sweep
  TWave Wave = TWave::Sine;
  double Amp = 0.5;
  double Attack = 0.005;
  double Decay = 0;
  double Release = 0.01;
  double Vibrato = 0;  // depth as a fraction of the frequency, at 6 Hz
};

// Band-limited noise: a one-pole low-pass whose cut-off sweeps from Cutoff to CutoffEnd.
struct TNoise {
  double Start = 0;
  double Length = 0;
  double Amp = 0.5;
  double Attack = 0.002;
  double Decay = 0;
  double Release = 0.01;
  double Cutoff = 4000;
  double CutoffEnd = 0;  // 0: no sweep
  uint32_t Seed = 1;
};

TBuffer Silence(double seconds);
// Adds into the buffer; Wrap sends what runs past the end round to the start (for loops).
void Add(TBuffer& out, const TTone& t, bool wrap = false);
void Add(TBuffer& out, const TNoise& n);
// Scales so the loudest sample has the magnitude Peak.
void Normalize(TBuffer& b, double peak);
// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteFreq(int midi);

// A RIFF PCM WAV file, 16-bit mono at kRate.
std::string WavFile(const TBuffer& b);
// An Ogg Vorbis file, mono at kRate.
std::string OggFile(const TBuffer& b, float quality);

void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace gen
