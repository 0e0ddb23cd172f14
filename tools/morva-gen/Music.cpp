// The two music tracks, "Music/Default.ogg" and "Music/Calm.ogg": chords, an arpeggio and a
// bass line, each rendered as one seamless loop (note tails wrap round to the start).
#include <vector>

#include "tools/morva-gen/Generator.h"
#include "tools/morva-gen/Synth.h"

namespace gen {

namespace {

struct TChord {
  int Root;                 // MIDI note of the bass
  std::vector<int> Tones;   // MIDI notes of the chord, low to high
};

struct TSong {
  double Beat;              // seconds
  int BeatsPerBar;
  std::vector<TChord> Bars;
  std::vector<int> Pattern; // arpeggio steps (indices into the chord's tones), one per half beat
  TWave ArpWave;
  double ArpDecay;
};

TBuffer Render(const TSong& s) {
  const double bar = s.Beat * s.BeatsPerBar;
  TBuffer b = Silence(bar * static_cast<double>(s.Bars.size()));
  const double step = s.Beat / 2;
  for (size_t i = 0; i < s.Bars.size(); ++i) {
    const TChord& c = s.Bars[i];
    const double at = bar * static_cast<double>(i);
    // Pad: two slightly detuned voices per tone, slow in and out.
    for (int m : c.Tones)
      for (double detune : {0.998, 1.002})
        Add(b, TTone{.Start = at, .Length = bar + 0.5, .Freq = NoteFreq(m) * detune,
                     .Amp = 0.05, .Attack = 0.4, .Release = 0.7}, true);
    // Bass on the root, once a beat pair.
    for (int k = 0; k < s.BeatsPerBar; k += 2)
      Add(b, TTone{.Start = at + s.Beat * k, .Length = s.Beat * 2, .Freq = NoteFreq(c.Root),
                   .Wave = TWave::Triangle, .Amp = 0.22, .Attack = 0.01, .Decay = 0.7,
                   .Release = 0.1}, true);
    // Arpeggio: the pattern over the chord's tones, an octave up in every second half.
    const int lift = i >= s.Bars.size() / 2 ? 12 : 0;
    const int steps = s.BeatsPerBar * 2;
    for (int k = 0; k < steps; ++k) {
      const size_t p = s.Pattern[static_cast<size_t>(k) % s.Pattern.size()];
      const int note = c.Tones[p % c.Tones.size()] + 12 + (p >= c.Tones.size() ? 12 : 0) + lift;
      Add(b, TTone{.Start = at + step * k, .Length = 0.9, .Freq = NoteFreq(note),
                   .Wave = s.ArpWave, .Amp = 0.13, .Attack = 0.004, .Decay = s.ArpDecay,
                   .Release = 0.2}, true);
    }
  }
  Normalize(b, 0.7);
  return b;
}

TBuffer DefaultTrack() {  // C major, 4/4 at 96 beats a minute, 16 bars: 40 seconds
  const TChord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}},
      G{43, {55, 59, 62}}, Em{40, {55, 59, 64}}, Dm{38, {57, 62, 65}};
  return Render(TSong{.Beat = 0.625, .BeatsPerBar = 4,
                      .Bars = {C, Am, F, G, C, Em, F, G, Am, Em, F, C, Dm, G, C, G},
                      .Pattern = {0, 1, 2, 3, 2, 1, 2, 1}, .ArpWave = TWave::Triangle,
                      .ArpDecay = 0.22});
}

TBuffer CalmTrack() {  // A minor, 3/4 at 80 beats a minute, 16 bars: 36 seconds
  const TChord Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, C{48, {55, 60, 64}},
      G{43, {55, 59, 62}}, Dm{38, {57, 62, 65}}, E{40, {56, 59, 64}};
  return Render(TSong{.Beat = 0.75, .BeatsPerBar = 3,
                      .Bars = {Am, F, C, G, Am, F, E, E, Dm, Am, F, C, Dm, Am, E, Am},
                      .Pattern = {0, 2, 1, 3, 2, 1}, .ArpWave = TWave::Sine, .ArpDecay = 0.4});
}

}  // namespace

const std::vector<TNamedMusic>& MusicTracks() {
  static const std::vector<TNamedMusic> tracks = {{"Default", DefaultTrack}, {"Calm", CalmTrack}};
  return tracks;
}

void GenerateMusic(const std::filesystem::path& out) {
  std::filesystem::create_directories(out / "Music");
  for (const TNamedMusic& m : MusicTracks())
    WriteFile((out / "Music" / (m.Name + ".ogg")).string(), OggFile(m.Make(), 0.4f));
}

}  // namespace gen
