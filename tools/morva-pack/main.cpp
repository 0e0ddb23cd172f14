// morva-pack: builds and inspects scrambled data folders.
//   pack SRC DST [--base N]     every file under SRC scrambled into DST, keyed by its relative path
//                               spelt with backslashes, as the game names it
//   unpack SRC DST [--base N]   the reverse
//   key NAME [--base N]         the key of NAME
//   namecode TEXT [--max M]     the name code of TEXT (M defaults to 9999)
//   base                        the game's base value
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "data/u_Encrypt.h"
#include "data/u_GlobalHiscores.h"
#include "rtl/DataFolder.h"
#include "rtl/Errors.h"
#include "rtl/Strings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUsage = 2;
constexpr int kFailed = 1;

int Usage() {
  std::cerr << "usage: morva-pack pack|unpack SRC DST [--base N] | key NAME [--base N] | "
               "namecode TEXT [--max M] | base\n";
  return kUsage;
}

struct Args {
  std::vector<std::string> words;
  int32_t base = TEncrypt::ScrambleBaseConst;
  int32_t max = 9999;
  bool hasBase = false, hasMax = false;
};

bool Parse(int argc, char** argv, Args& args) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--base" || a == "--max") {
      if (i + 1 >= argc) return false;
      int32_t v;
      try {
        v = rtl::StrToInt(argv[++i]);
      } catch (const rtl::Error&) {
        return false;
      }
      (a == "--base" ? args.base : args.max) = v;
      (a == "--base" ? args.hasBase : args.hasMax) = true;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return false;
    } else {
      args.words.push_back(a);
    }
  }
  return true;
}

// The files to pack, sorted; symbolic links count, so a broken one is reported.
bool Collect(const fs::path& src, std::vector<fs::path>& files) {
  std::error_code ec;
  if (!fs::is_directory(src, ec)) return false;
  for (fs::recursive_directory_iterator it(src, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) || it->is_regular_file(ec)) {
      if (!it->is_directory(ec)) files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  return !ec;
}

bool ReadAll(const fs::path& p, std::vector<uint8_t>& bytes) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int Transform(const fs::path& src, const fs::path& dst, uint8_t mode, int32_t base) {
  std::vector<fs::path> files;
  if (!Collect(src, files)) {
    std::cerr << "morva-pack: cannot read folder " << src.string() << "\n";
    return kFailed;
  }
  for (const fs::path& file : files) {
    const fs::path rel = file.lexically_relative(src);
    std::string name = rel.generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    std::vector<uint8_t> bytes;
    if (!ReadAll(file, bytes)) {
      std::cerr << "morva-pack: cannot read " << file.string() << "\n";
      return kFailed;
    }
    rtl::TMemoryStream stream(std::move(bytes));
    TEncrypt::CodeStream(stream, mode, TEncrypt::KeyFromName(name, base));
    const fs::path out = dst / rel;
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    if (ec || !rtl::DataFolder::WriteAtomic(out, stream.Bytes())) {
      std::cerr << "morva-pack: cannot write " << out.string() << "\n";
      return kFailed;
    }
  }
  return 0;
}

int Run(const Args& a) {
  const auto& w = a.words;
  if (w.empty()) return Usage();
  const std::string& cmd = w[0];
  if ((cmd == "pack" || cmd == "unpack") && w.size() == 3 && !a.hasMax)
    return Transform(w[1], w[2], cmd == "pack" ? 0 : 1, a.base);
  if (cmd == "key" && w.size() == 2 && !a.hasMax) {
    std::cout << TEncrypt::KeyFromName(w[1], a.base) << "\n";
    return 0;
  }
  if (cmd == "namecode" && w.size() == 2 && !a.hasBase) {
    std::cout << TGlobal::NameCode(w[1], a.max) << "\n";
    return 0;
  }
  if (cmd == "base" && w.size() == 1 && !a.hasBase && !a.hasMax) {
    std::cout << TEncrypt::ScrambleBaseConst << "\n";
    return 0;
  }
  return Usage();
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) return Usage();
  try {
    return Run(args);
  } catch (const rtl::Error& e) {
    std::cerr << "morva-pack: " << e.what() << "\n";
    return kFailed;
  }
}
