/*
 * Keeps a stream as a byte vector with a position, and a text as a vector of lines. LoadFromStream
 * and SaveToStream join the two: bytes from the position onward become lines through SetText, and
 * Text turns lines back into bytes. File access goes through DataFolder. The list also records the
 * last index asked for, from which InLines builds its error messages.
 */
#include "rtl/Classes.h"

#include <algorithm>
#include <cstring>

#include "rtl/DataFolder.h"
#include "rtl/Errors.h"

namespace rtl {

void TMemoryStream::SetSize(size_t size) {
  data_.resize(size);
  // Only a position beyond the new end moves. Growing leaves it alone and fills the added bytes
  // with zeros.
  if (pos_ > size) pos_ = size;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  // The position may lie past the end, and the unsigned subtraction below would then wrap to a
  // huge count.
  if (pos_ >= data_.size()) return 0;
  size_t n = std::min(count, data_.size() - pos_);
  if (n > 0) std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

void TMemoryStream::Write(const void* buffer, size_t count) {
  // An empty write must not grow a stream whose position lies past its end.
  if (count == 0) return;
  // Any gap before the position fills with zeros: writing 2 bytes at position 10 of a 4-byte
  // stream gives 12 bytes, with 4 to 9 zero.
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ += count;
}

void TMemoryStream::Clear() {
  data_.clear();
  pos_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& name) {
  data_ = DataFolder::ReadFile(name);
  pos_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& name, const DataFolder::TSizeLimit& limit) {
  data_ = DataFolder::ReadFile(name, limit);
  pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& name) const { DataFolder::WriteFile(name, data_); }

const std::string& TStringList::operator[](int index) const {
  // Recorded before the bounds check, so an index that fails is still the one InLines reports.
  lastRead_ = index;
  if (index < 0 || index >= Count()) RaiseListIndex(index);
  return lines_[static_cast<size_t>(index)];
}

std::string& TStringList::operator[](int index) {
  lastRead_ = index;
  if (index < 0 || index >= Count()) RaiseListIndex(index);
  return lines_[static_cast<size_t>(index)];
}

void TStringList::Insert(int index, std::string line) {
  // An index equal to Count is allowed here and appends.
  if (index < 0 || index > Count()) RaiseListIndex(index);
  lines_.insert(lines_.begin() + index, std::move(line));
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) RaiseListIndex(index);
  lines_.erase(lines_.begin() + index);
}

int TStringList::IndexOf(const std::string& line) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i] == line) return static_cast<int>(i);
  return -1;
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void TStringList::SetText(std::string_view text) {
  lastRead_ = -1;
  // Built apart from lines_, so the text may even be a view of a line in this same list.
  std::vector<std::string> lines;
  size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  size_t start = 0;
  while (start < text.size()) {
    // "a\r\n\nb" gives "a", "" and "b". A line end at the very end of the text adds no empty line.
    size_t i = start;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    lines.emplace_back(text.substr(start, i - start));
    if (i < text.size() && text[i] == '\r') {
      ++i;
      if (i < text.size() && text[i] == '\n') ++i;
    } else if (i < text.size()) {
      ++i;  // a lone LF
    }
    start = i;
  }
  lines_ = std::move(lines);
}

void TStringList::LoadFromStream(TMemoryStream& stream) {
  // Caps a position past the end, so the length passed on cannot wrap.
  size_t pos = std::min(stream.Position(), stream.Size());
  if (pos == stream.Size()) {
    lines_.clear();
  } else {
    SetText(std::string_view(reinterpret_cast<const char*>(stream.Memory()) + pos, stream.Size() - pos));
  }
  // The stream counts as fully read even when a NUL ended the text earlier.
  stream.SetPosition(stream.Size());
}

void TStringList::SaveToStream(TMemoryStream& stream) const {
  std::string text = Text();
  stream.Write(text.data(), text.size());
}

}  // namespace rtl
