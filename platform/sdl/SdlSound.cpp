#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>

#include "platform/sound/SoundHeader.h"

namespace {

int ToMixVolume(int volume) { return volume * MIX_MAX_VOLUME / 255; }

class TSdlSound : public TSoundBackend {
 public:
  ~TSdlSound() override {
    if (open_) Close();
    QuitAudio();
  }

  bool DevicePresent() override {
    if (!InitAudio()) return false;
    // -1 means the driver cannot list its devices; it still has its default one.
    return SDL_GetNumAudioDevices(0) != 0;
  }

  float Version() override { return 3.75f; }

  bool Open(int MixRate, int Channels) override {
    if (open_ || !InitAudio()) return false;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MixRate, AUDIO_S16SYS, 2, 1024) != 0) {
      Mix_Quit();
      return false;
    }
    channels_ = Mix_AllocateChannels(Channels);
    open_ = true;
    return true;
  }

  void Close() override {
    if (!open_) return;
    for (int c = 0; c < channels_; ++c) Mix_HaltChannel(c);
    Mix_HaltMusic();
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    for (auto& [id, music] : musics_) FreeMusicItem(music);
    chunks_.clear();
    musics_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    open_ = false;
    channels_ = 0;
  }

  int LoadSample(const uint8_t* Data, size_t Size) override {
    // The chunk holds decoded samples: the reader is closed here on every path.
    return Keep(chunks_, Data, Size, [](SDL_RWops* rw) {
      Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
      SDL_RWclose(rw);
      return chunk;
    });
  }

  void FreeSample(int Id) override {
    auto it = chunks_.find(Id);
    if (it == chunks_.end()) return;
    for (int c = 0; c < channels_; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
  }

  int PlaySample(int Id, bool Loop) override {
    auto it = chunks_.find(Id);
    if (it == chunks_.end()) return -1;
    // The free channel is picked here so that -1 never reaches the mixer.
    for (int c = 0; c < channels_; ++c) {
      if (Mix_Playing(c)) continue;
      Mix_Volume(c, MIX_MAX_VOLUME);
      return Mix_PlayChannel(c, it->second, Loop ? -1 : 0) == c ? c : -1;
    }
    return -1;
  }

  void StopChannel(int Channel) override {
    if (Channel >= 0 && Channel < channels_) Mix_HaltChannel(Channel);
  }

  void SetChannelVolume(int Channel, int Volume) override {
    if (Channel >= 0 && Channel < channels_) Mix_Volume(Channel, ToMixVolume(Volume));
  }

  int OpenMusic(const uint8_t* Data, size_t Size) override {
    // The music reads on while it plays: its reader is kept with it and closed by FreeMusicItem.
    return Keep(musics_, Data, Size, [](SDL_RWops* rw) -> TMusic* {
      Mix_Music* music = Mix_LoadMUS_RW(rw, 0);
      if (music == nullptr) {
        SDL_RWclose(rw);
        return nullptr;
      }
      return new TMusic{music, rw};
    });
  }

  bool PlayMusic(int Id, bool Loop) override {
    auto it = musics_.find(Id);
    if (it == musics_.end()) return false;
    return Mix_PlayMusic(it->second->Music, Loop ? -1 : 1) == 0;
  }

  bool MusicPlaying() override { return open_ && Mix_PlayingMusic() != 0; }

  void StopMusic() override {
    if (open_) Mix_HaltMusic();
  }

  void SetMusicVolume(int Volume) override {
    if (open_) Mix_VolumeMusic(ToMixVolume(Volume));
  }

  void FreeMusic(int Id) override {
    auto it = musics_.find(Id);
    if (it == musics_.end()) return;
    FreeMusicItem(it->second);
    musics_.erase(it);
  }

 private:
  struct TMusic {
    Mix_Music* Music;
    SDL_RWops* Source;
  };

  static void FreeMusicItem(TMusic* music) {
    Mix_FreeMusic(music->Music);  // halts it first when it plays
    SDL_RWclose(music->Source);
    delete music;
  }

  bool InitAudio() {
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    initedAudio_ = true;
    return true;
  }

  void QuitAudio() {
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio_ = false;
  }

  // Loads one item from a memory image and keeps it under a new id; 0 when that fails or the
  // header is one the mixer must not see. Load owns the reader it is given.
  template <class T, class LoadRw>
  int Keep(std::map<int, T*>& into, const uint8_t* data, size_t size, LoadRw load) {
    if (size > size_t(INT32_MAX)) return 0;  // SDL takes the size as an int
    if (!SoundHeader::Accepted(data, size)) return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) return 0;
    T* item = load(rw);
    if (item == nullptr) return 0;
    into[nextId_] = item;
    return nextId_++;
  }

  bool initedAudio_ = false;
  bool open_ = false;
  int channels_ = 0;
  int nextId_ = 1;
  std::map<int, Mix_Chunk*> chunks_;
  std::map<int, TMusic*> musics_;
};

}  // namespace

std::unique_ptr<TSoundBackend> MakeSdlSoundBackend() { return std::make_unique<TSdlSound>(); }
