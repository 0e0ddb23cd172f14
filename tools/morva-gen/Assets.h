// The generated images: saving them in the game's file kinds and keeping a note of each for
// the contact sheets and the file list.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/morva-gen/Canvas.h"

namespace gen {

// Colour only (the mask, if any, is saved on its own).
void SaveBmp(const std::string& out, const std::string& name, const TCanvas& c, const std::string& note);
void SaveJpeg(const std::string& out, const std::string& name, const TCanvas& c, int quality,
              const std::string& note);
// The canvas's alpha as a grey mask (white opaque, black transparent).
void SaveMask(const std::string& out, const std::string& name, const TCanvas& c, const std::string& note);

// A picture for the contact sheets only (not a game file), e.g. a composed scene.
void Preview(const std::string& name, const TCanvas& c);

struct TAssetNote {
  std::string Name;   // data-folder name, '\' separated
  int W = 0, H = 0;
  std::string Note;
  TCanvas Look;       // what it shows (masks as grey)
};
// Every image saved so far, sorted by name.
std::vector<TAssetNote> SavedAssets();

// The contact sheets (one per group of names) as PNG files into Dir.
void WriteContactSheets(const std::string& dir);

// Runs the jobs on a few threads; each job writes its own files.
void RunParallel(const std::vector<std::function<void()>>& jobs);

}  // namespace gen
