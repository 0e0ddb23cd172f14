/*
 * Saves pictures in the game's file formats and keeps a copy of each in one list for the whole
 * process, from which the index and the contact sheets are made. Each saving function encodes the
 * canvas, writes it through Save and only then notes it, so a failed write leaves no entry. A
 * mutex guards the list, which lets jobs in RunParallel save at the same time. WriteContactSheets
 * works on a sorted copy, so it has to run after the jobs to include all their pictures.
 */
#include "tools/morva-gen/Assets.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "tools/morva-gen/Font.h"

namespace gen {

namespace {

// Created on first use, so neither this nor the list depends on the start-up order of other
// globals. Notes() may only be touched while this lock is held.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}
std::vector<TAssetNote>& Notes() {
  static std::vector<TAssetNote> v;
  return v;
}

void Note(const std::string& name, const TCanvas& look, const std::string& note) {
  std::lock_guard<std::mutex> l(Lock());
  Notes().push_back(TAssetNote{name, look.W, look.H, note, look});
}

}  // namespace

void SaveBmp(const std::string& out, const std::string& name, const TCanvas& c, const std::string& note) {
  Save(out, name, Bmp24(c));
  TCanvas look = c;
  // The file has no alpha, so the copy is made opaque; otherwise the sheet's checkerboard would
  // show through colours that the file does contain.
  for (TRgba& p : look.Px) p.a = 1;
  Note(name, look, note);
}

void SaveJpeg(const std::string& out, const std::string& name, const TCanvas& c, int quality,
              const std::string& note) {
  Save(out, name, Jpeg(c, quality));
  TCanvas look = c;
  for (TRgba& p : look.Px) p.a = 1;
  Note(name, look, note);
}

void SaveMask(const std::string& out, const std::string& name, const TCanvas& c, const std::string& note) {
  Save(out, name, AlphaMask(c));
  TCanvas look(c.W, c.H);
  // An alpha of 0.25 becomes an opaque grey of 0.25, as in the mask file.
  for (size_t i = 0; i < c.Px.size(); ++i) look.Px[i] = Rgb(c.Px[i].a, c.Px[i].a, c.Px[i].a);
  Note(name, look, note);
}

// The prefix gives previews a sheet of their own and keeps them out of the index.
void Preview(const std::string& name, const TCanvas& c) { Note("preview\\" + name, c, "preview"); }

std::vector<TAssetNote> SavedAssets() {
  std::lock_guard<std::mutex> l(Lock());
  std::vector<TAssetNote> v = Notes();
  std::sort(v.begin(), v.end(), [](const TAssetNote& a, const TAssetNote& b) { return a.Name < b.Name; });
  return v;
}

void WriteContactSheets(const std::string& dir) {
  // One sheet per folder ("Pics\Demo", "Pics", "Backs", ...), images at their own size up to
  // 270 pixels (larger ones halved or more), on a checkerboard so masks and holes show.
  std::map<std::string, std::vector<TAssetNote>> groups;
  std::vector<TAssetNote> all = SavedAssets();
  std::filesystem::create_directories(dir);
  std::string index = "| file | size | what it is |\n|---|---|---|\n";
  for (const TAssetNote& a : all)
    if (a.Name.rfind("preview", 0) != 0)
      index += "| " + a.Name + " | " + std::to_string(a.W) + " x " + std::to_string(a.H) + " | " + a.Note + " |\n";
  Save(dir, "index.md", index);
  // Moves the notes out of the list, so the index has to be built before this. "Pics\Demo\a.bmp"
  // goes to group "Pics\Demo", a name without a folder to "root".
  for (TAssetNote& a : all) {
    const size_t cut = a.Name.rfind('\\');
    groups[cut == std::string::npos ? "root" : a.Name.substr(0, cut)].push_back(std::move(a));
  }
  std::filesystem::create_directories(dir);
  for (auto& [group, list] : groups) {
    const int sheetW = 1160;
    // The pointer refers into the group's list, which must not change until the sheet is drawn.
    struct TPlace { int x, y; TCanvas img; const TAssetNote* a; };
    std::vector<TPlace> places;
    int x = 8, y = 8, rowH = 0;
    for (const TAssetNote& a : list) {
      // Halved until at most 400 wide and 1100 high: 1000 x 600 ends as 250 x 150.
      TCanvas img = a.Look;
      while (img.W > 400 || img.H > 1100) img = img.Down(2);
      // Small pictures are doubled, 60 x 40 to 120 x 80. Testing a.W as well keeps one that was
      // just shrunk from being enlarged again.
      if (img.W <= 120 && img.H <= 120 && a.W <= 60) img = img.Resized(img.W * 2, img.H * 2);
      // Starts a new row when the picture would cross the right margin: at x = 860 a width of 300
      // needs 1168 of 1160. The 26 extra pixels hold the labels.
      if (x + img.W + 8 > sheetW) x = 8, y += rowH + 26, rowH = 0;
      places.push_back(TPlace{x, y, img, &a});
      x += std::max(img.W, 120) + 12;
      rowH = std::max(rowH, img.H);
    }
    // The height is known only after placing everything, hence the two passes.
    TCanvas sheet(sheetW, y + rowH + 34, Hex(0x2a2d34));
    for (const TPlace& p : places) {
      for (int j = 0; j < p.img.H; ++j)
        for (int i = 0; i < p.img.W; ++i)
          sheet.At(p.x + i, p.y + j) = ((i / 8 + j / 8) % 2) ? Hex(0x8a8a8a) : Hex(0x6a6a6a);
      sheet.Draw(p.img, p.x, p.y);
      // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole name is used.
      std::string label = p.a->Name.substr(p.a->Name.rfind('\\') + 1) + " " + std::to_string(p.a->W) + "x" +
                          std::to_string(p.a->H);
      DrawText(sheet, float(p.x), float(p.y + p.img.H + 14), label, TTextStyle{11, false, Hex(0xe0e0e0)});
    }
    std::string file = group;
    // Save would turn the backslashes into folders.
    std::replace(file.begin(), file.end(), '\\', '_');
    Save(dir, file + ".png", Png(sheet));
  }
}

void RunParallel(const std::vector<std::function<void()>>& jobs) {
  std::atomic<size_t> next{0};
  std::mutex m;
  std::exception_ptr failure;
  // hardware_concurrency may return 0, so at least one thread is made.
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < n; ++t)
    threads.emplace_back([&] {
      // The atomic increment hands each index to one thread. Jobs may run in any order and must
      // not rely on each other.
      for (size_t i; (i = next++) < jobs.size();) {
        try {
          jobs[i]();
        } catch (...) {
          // An exception leaving a thread would end the program, so the first is kept and later
          // ones are dropped; the remaining jobs still run.
          std::lock_guard<std::mutex> l(m);
          if (!failure) failure = std::current_exception();
        }
      }
    });
  // The threads use the locals above by reference, so all must finish before the failure is
  // rethrown.
  for (std::thread& t : threads) t.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace gen
