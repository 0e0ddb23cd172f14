/*
 * Renders tones and noise by mixing samples into a float buffer, and turns such a buffer into WAV
 * bytes. Silence fixes the buffer's length, the two Add overloads layer sounds into it using the
 * shared Envelope, and Normalize rescales the finished mix. Mixing neither grows nor clips the
 * buffer: samples outside it are dropped unless a tone wraps, and WavFile does the limiting.
 */
#include "tools/morva-gen/Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace gen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kNyquistGuard = 0.45 * kRate;

// One cycle of a wave at phase p (cycles), summed from harmonics below the guard band.
// The harmonics come from the recurrence sin(kx) = 2 cos(x) sin((k-1)x) - sin((k-2)x).
double WaveAt(TWave w, double p, double freq) {
  const double x = kTwoPi * p;
  const double s1 = std::sin(x);
  if (w == TWave::Sine) return s1;
  // At 440 Hz the guard of 9922.5 Hz leaves 22 harmonics, so a saw stops there instead of at 24.
  // The inner max keeps the fundamental for a frequency above the guard.
  const int top = std::min(std::max(1, static_cast<int>(kNyquistGuard / freq)),
                           w == TWave::Triangle ? 9 : 24);
  const double c2 = 2 * std::cos(x);
  // h is sin(kx) and prev is sin((k-1)x), so both must advance even for the k that a wave skips.
  double prev = 0, h = s1, s = 0;
  for (int k = 1; k <= top; ++k) {
    switch (w) {
      case TWave::Square:
        if (k % 2) s += h / k;
        break;
      case TWave::Triangle:
        if (k % 2) s += ((k / 2) % 2 ? -1.0 : 1.0) * h / (k * k);
        break;
      case TWave::Saw:
        s += (k % 2 ? 1.0 : -1.0) * h / k;
        break;
      case TWave::Sine:
        break;
    }
    const double next = c2 * h - prev;
    prev = h;
    h = next;
  }
  // The full triangle series peaks near 1.23 and the saw near 1.57, so these factors bring both to
  // about 1; a square settles near 0.5.
  return w == TWave::Triangle ? s * 0.81 : s * 0.64;
}

double Envelope(double t, double length, double attack, double decay, double release) {
  double e = attack > 0 && t < attack ? t / attack : 1.0;
  if (decay > 0) e *= std::exp(-t / decay);
  const double left = length - t;
  if (release > 0 && left < release) e *= std::max(0.0, left / release);
  return e;
}

}  // namespace

TBuffer Silence(double seconds) {
  return TBuffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

void Add(TBuffer& out, const TTone& t, bool wrap) {
  const long start = std::lround(t.Start * kRate);
  const long n = std::lround(t.Length * kRate);
  // The sweep is linear in the logarithm: 440 to 880 Hz passes 622 Hz halfway.
  const double ratio = t.FreqEnd > 0 ? std::log(t.FreqEnd / t.Freq) : 0.0;
  double phase = 0;
  const long size = static_cast<long>(out.size());
  for (long i = 0; i < n; ++i) {
    long j = start + i;
    if (wrap && size > 0) j %= size;
    if (j < 0 || j >= size) continue;
    const double time = static_cast<double>(i) / kRate;
    double f = t.Freq * std::exp(ratio * time / t.Length);
    if (t.Vibrato > 0) f *= 1.0 + t.Vibrato * std::sin(kTwoPi * 6.0 * time);
    const double e = Envelope(time, t.Length, t.Attack, t.Decay, t.Release);
    out[static_cast<size_t>(j)] += static_cast<float>(t.Amp * e * WaveAt(t.Wave, phase, f));
    // Phase is accumulated because f changes per sample; computing it as f * time would bend the
    // pitch wrongly. Dropping whole cycles keeps it precise in long tones.
    phase += f / kRate;
    phase -= std::floor(phase);
  }
}

void Add(TBuffer& out, const TNoise& nz) {
  const long start = std::lround(nz.Start * kRate);
  const long n = std::lround(nz.Length * kRate);
  // Xorshift maps zero to zero, so a zero seed would give a constant instead of noise.
  uint32_t x = nz.Seed ? nz.Seed : 1;
  double low = 0;
  for (long i = 0; i < n; ++i) {
    const long j = start + i;
    if (j < 0 || j >= static_cast<long>(out.size())) continue;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const double white = static_cast<double>(x) / 2147483648.0 - 1.0;
    const double time = static_cast<double>(i) / kRate;
    const double cut =
        nz.CutoffEnd > 0 ? nz.Cutoff * std::pow(nz.CutoffEnd / nz.Cutoff, time / nz.Length)
                         : nz.Cutoff;
    const double a = 1.0 - std::exp(-kTwoPi * cut / kRate);
    low += a * (white - low);
    const double e = Envelope(time, nz.Length, nz.Attack, nz.Decay, nz.Release);
    out[static_cast<size_t>(j)] += static_cast<float>(nz.Amp * e * low);
  }
}

void Normalize(TBuffer& b, double peak) {
  float top = 0;
  for (float v : b) top = std::max(top, std::fabs(v));
  // A silent or empty buffer has no peak to divide by and stays as it is.
  if (top <= 0) return;
  const float k = static_cast<float>(peak / top);
  for (float& v : b) v *= k;
}

double NoteFreq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

namespace {

void Put(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavFile(const TBuffer& b) {
  const uint32_t data = static_cast<uint32_t>(b.size() * 2);
  std::string s = "RIFF";
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
  // header, plus the samples.
  Put(s, 36 + data, 4);
  s += "WAVEfmt ";
  Put(s, 16, 4);
  Put(s, 1, 2);  // PCM
  Put(s, 1, 2);  // mono
  Put(s, kRate, 4);
  Put(s, kRate * 2, 4);
  Put(s, 2, 2);
  Put(s, 16, 2);
  s += "data";
  Put(s, data, 4);
  for (float v : b) {
    // Clamping comes first so that an overloud mix saturates instead of wrapping to the opposite
    // sign.
    const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put(s, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF, 2);
  }
  return s;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace gen
