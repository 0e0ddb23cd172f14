// Plain text into a string list, by text and from a stream at a position.
#include "rtl/Classes.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() {}

void FuzzInput(const uint8_t* data, size_t size) {
  rtl::TStringList list;
  list.SetText(fuzz::Text(data, size));
  list.SetText(list.Text());
  rtl::TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  stream.SetPosition(size / 2);
  list.LoadFromStream(stream);
}
