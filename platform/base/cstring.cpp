/*
 * Implements the byte-wise text operations of CString over its std::string, and the string table
 * that both LoadString functions read. Indexes and lengths count bytes, not characters. Positions
 * and counts out of range are clamped, answered with -1 or leave the text unchanged. Table entries
 * must be registered before they are looked up, and all access goes through one process-wide map
 * that has no lock.
 */
#include "platform/base/cstring.h"

#include <cstdio>
#include <cstring>
#include <map>

namespace {

// Unlike toupper, this ignores the locale and is defined for negative char values.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int clamp_index(int i, int length) { return i < 0 ? 0 : (i > length ? length : i); }

// The map is built on first use, so a table registered from another file's static initialiser
// finds it ready. It holds the text pointers, not copies.
std::map<UINT, const char*>& string_table() {
  static std::map<UINT, const char*> table;
  return table;
}

}  // namespace

void CString::FormatV(const char* format, va_list args) {
  if (!format) {
    text_.clear();
    return;
  }
  // vsnprintf uses up the list it is given, so the measuring pass reads a copy and args stays
  // fresh for the writing pass.
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed < 0) {
    text_.clear();
    return;
  }
  // The extra byte takes the NUL that vsnprintf writes, and the resize drops it: for "%d" with 42,
  // needed is 2 and out starts with 3 bytes. Formatting into out also lets an argument point into
  // this string's own text.
  std::string out(static_cast<size_t>(needed) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), format, args);
  out.resize(static_cast<size_t>(needed));
  text_ = std::move(out);
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  CString more;
  va_list args;
  va_start(args, format);
  more.FormatV(format, args);
  va_end(args);
  text_ += more.text_;
}

CString& CString::MakeUpper() {
  for (char& c : text_) c = ascii_upper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : text_) c = ascii_lower(c);
  return *this;
}

CString& CString::MakeReverse() {
  text_.assign(text_.rbegin(), text_.rend());
  return *this;
}

int CString::Compare(const char* s) const { return std::strcmp(text_.c_str(), s ? s : ""); }

int CString::CompareNoCase(const char* s) const {
  const char* a = text_.c_str();
  const char* b = s ? s : "";
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(ascii_lower(*a));
    unsigned char cb = static_cast<unsigned char>(ascii_lower(*b));
    // A prefix sorts first because its NUL is below any other byte; when both strings end
    // together, ca and cb are 0 and the answer is 0.
    if (ca != cb || ca == 0) return ca < cb ? -1 : (ca > cb ? 1 : 0);
  }
}

int CString::Find(char c, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  size_t at = text_.find(c, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* s, int start) const {
  // Unlike in the char form, start may equal the length: an empty s is then found at the end.
  if (!s || start < 0 || start > GetLength()) return -1;
  size_t at = text_.find(s, static_cast<size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const {
  size_t at = text_.rfind(c);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* set) const {
  if (!set) return -1;
  size_t at = text_.find_first_of(set);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  return CString(text_.substr(0, static_cast<size_t>(clamp_index(count, GetLength()))));
}

CString CString::Right(int count) const {
  int n = clamp_index(count, GetLength());
  return CString(text_.substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  int from = clamp_index(first, GetLength());
  // The count is limited to what follows from: on "hello", Mid(3, 10) has from 3 and n 2, giving
  // "lo".
  int n = clamp_index(count, GetLength() - from);
  return CString(text_.substr(static_cast<size_t>(from), static_cast<size_t>(n)));
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }

CString& CString::TrimLeft() {
  size_t i = 0;
  while (i < text_.size() && is_space(text_[i])) ++i;
  text_.erase(0, i);
  return *this;
}

CString& CString::TrimRight() {
  while (!text_.empty() && is_space(text_.back())) text_.pop_back();
  return *this;
}

CString& CString::TrimLeft(char c) {
  size_t i = 0;
  while (i < text_.size() && text_[i] == c) ++i;
  text_.erase(0, i);
  return *this;
}

CString& CString::TrimRight(char c) {
  while (!text_.empty() && text_.back() == c) text_.pop_back();
  return *this;
}

int CString::Replace(const char* old_text, const char* new_text) {
  if (!old_text || !*old_text) return 0;
  std::string with = new_text ? new_text : "";
  size_t old_length = std::strlen(old_text);
  int count = 0;
  // The search resumes after the inserted text, so a replacement containing old_text cannot loop:
  // "a" to "aa" turns "aba" into "aabaa" with a count of 2.
  for (size_t at = text_.find(old_text); at != std::string::npos; at = text_.find(old_text, at + with.size())) {
    text_.replace(at, old_length, with);
    ++count;
  }
  return count;
}

int CString::Replace(char old_char, char new_char) {
  int count = 0;
  for (char& c : text_) {
    if (c == old_char) c = new_char, ++count;
  }
  return count;
}

int CString::Insert(int index, const char* s) {
  if (s) text_.insert(static_cast<size_t>(clamp_index(index, GetLength())), s);
  return GetLength();
}

int CString::Delete(int index, int count) {
  // A count past the end is cut short by erase: on "abcde", Delete(3, 10) leaves "abc" and returns
  // 3.
  if (index >= 0 && index < GetLength() && count > 0)
    text_.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

char* CString::GetBuffer(int min_length) {
  // The added bytes are NULs and count in GetLength until ReleaseBuffer sets the real end.
  if (min_length > GetLength()) text_.resize(static_cast<size_t>(min_length));
  return text_.data();
}

char* CString::GetBufferSetLength(int length) {
  text_.resize(static_cast<size_t>(std::max(length, 0)));
  return text_.data();
}

void CString::ReleaseBuffer(int new_length) {
  if (new_length < 0) {
    text_.resize(std::strlen(text_.c_str()));
  } else {
    // The text can only shrink here; a new_length beyond the current length changes nothing.
    text_.resize(static_cast<size_t>(std::min(new_length, GetLength())));
  }
}

BOOL CString::LoadString(UINT id) {
  const char* text = FindStringTableEntry(id);
  text_ = text ? text : "";
  return text != nullptr;
}

void RegisterStringTable(const StringTableEntry* entries, size_t count) {
  for (size_t i = 0; i < count; ++i) string_table()[entries[i].id] = entries[i].text;
}

const char* FindStringTableEntry(UINT id) {
  auto found = string_table().find(id);
  return found == string_table().end() ? nullptr : found->second;
}

int LoadString(HINSTANCE, UINT id, char* buffer, int size) {
  const char* text = FindStringTableEntry(id);
  if (!text || !buffer || size <= 0) return 0;
  // One byte is kept for the NUL: "Cancel" with size 4 copies "Can" and returns 3.
  int n = static_cast<int>(std::min(std::strlen(text), static_cast<size_t>(size - 1)));
  std::memcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}
