/*
 * Turns a file name and a base value into a key, and uses the key to seed the generator whose
 * draws shift the file's bytes. The loaders and the writer share one path: key, stream, transform,
 * rewind. What was written with mode 0 reads back only with mode 1, the same base and the same
 * name, letter case aside.
 */
#include "data/u_Encrypt.h"

#include "rtl/Numbers.h"
#include "rtl/Random.h"

namespace TEncrypt {

TEncryptVars Vars;

void ResetVars() { Vars = TEncryptVars{}; }

int32_t KeyFromName(const std::string& name, int32_t base) {
  if (base == 0) return 0;
  int64_t sum = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    // The weight is the 1-based position, so the order of the letters counts: "AB" gives 1*65 +
    // 2*66 = 197 and "BA" gives 196. The 64-bit sum is tested after each step, before it is
    // narrowed.
    sum += static_cast<int64_t>(i + 1) * c;
    if (sum > INT32_MAX) rtl::RaiseOverflow();
  }
  return rtl::CheckedSub(base, static_cast<int32_t>(sum));
}

void CodeBytes(rtl::TMemoryStream& stream, uint8_t mode, int32_t key) {
  rtl::RandSeedGuard guard;
  stream.SetPosition(0);
  rtl::Randomize(static_cast<uint32_t>(key));
  if (mode > 1) return;
  uint8_t* p = stream.Memory();
  for (size_t i = 0, n = stream.Size(); i < n; ++i) {
    // One draw per byte, in stream order, keeps both directions in step. The shift wraps at 256:
    // 250 with a draw of 10 is stored as 4, and 4 - 10 gives 250 again.
    uint8_t r = static_cast<uint8_t>(rtl::Random(256));
    p[i] = static_cast<uint8_t>(mode == 0 ? p[i] + r : p[i] - r);
  }
}

void CodeStream(rtl::TMemoryStream& stream, uint8_t mode, int32_t key) {
  if (key != 0) CodeBytes(stream, mode, key);
}

std::unique_ptr<rtl::TMemoryStream> LoadNewStream(const std::string& fileName, uint8_t mode, int32_t base,
                                                  const rtl::DataFolder::TSizeLimit& limit) {
  int32_t key = KeyFromName(fileName, base);
  auto stream = std::make_unique<rtl::TMemoryStream>();
  stream->LoadFromFile(fileName, limit);
  CodeStream(*stream, mode, key);
  // A key of 0 skips CodeBytes and its rewind, so the position is set here as well.
  stream->SetPosition(0);
  return stream;
}

void LoadIntoStream(const std::string& fileName, uint8_t mode, rtl::TMemoryStream& stream, int32_t base,
                    const rtl::DataFolder::TSizeLimit& limit) {
  int32_t key = KeyFromName(fileName, base);
  stream.LoadFromFile(fileName, limit);
  CodeStream(stream, mode, key);
  stream.SetPosition(0);
}

void LoadStrings(const std::string& fileName, uint8_t mode, rtl::TStringList& strings, int32_t base,
                 const rtl::DataFolder::TSizeLimit& limit) {
  int32_t key = KeyFromName(fileName, base);
  rtl::TMemoryStream stream;
  stream.LoadFromFile(fileName, limit);
  CodeStream(stream, mode, key);
  stream.SetPosition(0);
  strings.LoadFromStream(stream);
}

void SaveStrings(const std::string& fileName, uint8_t mode, const rtl::TStringList& strings, int32_t base) {
  int32_t key = KeyFromName(fileName, base);
  rtl::TMemoryStream stream;
  strings.SaveToStream(stream);
  stream.SetPosition(0);
  CodeStream(stream, mode, key);
  stream.SaveToFile(fileName);
}

}  // namespace TEncrypt
