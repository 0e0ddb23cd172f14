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

// The install check and the best times do not raise: the list names itself, a best-time file
// too large counts as empty places and names the size once.
TEST_F(FileLimits, TheInstallCheckAndTheBestTimesRefuseAFileOverItsLimitWithoutRaising) {
  dir.Put("FILELIST.TXT", std::string(TFileLimits::Text.Bytes + 1, 'x'));
  EXPECT_EQ(TCheckSystem2D::CheckFileList(), "FILELIST.TXT");

  const char* name = "Pics\\Demo\\Hiscore1_5.txt";
  dir.Put("Pics/Demo/Hiscore1_5.txt", std::string(TFileLimits::BestTimes.Bytes + 1, '\n'));
  const std::string problem = TGlobal::LoadHiscores(name);
  EXPECT_NE(problem.find(name), std::string::npos) << problem;
  EXPECT_NE(problem.find("bytes, more than the"), std::string::npos) << problem;
  ASSERT_EQ(TGlobal::Vars.Hiscores.Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(TGlobal::IsTimeLine(TGlobal::Vars.Hiscores[i]));
}

TEST_F(FileLimits, EveryKindHoldsTheLargestOneAPlayerCanMake) {
  // Five places, each a time and a name of 255 characters, with CR LF.
  EXPECT_GE(TFileLimits::BestTimes.Bytes, 5u * (8 + 255 + 2));
}

}  // namespace
