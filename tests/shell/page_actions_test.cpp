// What the menu pages do, on the real main window over the game's own data folder.
#include <gtest/gtest.h>

#include <string>

#include "data/u_CheckSystem2D.h"
#include "data/u_Global.h"
#include "data/u_GlobalHiscores.h"
#include "data/u_GlobalTexts.h"
#include "data/u_PicSet.h"
#include "game/u_Game.h"
#include "platform/ui/PdfWriter.h"
#include "platform/ui/RichPdf.h"
#include "platform/ui/SkinButton.h"
#include "platform/ui/SkinLabel.h"
#include "platform/ui/SkinListBox.h"
#include "shell/MainUnit.h"
#include "shell/u_PanelMenu.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ErrorKind.h"

namespace {

// A case calls Open first, then uses Build to put a page on the panel or RunButtonAction(page,
// action) to do what a button of that page does without a click. The action takes its page by
// number, so a case can run one of page 1 and then build page 2.
class PageActions : public ShellFixture {
 protected:
  // The main window with a player, the menu open on page 1 over picture 1 of Demo.
  void Open() {
    // The settings are written before Create so that the window starts from them.
    PutGameCfg("Anna", "Demo");
    Create();
    // errors[0] is evaluated when the assertion fails, so it is not read from an empty list. A
    // failing ASSERT leaves Open alone; the calling case goes on after it.
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(s.CurrentPage, 1);
  }
  // CurrentPage is set before the build because an action record in a page file runs the action of
  // CurrentPage, not that of the number given to BuildPage.
  void Build(uint8_t page) {
    s.CurrentPage = page;
    TPanelMenu::BuildPage(page);
  }
  TGame::TPicSet& pic = TGame::PicSet;
};

TEST_F(PageActions, TheNameEntryTakesTheTrimmedNameOrJohnDoe) {
  Open();
  const struct { const char* typed; const char* name; } cases[] = {{"  Kim \t", "Kim"}, {"   ", "John Doe"}, {"", "John Doe"}};
  for (const auto& c : cases) {
    s.NameEditBuffer = c.typed;
    // The second case starts with "Kim" as the player, so its "John Doe" shows that a blank entry
    // on this page replaces the earlier name instead of keeping it.
    TPanelMenu::RunButtonAction(98, 7);
    EXPECT_EQ(g.PlayerName, c.name) << '"' << c.typed << '"';
  }
  // The leave action of 1 keeps the old name for an empty one; other values commit nothing.
  g.PlayerName = "Anna";
  // Two blanks trim to nothing: the commit still returns true, keeps "Anna" and empties the
  // buffer.
  s.NameEditBuffer = "  ";
  EXPECT_TRUE(TPanelMenu::CommitEditedName(1));
  EXPECT_EQ(g.PlayerName, "Anna");
  EXPECT_EQ(s.NameEditBuffer, "");
  s.NameEditBuffer = "Bo";
  // A leave action of 2 also returns true but leaves both the name and the buffer alone, which is
  // why the next commit with 1 can take "Bo" without it being typed again.
  EXPECT_TRUE(TPanelMenu::CommitEditedName(2));
  EXPECT_EQ(g.PlayerName, "Anna");
  EXPECT_TRUE(TPanelMenu::CommitEditedName(1));
  EXPECT_EQ(g.PlayerName, "Bo");
}

// A restart and a load both end in the fade-in, so the case tells them apart by a marker: 77 in
// LoadedOppsSet survives a restart, while a load writes the set's own number, 0, over it.
TEST_F(PageActions, PlayOnThePictureSetsPageRestartsOrLoadsAndFadesIn) {
  Open();
  TPanelMenu::RunButtonAction(1, 1);  // the main page's "Pictures" saves the choice
  Build(2);
  TGame::Vars.LoadedOppsSet = 77;  // a load would read the level's sprite set again
  TPanelMenu::RunButtonAction(2, 1);  // unchanged: the level restarts, nothing is loaded
  EXPECT_EQ(TGame::Vars.LoadedOppsSet, 77);
  EXPECT_EQ(g.MenuVisible, 0);
  EXPECT_EQ(g.GameState, TGame::gsFadeIn);

  form->ToggleMenu(false);
  // Saves set Demo and picture 1 as the choice to compare with, so that picture 2 below counts as
  // a change.
  TPanelMenu::RunButtonAction(1, 1);
  Build(2);
  pic.Selected = 2;  // another picture of the same set
  TPanelMenu::RunButtonAction(2, 1);
  EXPECT_EQ(TGame::Vars.LoadedOppsSet, 0);
  EXPECT_EQ(TGame::Vars.GameStat.EnemyCount, 1) << "picture 2 of Demo has one field enemy";
  EXPECT_EQ(pic.SavedSelected, 2) << "the picture now played is the one a later cancel keeps";
  EXPECT_EQ(g.GameState, TGame::gsFadeIn);
}

TEST_F(PageActions, SetNamesCompareExactlyAndCancelRestoresOnlyWhatChanged) {
  Open();
  TPanelMenu::RunButtonAction(1, 1);
  Build(2);
  // The picture number alone would be put back even if the names were compared without regard to
  // case; "demo" turning back into "Demo" is what proves the exact comparison.
  pic.SetName = "demo";  // differs in case only: changed
  pic.Selected = 3;
  TPanelMenu::RunButtonAction(2, 0);
  EXPECT_EQ(pic.SetName, "Demo");
  EXPECT_EQ(pic.Selected, 1);
  // Load on page 2 loads a changed choice and makes it the saved one.
  pic.Selected = 2;
  // The cancel above put Selected back to 1, so 2 differs from the saved choice again and is
  // loaded; the single enemy identifies picture 2.
  TPanelMenu::RunButtonAction(2, 2);
  EXPECT_EQ(TGame::Vars.GameStat.EnemyCount, 1);
  EXPECT_EQ(pic.SavedSelected, 2);
  // Loading moved the saved choice from 1 to 2, so this cancel finds nothing changed and leaves
  // picture 2 selected.
  TPanelMenu::RunButtonAction(2, 0);
  EXPECT_EQ(pic.Selected, 2) << "cancel keeps the picture that was loaded";
}

// Set and picture equal the saved choice here, which would normally mean a restart. With no board
// there is no level to restart, so the play action has to load one.
TEST_F(PageActions, WithoutALoadedLevelAChoiceCountsAsChanged) {
  Open();
  TPanelMenu::RunButtonAction(1, 1);
  Build(2);
  TGame::Vars.Board.reset();
  TGame::Vars.Movables = {};
  TPanelMenu::RunButtonAction(2, 1);
  ASSERT_NE(TGame::Vars.Board, nullptr) << "the picture is loaded, not restarted";
  EXPECT_EQ(g.GameState, TGame::gsFadeIn);
}

TEST_F(PageActions, TheGalleryNeverMovesThePicturePlayed) {
  Open();
  // Picture 3 is chosen before the gallery opens, so the saved 3 can be told from the 1 the
  // gallery shows.
  pic.Selected = 3;
  TPanelMenu::RunButtonAction(1, 3);  // "Gallery": saves the choice and shows picture 1
  EXPECT_EQ(pic.Selected, 1);
  Build(15);
  // The list's index decides which set ListClick shows: index 1 is Kosmos.
  form->ListBox1->SetItemIndex(1);  // another set, then back to the first
  TPanelMenu::ListClick(15);
  EXPECT_EQ(pic.SetName, "Kosmos");
  // Run while Kosmos is on show: had this action saved the browsed picture, SavedSelected would no
  // longer be 3.
  TPanelMenu::RunButtonAction(15, 3);
  EXPECT_EQ(pic.SavedSelected, 3) << "browsing keeps the saved choice";
  TPanelMenu::RunButtonAction(15, 1);
  EXPECT_EQ(pic.SetName, "Demo");
  EXPECT_EQ(pic.Selected, 3) << "nothing won: the boxes it checks do not pick picture 1";
}

TEST_F(PageActions, TheOptionsShowTheSettingsAndTheVolume) {
  Open();
  // The first two fields say what the machine can do, the rest what the player chose. An
  // unavailable device wins over the setting: the second case has full screen and sound on, yet
  // both boxes must be clear and disabled.
  struct Case {
    uint8_t displayOk, soundOk, fullScreen, soundOn, cursor, language, volume;
    const char* volumeText;
  };
  // The volume runs from 0 to 255 and is shown as a percentage: 153 of 255 is 60%. Zero shows the
  // language's word for off instead of 0%. The byte E4 is the a-umlaut in the single-byte text the
  // labels hold.
  const Case cases[] = {{1, 1, 1, 1, 2, 0, 153, "Music volume: 60%"},
                        {0, 0, 1, 1, 0, 1, 0, "Musiklautst\xE4rke: aus"},
                        {1, 1, 0, 0, 1, 0, 255, "Music volume: 100%"}};
  for (const Case& c : cases) {
    g.DisplayModeAvailable = c.displayOk;
    TCheckSystem2D::Vars.SoundAvailable = c.soundOk;
    g.FullScreen = c.fullScreen;
    g.SoundOn = c.soundOn;
    g.CursorMode = c.cursor;
    g.Volume = c.volume;
    g.Language = c.language;
    // The label takes its words from the loaded texts, so these are switched together with the
    // language number.
    TGlobal::LoadLanguageTexts(c.language, false);
    // The second case leaves boxes disabled; enabling them here keeps one case from deciding what
    // the next one sees. Slots of the array can be null.
    for (auto* box : form->CheckRadioBoxes)
      if (box) box->Enabled = true;
    Build(10);
    SCOPED_TRACE(c.volumeText);
    EXPECT_EQ(form->CheckRadioBox1->Checked(), c.displayOk && c.fullScreen);
    EXPECT_EQ(form->CheckRadioBox1->Enabled, bool(c.displayOk));
    EXPECT_EQ(form->CheckRadioBox2->Checked(), c.soundOk && c.soundOn);
    EXPECT_EQ(form->CheckRadioBox2->Enabled, bool(c.soundOk));
    EXPECT_EQ(form->CheckRadioBox3->Checked(), c.cursor != 0);
    EXPECT_TRUE(c.language == 0 ? form->CheckRadioBox4->Checked() : form->CheckRadioBox5->Checked());
    EXPECT_EQ(form->Label3->Caption, c.volumeText);
    EXPECT_EQ(form->Trackbar1->Value(), c.volume);
    EXPECT_EQ(s.TrackbarGuard, 0);
  }
}

TEST_F(PageActions, TheCursorBoxPicksTheCursorTheScreenCanShow) {
  Open();
  Build(10);
  struct Case {
    bool checked;
    int8_t windows;
    uint16_t bits;
    uint8_t mode;
  };
  // Mode 2 needs both version 6 and enough colours: 16 bits will do, 8 bits fall back to mode 1,
  // and so does version 5 at 32 bits. A cleared box gives 0 whatever the screen can show.
  for (const Case& c : {Case{true, 6, 32, 2}, Case{true, 6, 16, 2}, Case{true, 6, 8, 1}, Case{true, 5, 32, 1},
                        Case{false, 6, 32, 0}}) {
    g.WindowsVersion = c.windows;
    g.ScreenBitsPerPixel = c.bits;
    form->CheckRadioBox3->SetChecked(c.checked);
    TPanelMenu::CheckClick(10, 3);
    // The cast to int prints the version as a number; an int8_t would be streamed as a character.
    EXPECT_EQ(g.CursorMode, c.mode) << int(c.windows) << " " << c.bits;
  }
}

TEST_F(PageActions, CancellingTheOptionsPutsBackWhatThePageChanged) {
  Open();
  g.SoundOn = 1;
  // Version 6 at 32 bits makes the ticked cursor box choose mode 2. The ASSERT_NE below makes sure
  // this differs from the starting mode, as cancel would otherwise have nothing visible to undo.
  g.WindowsVersion = 6;
  g.ScreenBitsPerPixel = 32;
  // The snapshot cancel returns to is taken here, so it must follow the settings above and come
  // before the first click on page 10.
  TPanelMenu::RunButtonAction(1, 1);  // saves language, cursor, sound and display
  Build(10);
  const uint8_t fullScreen = g.FullScreen, cursor = g.CursorMode;
  ASSERT_NE(cursor, 2);
  TPanelMenu::CheckClick(10, 11);  // German
  EXPECT_EQ(g.Language, 1);
  form->CheckRadioBox3->SetChecked(true);
  TPanelMenu::CheckClick(10, 3);
  form->CheckRadioBox2->SetChecked(false);
  TPanelMenu::CheckClick(10, 2);
  EXPECT_EQ(g.SoundOn, 0);
  TPanelMenu::CheckClick(10, 1);  // the display switches at once
  EXPECT_NE(g.FullScreen, fullScreen);
  EXPECT_TRUE(Application->OnIdle) << "the frame loop is back after the switch";
  TPanelMenu::RunButtonAction(10, 2);
  EXPECT_EQ(g.Language, 0);
  // The texts themselves must be loaded again, not just the language number put back.
  EXPECT_EQ(TGlobal::Vars.LanguageTexts->operator[](0), "Music volume: ");
  EXPECT_EQ(g.CursorMode, cursor);
  EXPECT_EQ(g.SoundOn, 1);
  EXPECT_EQ(g.FullScreen, fullScreen);
  EXPECT_TRUE(Application->OnIdle);
  // With nothing changed, cancel switches nothing.
  const int switches = backend.Window(form->Handle()).FullScreen;
  TPanelMenu::RunButtonAction(10, 2);
  EXPECT_EQ(backend.Window(form->Handle()).FullScreen, switches);
  EXPECT_EQ(g.FullScreen, fullScreen);
}

TEST_F(PageActions, OkTakesTheVolumeFromTheBar) {
  Open();
  Build(10);
  form->Trackbar1->SetValue(40);
  TPanelMenu::RunButtonAction(10, 1);
  EXPECT_EQ(g.Volume, 40);
  // With the maximum at 300 the bar can stand at 290, which is more than the volume's 255. Both
  // the change and the OK action raise the range error, and the volume stays 40 instead of
  // wrapping to 290 - 256 = 34.
  form->Trackbar1->SetMaxValue(300);
  EXPECT_EQ(KindOf([&] { form->Trackbar1->SetValue(290); }), rtl::ErrorKind::Range);
  EXPECT_EQ(KindOf([] { TPanelMenu::RunButtonAction(10, 1); }), rtl::ErrorKind::Range);
  EXPECT_EQ(g.Volume, 40);
}

TEST_F(PageActions, TheManualPageLoadsTheManualOfTheLanguage) {
  Open();
  for (uint8_t language : {0, 1}) {
    g.Language = language;
    Build(11);
    ASSERT_GT(form->RichEdit1->Lines.Count(), 3) << int(language);
    const std::string first = form->RichEdit1->Lines[0];
    EXPECT_EQ(first.find(language == 0 ? "Manual" : "Anleitung") != std::string::npos, true) << first;
  }
}

TEST_F(PageActions, ThePrintDialogSpeaksTheGamesLanguage) {
  Open();
  struct Case {
    uint8_t language;
    const char *caption, *printTo, *pdf, *cancel, *savedAs;
  };
  const Case cases[] = {{0, "Print", "Print to:", "PDF file", "Cancel", "Saved as: "},
                        {1, "Drucken", "Drucken auf:", "PDF-Datei", "Abbrechen", "Speichern unter: "}};
  for (const Case& c : cases) {
    g.Language = c.language;
    Build(11);
    std::vector<std::string> shown;
    // The runner stands in for the modal loop and is called while the action below is still
    // running, so the dialog is read while it is open. The reference cast throws if some other box
    // is shown.
    Ui::SetModalRunner([&](TModalBox& box) {
      auto& dlg = dynamic_cast<TPrintDialogBox&>(box);
      shown.push_back(dlg.Caption);
      // Info is left out here because its text is read further down, after a target has been
      // chosen.
      for (int32_t i = 0; i < dlg.ControlCount(); ++i)
        if (auto* l = dynamic_cast<TbsSkinStdLabel*>(dlg.Controls(i)); l && l != dlg.Info) shown.push_back(l->Caption);
      shown.push_back(dlg.List->Items[0]);
      dlg.List->SetItemIndex(0);
      dlg.List->OnListBoxClick();
      // Just the prefix is compared, so the file name that follows it does not matter.
      shown.push_back(dlg.Info->Caption.substr(0, std::string(c.savedAs).size()));
      shown.push_back(dlg.OkButton->Caption);
      shown.push_back(dlg.CancelButton->Caption);
      box.ModalResult = box.CancelResult;
    });
    // Going back to the game's folder afterwards fails here: the test program has none beside it.
    EXPECT_EQ(KindOf([] { TPanelMenu::RunButtonAction(11, 2); }), rtl::ErrorKind::InOut);
    // The runner holds a reference to shown, which ends with this pass of the loop, so it is
    // removed first.
    Ui::SetModalRunner(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{c.caption, c.printTo, c.pdf, c.savedAs, "OK", c.cancel}))
        << int(c.language);
  }
}

// The side panel's plate on the level background begins at x = 597: a page over it would cover
// the panel's labels (NITRO, LIVES).
TEST_F(PageActions, EveryPageLiesOverThePlayFieldClearOfTheSidePanel) {
  Open();
  constexpr int32_t sidePanelLeft = 597;
  for (uint8_t language : {0, 1})
    for (uint8_t page : {98, 1, 2, 10, 11, 15, 97, 99}) {
      g.Language = language;
      Build(page);
      const TbsSkinExPanel& p = *form->MenuPanel;
      EXPECT_GE(p.Left, 0) << int(language) << " page " << int(page);
      // The right edge is exclusive: a page with Left + Width = 597 has its last column at 596 and
      // still passes.
      EXPECT_LE(p.Left + p.Width, sidePanelLeft) << int(language) << " page " << int(page);
      EXPECT_GE(p.Top, 0) << int(language) << " page " << int(page);
      EXPECT_LE(p.Top + p.Height, 600) << int(language) << " page " << int(page);
    }
}

// A control shows only inside its parent: a page whose control reaches past the page, or whose
// label's text is larger than its box, would be cut.
void ExpectInside(TControl& parent, const std::string& path) {
  for (int32_t i = 0; i < parent.ControlCount(); ++i) {
    TControl& c = *parent.Controls(i);
    // A hidden control is skipped together with everything inside it.
    if (!c.Visible) continue;
    c.Settle();
    const std::string name = path + "/" + c.Name;
    // Left and Top count from the parent's corner, so they are compared with its width and height
    // and not with its own position.
    EXPECT_TRUE(c.Left >= 0 && c.Top >= 0 && c.Left + c.Width <= parent.Width && c.Top + c.Height <= parent.Height)
        << name << " at " << c.Left << "," << c.Top << " " << c.Width << "x" << c.Height;
    if (auto* l = dynamic_cast<const TbsSkinStdLabel*>(&c)) {
      const TTextSize e = Text::MultiLineExtent(l->TextFont(), l->Caption);
      EXPECT_TRUE(e.cx <= l->Width && e.cy <= l->Height) << name << " needs " << e.cx << "x" << e.cy;
    }
    // The path grows with each level, so a failure names the control together with its parents.
    ExpectInside(c, name);
  }
}

TEST_F(PageActions, EveryPagesControlsAndTextsFitInsideThePage) {
  Open();
  for (uint8_t language : {0, 1})
    for (uint8_t page : {98, 1, 2, 10, 11, 15, 97, 99}) {
      SCOPED_TRACE(std::to_string(language) + " page " + std::to_string(page));
      g.Language = language;
      Build(page);
      ExpectInside(*form->MenuPanel, "");
    }
}

TEST_F(PageActions, AboutGoesBackToTheManualItWasOpenedFrom) {
  Open();
  for (uint8_t language : {0, 1}) {
    g.Language = language;
    Build(11);
    // The same Button2 is passed both times: what it does follows from the page that is up, About
    // on page 11 and Back on page 97.
    form->Button1Click(form->Button2);  // About
    ASSERT_EQ(s.CurrentPage, 97) << int(language);
    form->Button1Click(form->Button2);  // Back
    EXPECT_EQ(s.CurrentPage, 11) << int(language);
    EXPECT_GT(form->RichEdit1->Lines.Count(), 3) << "the manual is shown again";
  }
}

// The manual ends with the sound credits in both languages: scrolled to the end the box shows
// the credit line whole as its last line, and the printed PDF holds it too.
TEST_F(PageActions, TheWholeManualShowsAndPrintsInBothLanguages) {
  Open();
  // The checks below expect the last credit line at the end and entry 1 just before it, which fits
  // a list of three lines.
  const std::string credit = TGlobal::ManualCreditLines().back();
  for (uint8_t language : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "language " << int(language));
    g.Language = language;
    Build(11);
    TbsSkinRichEdit& edit = *form->RichEdit1;
    ASSERT_GT(edit.Lines.Count(), 3);
    EXPECT_EQ(edit.Lines[edit.Lines.Count() - 1], credit);
    EXPECT_EQ(edit.Lines[edit.Lines.Count() - 2], TGlobal::ManualCreditLines()[1]);
    // A thousand notches down is far past the end of the text, so the box stops at its lowest
    // position.
    edit.MouseWheel(-1000 * WheelNotch);
    ASSERT_GT(edit.ScrollY(), 0) << "the manual is taller than its box";
    // ContentHeight - ScrollY is what remains from the top of the view downwards; if it is no more
    // than the view's height, the end of the text is in sight.
    EXPECT_LE(edit.ContentHeight() - edit.ScrollY(), edit.ViewHeight()) << "the last line shows whole";
    const std::vector<uint8_t> pdf = RichPdf::Render(edit.Document(), "Morva Lek");
    const std::string text(pdf.begin(), pdf.end());
    // The search works on the raw bytes, so it relies on the text being stored uncompressed and on
    // the credit line being written as one string in the form Literal gives it.
    EXPECT_NE(text.find(Pdf::Literal(credit)), std::string::npos);
  }
}

TEST_F(PageActions, OnlyTheQuitPagesFirstTwoActionsQuit) {
  Open();
  // The actions that must not quit come first, since Quitting is expected to be true after action
  // 1. Action 2 is not run here.
  for (uint8_t action : {0, 3}) {
    TPanelMenu::RunButtonAction(99, action);
    EXPECT_FALSE(form->Quitting());
  }
  TPanelMenu::RunButtonAction(99, 1);
  EXPECT_TRUE(form->Quitting());
}

}  // namespace
