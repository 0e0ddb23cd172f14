// The 24 default sound effects, "Sounds/Default_<name>.K7V".
#include <cmath>
#include <functional>
#include <utility>

#include "tools/morva-gen/Generator.h"
#include "tools/morva-gen/Synth.h"

namespace gen {

namespace {

using W = TWave;

// A run of short notes, one after another.
void Notes(TBuffer& b, std::initializer_list<int> midi, double step, double length, W wave,
           double amp, double decay) {
  double at = 0;
  for (int m : midi) {
    Add(b, TTone{.Start = at, .Length = length, .Freq = NoteFreq(m), .Wave = wave, .Amp = amp,
                 .Decay = decay, .Release = 0.03});
    at += step;
  }
}

TBuffer Button() {  // soft hover blip
  TBuffer b = Silence(0.07);
  Add(b, TTone{.Length = 0.07, .Freq = 1320, .FreqEnd = 1500, .Amp = 0.5, .Decay = 0.03});
  return b;
}

TBuffer ButtonKlick() {  // dry click
  TBuffer b = Silence(0.05);
  Add(b, TNoise{.Length = 0.04, .Amp = 0.9, .Attack = 0.0005, .Decay = 0.008, .Cutoff = 6000});
  Add(b, TTone{.Length = 0.05, .Freq = 900, .FreqEnd = 500, .Wave = W::Triangle, .Amp = 0.4,
               .Attack = 0.001, .Decay = 0.012});
  return b;
}

TBuffer Start() {  // the cut starts: a quick rising zip
  TBuffer b = Silence(0.22);
  Add(b, TTone{.Length = 0.22, .Freq = 300, .FreqEnd = 1100, .Wave = W::Saw, .Amp = 0.4,
               .Decay = 0.2, .Release = 0.04});
  return b;
}

TBuffer Stop() {  // the cut closes: a thump and a short ding
  TBuffer b = Silence(0.35);
  Add(b, TTone{.Length = 0.15, .Freq = 180, .FreqEnd = 90, .Amp = 0.7, .Decay = 0.06});
  Add(b, TTone{.Start = 0.04, .Length = 0.3, .Freq = NoteFreq(84), .Wave = W::Triangle,
               .Amp = 0.35, .Decay = 0.1});
  return b;
}

TBuffer Nitro() {  // rising whoosh with a tone underneath
  TBuffer b = Silence(0.5);
  Add(b, TNoise{.Length = 0.5, .Amp = 1.2, .Attack = 0.08, .Release = 0.12, .Cutoff = 400,
                .CutoffEnd = 5000, .Seed = 7});
  Add(b, TTone{.Length = 0.5, .Freq = 200, .FreqEnd = 700, .Wave = W::Saw, .Amp = 0.2,
               .Attack = 0.05, .Release = 0.15});
  return b;
}

TBuffer NitroStop() {  // the whoosh dies down
  TBuffer b = Silence(0.35);
  Add(b, TNoise{.Length = 0.35, .Amp = 1.0, .Attack = 0.01, .Decay = 0.12, .Cutoff = 4000,
                .CutoffEnd = 300, .Seed = 11});
  Add(b, TTone{.Length = 0.3, .Freq = 600, .FreqEnd = 150, .Wave = W::Saw, .Amp = 0.15,
               .Decay = 0.1});
  return b;
}

TBuffer EmptyNitro() {  // nothing left: two dull buzzes
  TBuffer b = Silence(0.3);
  for (double at : {0.0, 0.15})
    Add(b, TTone{.Start = at, .Length = 0.11, .Freq = 110, .Wave = W::Square, .Amp = 0.4,
                 .Release = 0.03});
  return b;
}

TBuffer QixHitField() {  // an enemy hits a wall: a low thud
  TBuffer b = Silence(0.16);
  Add(b, TTone{.Length = 0.16, .Freq = 160, .FreqEnd = 70, .Amp = 0.8, .Attack = 0.001,
               .Decay = 0.05});
  Add(b, TNoise{.Length = 0.05, .Amp = 0.5, .Decay = 0.015, .Cutoff = 1500, .Seed = 3});
  return b;
}

TBuffer QixHitQix() {  // two enemies clink: inharmonic metal
  TBuffer b = Silence(0.3);
  const std::pair<double, double> partials[] = {{1250, 0.4}, {1873, 0.3}, {2690, 0.2}, {3420, 0.1}};
  for (auto [f, a] : partials)
    Add(b, TTone{.Length = 0.3, .Freq = f, .Amp = a, .Attack = 0.001, .Decay = 0.07});
  return b;
}

TBuffer QixHitPlayer() {  // a zap
  TBuffer b = Silence(0.18);
  Add(b, TTone{.Length = 0.18, .Freq = 2400, .FreqEnd = 200, .Wave = W::Square, .Amp = 0.4,
               .Attack = 0.001, .Decay = 0.08});
  return b;
}

TBuffer LostLive() {  // falling sad three notes
  TBuffer b = Silence(0.9);
  Notes(b, {67, 64, 60}, 0.22, 0.45, W::Square, 0.3, 0.25);
  Add(b, TTone{.Start = 0.44, .Length = 0.45, .Freq = NoteFreq(60), .FreqEnd = NoteFreq(55),
               .Wave = W::Triangle, .Amp = 0.3, .Release = 0.2});
  return b;
}

TBuffer Solved() {  // a bright major arpeggio that rings out
  TBuffer b = Silence(1.0);
  Notes(b, {72, 76, 79, 84}, 0.11, 0.65, W::Triangle, 0.35, 0.35);
  return b;
}

TBuffer GameOver() {  // a slow descending minor line ending low
  TBuffer b = Silence(1.6);
  Notes(b, {60, 58, 55}, 0.35, 0.5, W::Saw, 0.25, 0.4);
  Add(b, TTone{.Start = 1.05, .Length = 0.55, .Freq = NoteFreq(51), .Wave = W::Saw, .Amp = 0.3,
               .Decay = 0.5, .Release = 0.25, .Vibrato = 0.01});
  return b;
}

TBuffer Warning() {  // time runs out: a two-tone alarm, looping over one second
  TBuffer b = Silence(1.0);
  for (int half = 0; half < 2; ++half) {
    const double f = half ? 660 : 880;
    for (size_t i = 0; i < b.size() / 2; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double gate = std::pow(std::sin(3.141592653589793 * t / 0.5), 2);
      const double p = 6.283185307179586 * f * t;
      b[i + half * b.size() / 2] +=
          static_cast<float>(0.5 * gate * (std::sin(p) + std::sin(3 * p) / 3));
    }
  }
  return b;
}

TBuffer Move() {  // the marker runs: a steady hum with a slight pulse, half a second a loop
  TBuffer b = Silence(0.5);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double w = 6.283185307179586 * t;
    // Every frequency is a multiple of 2 Hz, so the half second holds whole periods.
    const double hum = std::sin(96 * w) + 0.5 * std::sin(192 * w) + 0.3 * std::sin(288 * w) +
                       0.15 * std::sin(480 * w);
    b[i] = static_cast<float>(0.35 * (1 + 0.25 * std::sin(8 * w)) * hum);
  }
  return b;
}

TBuffer MoveSec() {  // a ball rolls: low rumble and soft knocks, half a second a loop
  TBuffer b = Silence(0.5);
  for (size_t i = 0; i < b.size(); ++i) {
    const double w = 6.283185307179586 * static_cast<double>(i) / kRate;
    b[i] = static_cast<float>(0.3 * (std::sin(50 * w) + 0.6 * std::sin(74 * w) +
                                     0.3 * std::sin(118 * w)));
  }
  // Knocks start and end inside the loop, so both its ends stay on the rumble alone.
  for (int k = 0; k < 4; ++k)
    Add(b, TNoise{.Start = 0.03 + 0.125 * k, .Length = 0.07, .Amp = 0.9, .Attack = 0.004,
                  .Decay = 0.02, .Release = 0.02, .Cutoff = 700, .Seed = 101u + k});
  return b;
}

TBuffer BonusIn() {  // a bonus appears: sparkling upward chirps
  TBuffer b = Silence(0.35);
  for (int k = 0; k < 3; ++k)
    Add(b, TTone{.Start = 0.08 * k, .Length = 0.12, .Freq = 1200.0 + 400 * k,
                 .FreqEnd = 2000.0 + 500 * k, .Amp = 0.35, .Decay = 0.05});
  return b;
}

TBuffer BonusOut() {  // a bonus fades: a soft falling chirp
  TBuffer b = Silence(0.3);
  Add(b, TTone{.Length = 0.3, .Freq = 1400, .FreqEnd = 500, .Wave = W::Triangle, .Amp = 0.4,
               .Attack = 0.02, .Release = 0.1});
  return b;
}

TBuffer BonusCollect() {  // a good bonus: a coin's two notes
  TBuffer b = Silence(0.4);
  Add(b, TTone{.Length = 0.08, .Freq = NoteFreq(83), .Wave = W::Square, .Amp = 0.3});
  Add(b, TTone{.Start = 0.07, .Length = 0.33, .Freq = NoteFreq(88), .Wave = W::Square,
               .Amp = 0.3, .Decay = 0.12});
  return b;
}

TBuffer BadBonusCollect() {  // a bad bonus: a sour low tritone
  TBuffer b = Silence(0.45);
  for (int m : {43, 49})
    Add(b, TTone{.Length = 0.45, .Freq = NoteFreq(m), .FreqEnd = NoteFreq(m) * 0.9,
                 .Wave = W::Saw, .Amp = 0.3, .Decay = 0.25, .Release = 0.08});
  return b;
}

TBuffer NewHiScore() {  // a new best time among the five: a quick rising fanfare
  TBuffer b = Silence(1.2);
  Notes(b, {67, 72, 76, 79}, 0.1, 0.3, W::Square, 0.22, 0.2);
  for (int m : {72, 76, 79, 84})
    Add(b, TTone{.Start = 0.42, .Length = 0.78, .Freq = NoteFreq(m), .Wave = W::Triangle,
                 .Amp = 0.2, .Decay = 0.45, .Release = 0.2});
  return b;
}

TBuffer NoOne() {  // the best time of all: a longer fanfare ending on a held chord with vibrato
  TBuffer b = Silence(1.6);
  Notes(b, {60, 64, 67, 72, 67, 72}, 0.11, 0.25, W::Square, 0.2, 0.15);
  for (int m : {72, 76, 79, 84, 88})
    Add(b, TTone{.Start = 0.7, .Length = 0.9, .Freq = NoteFreq(m), .Wave = W::Saw, .Amp = 0.14,
                 .Attack = 0.02, .Decay = 0.6, .Release = 0.3, .Vibrato = 0.006});
  return b;
}

TBuffer Hinweis() {  // a hint: a gentle two-note chime
  TBuffer b = Silence(0.6);
  Add(b, TTone{.Length = 0.35, .Freq = NoteFreq(88), .Amp = 0.35, .Decay = 0.15});
  Add(b, TTone{.Start = 0.18, .Length = 0.42, .Freq = NoteFreq(84), .Amp = 0.35, .Decay = 0.2});
  return b;
}

TBuffer Phoenix() {  // rising again: a shimmering upward sweep
  TBuffer b = Silence(0.85);
  Add(b, TTone{.Length = 0.85, .Freq = 220, .FreqEnd = 1760, .Wave = W::Triangle, .Amp = 0.35,
               .Attack = 0.1, .Release = 0.25, .Vibrato = 0.02});
  Add(b, TTone{.Length = 0.85, .Freq = 330, .FreqEnd = 2640, .Amp = 0.2, .Attack = 0.2,
               .Release = 0.25, .Vibrato = 0.03});
  return b;
}

}  // namespace

const std::vector<TNamedSound>& DefaultSounds() {
  static const std::vector<TNamedSound> sounds = {
      {"Button", Button},           {"Start", Start},
      {"Stop", Stop},               {"Move", Move},
      {"Nitro", Nitro},             {"NitroStop", NitroStop},
      {"EmptyNitro", EmptyNitro},   {"QixHitField", QixHitField},
      {"QixHitQix", QixHitQix},     {"LostLive", LostLive},
      {"Solved", Solved},           {"GameOver", GameOver},
      {"Warning", Warning},         {"BonusIn", BonusIn},
      {"BonusOut", BonusOut},       {"BonusCollect", BonusCollect},
      {"BadBonusCollect", BadBonusCollect}, {"NewHiScore", NewHiScore},
      {"NoOne", NoOne},             {"Hinweis", Hinweis},
      {"Phoenix", Phoenix},         {"ButtonKlick", ButtonKlick},
      {"MoveSec", MoveSec},         {"QixHitPlayer", QixHitPlayer},
  };
  return sounds;
}

void GenerateSounds(const std::filesystem::path& out) {
  std::filesystem::create_directories(out / "Sounds");
  for (const TNamedSound& s : DefaultSounds()) {
    TBuffer b = s.Make();
    Normalize(b, 0.8);
    WriteFile((out / "Sounds" / ("Default_" + s.Name + ".K7V")).string(), WavFile(b));
  }
}

}  // namespace gen
