// ShortString: the text type of the whole suite.
//
// A text of at most 255 bytes of code page 437, kept inline (no heap), so
// that a line can be read, tested and rewritten without allocating.  Every
// operation that would make the text longer keeps its first 255 bytes: the
// cut can never be forgotten because no operation can exceed it.
//
// Positions in the Pascal-style members (Copy, Delete, Insert, Pos, At) count
// from 1, as the columns of a DIR file line do; operator[] counts from 0.
#ifndef COMMON_TEXT_SHORT_STRING_H_
#define COMMON_TEXT_SHORT_STRING_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ShortString {
 public:
  static constexpr int kMaxLength = 255;

  ShortString() = default;
  ShortString(std::string_view text) { Assign(text); }  // NOLINT: implicit by design
  ShortString(const char* text) { Assign(std::string_view(text)); }  // NOLINT
  ShortString(const ShortString& other) : length_(other.length_) {
    std::memcpy(bytes_, other.bytes_, length_);
  }
  ShortString& operator=(const ShortString& other) {
    length_ = other.length_;
    std::memmove(bytes_, other.bytes_, length_);
    return *this;
  }
  ShortString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  // Replaces the text by the first 255 bytes of |text|.
  void Assign(std::string_view text) {
    size_t n = text.size() < kMaxLength ? text.size() : kMaxLength;
    std::memmove(bytes_, text.data(), n);
    length_ = static_cast<uint8_t>(n);
  }

  int length() const { return length_; }
  size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  const char* data() const { return bytes_; }
  char* data() { return bytes_; }
  std::string_view view() const { return std::string_view(bytes_, length_); }
  operator std::string_view() const { return view(); }  // NOLINT
  std::string str() const { return std::string(bytes_, length_); }

  // 0-based access to the byte, as an unsigned code.
  unsigned char operator[](size_t i) const {
    return static_cast<unsigned char>(bytes_[i]);
  }
  // 1-based column; 0 when the column lies past the end (no character there).
  unsigned char At(int column) const {
    return column >= 1 && column <= length_
               ? static_cast<unsigned char>(bytes_[column - 1])
               : 0;
  }
  // True when |column| (1-based) exists and holds |c|.
  bool Is(int column, char c) const {
    return column >= 1 && column <= length_ && bytes_[column - 1] == c;
  }
  // Replaces the byte at |column| (1-based) when the column exists.
  void Set(int column, char c) {
    if (column >= 1 && column <= length_) bytes_[column - 1] = c;
  }

  // Shortens the text to |n| bytes (no effect when already shorter).
  void Truncate(int n) {
    if (n < 0) n = 0;
    if (n < length_) length_ = static_cast<uint8_t>(n);
  }
  void Clear() { length_ = 0; }
  // Sets the length to |n| (at most 255) after a reader has filled data().
  void SetLengthAfterFill(int n) {
    length_ = static_cast<uint8_t>(n < 0 ? 0 : (n > kMaxLength ? kMaxLength : n));
  }

  // Appends, keeping the first 255 bytes of the result.
  ShortString& Append(std::string_view text) {
    size_t room = kMaxLength - length_;
    size_t n = text.size() < room ? text.size() : room;
    std::memmove(bytes_ + length_, text.data(), n);
    length_ = static_cast<uint8_t>(length_ + n);
    return *this;
  }
  ShortString& Append(char c) {
    if (length_ < kMaxLength) bytes_[length_++] = c;
    return *this;
  }
  // Appends |count| copies of |c|.
  ShortString& Append(int count, char c) {
    while (count-- > 0 && length_ < kMaxLength) bytes_[length_++] = c;
    return *this;
  }
  ShortString& operator+=(std::string_view text) { return Append(text); }
  ShortString& operator+=(const ShortString& text) { return Append(text.view()); }
  ShortString& operator+=(const char* text) { return Append(std::string_view(text)); }
  ShortString& operator+=(char c) { return Append(c); }

  // Inserts |text| so that it starts at |pos| (1-based).  A position below 1
  // counts as 1; a position past the end appends.  The result keeps its first
  // 255 bytes.
  void Insert(int pos, std::string_view text);
  // Deletes |count| bytes starting at |pos| (1-based).  Nothing happens when
  // |pos| lies outside the text or |count| is not positive.
  void Delete(int pos, int count);
  // The |count| bytes starting at |pos| (1-based), fewer at the end of the
  // text, none when |pos| lies past the end.  A position below 1 counts as 1.
  ShortString Copy(int pos, int count) const;
  // 1-based position of the first occurrence of |needle|, 0 when absent.
  int Pos(std::string_view needle) const;
  bool Contains(std::string_view needle) const { return Pos(needle) != 0; }

  friend bool operator==(const ShortString& a, const ShortString& b) {
    return a.view() == b.view();
  }
  friend bool operator==(const ShortString& a, std::string_view b) {
    return a.view() == b;
  }
  friend bool operator==(const ShortString& a, const char* b) {
    return a.view() == std::string_view(b);
  }

 private:
  uint8_t length_ = 0;
  char bytes_[kMaxLength];
};

inline ShortString operator+(ShortString a, std::string_view b) {
  a.Append(b);
  return a;
}
inline ShortString operator+(ShortString a, const ShortString& b) {
  a.Append(b.view());
  return a;
}
inline ShortString operator+(ShortString a, const char* b) {
  a.Append(std::string_view(b));
  return a;
}
inline ShortString operator+(ShortString a, char c) {
  a.Append(c);
  return a;
}
inline ShortString operator+(std::string_view a, const ShortString& b) {
  ShortString r(a);
  r.Append(b.view());
  return r;
}
inline ShortString operator+(const char* a, const ShortString& b) {
  ShortString r(a);
  r.Append(b.view());
  return r;
}

// A run of |count| copies of |c| (at most 255).
inline ShortString Repeat(char c, int count) {
  ShortString r;
  r.Append(count, c);
  return r;
}

#endif  // COMMON_TEXT_SHORT_STRING_H_
