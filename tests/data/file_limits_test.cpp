// Every data reader refuses a file over its kind's size limit by name, and reads one at it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/u_CheckSystem2D.h"
#include "data/u_FileLimits.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalSettings.h"
#include "data/u_GlobalTexts.h"
#include "data/u_K7Sound.h"
#include "tests/data/DataFixture.h"

namespace {

using FileLimits = DataFixture;

struct TReader {
  const char* File;  // on disk
  const char* Name;  // as the game spells it
  rtl::DataFolder::TSizeLimit Limit;
  std::function<void()> Read;
};

bool SizeRefusal(const TRaised& r) { return r.Raised && r.Names("bytes, more than the"); }

TEST_F(FileLimits, EachReaderRefusesAFileOverItsKindsLimit) {
  int32_t sample = 0, stream = 0;
  rtl::TMemoryStream music;
  const TReader readers[] = {
      {"Langs/GAME.txt", "Langs\\GAME.txt", TFileLimits::Text, [] { TGlobal::LoadLanguageTexts(0, false); }},
      {"Info/info.txt", "Info\\info.txt", TFileLimits::Text, [] { TGlobal::InfoText(); }},
      {"Info/manual.rtf", "Info\\manual.rtf", TFileLimits::Manual, [] { TGlobal::LoadManual("Info\\manual.rtf"); }},
      {"GAME.CFG", "GAME.CFG", TFileLimits::Text, [] { TGlobal::LoadGameConfig(); }},
      {"FILELIST.TXT", "FILELIST.TXT", TFileLimits::Text, [] { TCheckSystem2D::CheckFileList(); }},
      {"Pics/Demo/Hiscore1_5.txt", "Pics\\Demo\\Hiscore1_5.txt", TFileLimits::BestTimes,
       [] { TGlobal::LoadHiscores("Pics\\Demo\\Hiscore1_5.txt"); }},
      {"Sounds/a.K7V", "Sounds\\a.K7V", TFileLimits::Sound, [&] { TK7Sound::LoadSample("Sounds\\a.K7V", sample, 0); }},
      {"Music/Calm.ogg", "Music\\Calm.ogg", TFileLimits::Music,
       [&] { TK7Sound::OpenStream("Music\\Calm.ogg", music, stream, 0); }},
  };
  for (const TReader& r : readers) {
    // One line of text: every text reader takes it, none finds a number in it.
    dir.Put(r.File, std::string(r.Limit.Bytes, 'x'));
    TRaised at;
    try {
      r.Read();
    } catch (const rtl::Error& e) {
      at = TRaised{e.Kind(), e.what(), true};
    }
    EXPECT_FALSE(SizeRefusal(at)) << r.Name << ": " << at.Message;

    dir.Put(r.File, std::string(r.Limit.Bytes + 1, 'x'));
    const TRaised over = RaisedBy(r.Read);
    EXPECT_EQ(over.Kind, rtl::ErrorKind::Range) << r.Name;
    EXPECT_TRUE(SizeRefusal(over) && over.Names(r.Name) && over.Names(r.Limit.Kind)) << r.Name << ": " << over.Message;
    std::filesystem::remove(dir.Path() / r.File);
  }
}

TEST_F(FileLimits, EveryKindHoldsTheLargestOneAPlayerCanMake) {
  // Five places, each a time and a name of 255 characters, with CR LF.
  EXPECT_GE(TFileLimits::BestTimes.Bytes, 5u * (8 + 255 + 2));
}

}  // namespace
