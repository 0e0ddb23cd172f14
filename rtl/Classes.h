// The class library's memory stream and string list, with the game's text rules.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rtl/Errors.h"

namespace rtl {

namespace DataFolder {
struct TSizeLimit;
}

// A contiguous byte block with a read/write position.
class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  size_t Size() const { return data_.size(); }
  size_t Position() const { return pos_; }
  // Positions past the end are allowed; reading there gives nothing.
  void SetPosition(size_t pos) { pos_ = pos; }
  void SetSize(size_t size);
  uint8_t* Memory() { return data_.data(); }
  const uint8_t* Memory() const { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }

  // Reads up to Count bytes at the position; returns how many were read.
  size_t Read(void* buffer, size_t count);
  // Writes at the position, growing the block as needed.
  void Write(const void* buffer, size_t count);
  void Clear();
  // Replaces the content by the whole file (data-folder name); position 0.
  // On failure the stream keeps its content.
  void LoadFromFile(const std::string& name);
  // The same, refusing a file larger than the limit before reading it.
  void LoadFromFile(const std::string& name, const DataFolder::TSizeLimit& limit);
  // Writes the whole block to the file (data-folder name), atomically.
  void SaveToFile(const std::string& name) const;

 private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

// Lines of 8-bit text, addressed from 0. An index outside the list raises the list-index error.
class TStringList {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int index) const;
  std::string& operator[](int index);
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Insert(int index, std::string line);
  void Delete(int index);
  void Clear() {
    lines_.clear();
    lastRead_ = -1;
  }
  int IndexOf(const std::string& line) const;
  const std::vector<std::string>& Lines() const { return lines_; }
  // The index last asked for by operator[] (also one that failed), -1 before any: the line a
  // reader was at when its value did not read.
  int LastRead() const { return lastRead_; }

  // Every line followed by CR LF.
  std::string Text() const;
  // Lines end at CR LF, a lone CR or a lone LF; a NUL ends the text;
  // a last line without a line end counts. Replaces the content.
  void SetText(std::string_view text);
  // Reads from the stream's position to its end, by the rules of SetText.
  void LoadFromStream(TMemoryStream& stream);
  void SaveToStream(TMemoryStream& stream) const;

 private:
  std::vector<std::string> lines_;
  mutable int lastRead_ = -1;
};

// Runs Read over Lines, the lines of the file Name; a run-time error it raises names the file
// and the line read last ("Name, line 28: ...").
template <class F>
decltype(auto) InLines(const std::string& name, const TStringList& lines, F&& read) {
  try {
    return read();
  } catch (const Error& e) {
    RaiseIn(e, lines.LastRead() >= 0 ? name + ", line " + std::to_string(lines.LastRead()) : name);
  }
}

}  // namespace rtl
