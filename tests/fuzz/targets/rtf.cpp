// The manual's reader: RTF, or plain text when the bytes are not RTF.
#include "platform/ui/RichText.h"
#include "tests/fuzz/Fuzz.h"

void FuzzSetup() {}

void FuzzInput(const uint8_t* data, size_t size) {
  const TRichStyle base;
  RichText::ReadRtf(fuzz::Text(data, size), base, TAlignment::taLeftJustify);
  RichText::Read(fuzz::Text(data, size), base, TAlignment::taCenter);
}
