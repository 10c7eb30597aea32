// CString: the class library's string of char. Texts that are not ASCII are UTF-8.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <string>

#include "platform/base/types.h"

class CString {
 public:
  CString() = default;
  CString(const char* s) : text_(s ? s : "") {}
  CString(const char* s, int length) : text_(s ? std::string(s, static_cast<size_t>(std::max(length, 0))) : "") {}
  CString(char c, int repeat = 1) : text_(static_cast<size_t>(std::max(repeat, 0)), c) {}
  CString(const std::string& s) : text_(s) {}

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  // The character at a byte index; 0 for an index outside the text.
  char GetAt(int i) const { return i >= 0 && i < GetLength() ? text_[static_cast<size_t>(i)] : '\0'; }
  void SetAt(int i, char c) {
    if (i >= 0 && i < GetLength()) text_[static_cast<size_t>(i)] = c;
  }
  char operator[](int i) const { return GetAt(i); }
  operator const char*() const { return text_.c_str(); }
  const char* GetString() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

  // printf-style formatting; the text is replaced.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* format, va_list args);

  // Case changes and comparisons work on ASCII letters; other bytes are left alone.
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  // Negative, zero or positive as strcmp; CompareNoCase ignores ASCII case.
  int Compare(const char* s) const;
  int CompareNoCase(const char* s) const;

  // Byte index of the first match at or after start, or -1.
  int Find(char c, int start = 0) const;
  int Find(const char* s, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* set) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& TrimLeft(char c);
  CString& TrimRight(char c);
  int Replace(const char* old_text, const char* new_text);
  int Replace(char old_char, char new_char);
  int Insert(int index, const char* s);
  int Delete(int index, int count = 1);

  // A writable buffer of at least min_length bytes plus the terminating NUL. ReleaseBuffer
  // ends the text at new_length, or at the first NUL when new_length is -1.
  char* GetBuffer(int min_length = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int new_length = -1);

  // Replaces the text with entry id of the program's string table; FALSE (text emptied) when
  // the table has no such entry.
  BOOL LoadString(UINT id);

  CString& operator=(const char* s) {
    text_ = s ? s : "";
    return *this;
  }
  CString& operator=(char c) {
    text_.assign(1, c);
    return *this;
  }
  CString& operator+=(const CString& s) {
    text_ += s.text_;
    return *this;
  }
  CString& operator+=(const char* s) {
    if (s) text_ += s;
    return *this;
  }
  CString& operator+=(char c) {
    text_ += c;
    return *this;
  }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.text_ + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.text_); }
  friend CString operator+(const CString& a, char b) { return CString(a.text_ + b); }
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }

 private:
  std::string text_;
};

typedef CString CStringA;

// The program's string table, read by CString::LoadString and ::LoadString. A program
// registers its table once at start-up; the texts must outlive the program's use of them.
struct StringTableEntry {
  UINT id;
  const char* text;
};
void RegisterStringTable(const StringTableEntry* entries, size_t count);
// The text of an entry, or null when there is none.
const char* FindStringTableEntry(UINT id);
// Copies entry id into buffer (at most size - 1 bytes and a NUL); answers the bytes copied,
// 0 when there is no such entry.
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
