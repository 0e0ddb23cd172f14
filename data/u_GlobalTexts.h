// Language texts (one text a line, by line number), the info text and the manual.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace TGlobal {

// Fills LanguageTexts from "Langs\SPLASH<n>.txt" (start-up texts) or "Langs\GAME<n>.txt",
// falling back to the file without the number.
void LoadLanguageTexts(uint8_t lang, bool splash);
// Line I of LanguageTexts; a missing line is the list index error naming the file and line.
const std::string& LanguageText(int i);
// The info file's lines, an empty line and game text 6, joined by CR LF; "Version 1.18" follows
// the first line directly.
std::string InfoText();
// Hands InfoText to TMainForm.Label1.
void ShowInfoText();
// The lines added below every manual.
std::vector<std::string> ManualCreditLines();
// Loads the RTF manual into TMainForm.RichEdit1 and adds the credit lines.
void LoadManual(const std::string& fileName);

}  // namespace TGlobal
