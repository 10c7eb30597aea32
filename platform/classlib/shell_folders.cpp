#include "platform/classlib/shell_folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/base/messages.h"

namespace fs = std::filesystem;

namespace zelmor::shell {

namespace {

char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// The length in bytes of the UTF-8 sequence that starts with c (1 for a stray byte).
size_t sequence_length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// Wildcard matching without unbounded backtracking: only the last '*' seen is ever retried,
// one code point further each time. That is enough, because a later '*' can absorb whatever
// an earlier one would have taken, so the work is at most the name's length times the
// pattern's, whatever the pattern. Positions in the name stay on code point boundaries.
bool wildcard_match(const std::string& name, const std::string& pattern) {
  const size_t none = std::string::npos;
  size_t n = 0, p = 0;
  size_t star = none, star_n = 0;  // just after the last '*', and where its run ends in the name
  auto step = [&](size_t at) {
    return std::min(sequence_length(static_cast<unsigned char>(name[at])), name.size() - at);
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = ++p;
      star_n = n;
    } else if (p < pattern.size() && pattern[p] == '?') {
      n += step(n);
      ++p;
    } else if (p < pattern.size() && fold(pattern[p]) == fold(name[n])) {
      ++n;
      ++p;
    } else if (star != none) {
      // The last '*' takes one more code point, and matching resumes after it.
      star_n += step(star_n);
      n = star_n;
      p = star;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Name order ignoring case; names that differ only in case keep a fixed order. Bytes compare
// unsigned, so that names of other scripts come after the Latin letters. The folded names are
// made once, not at each comparison, which keeps a big folder quick to sort.
void sort_by_name(std::vector<FolderEntry>& entries) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string folded = entries[i].name;
    for (char& c : folded) c = fold(c);
    keys.emplace_back(std::move(folded), i);
  }
  // std::string compares its bytes unsigned.
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return entries[a.second].name < entries[b.second].name;
  });
  std::vector<FolderEntry> sorted;
  sorted.reserve(entries.size());
  for (const auto& key : keys) sorted.push_back(std::move(entries[key.second]));
  entries = std::move(sorted);
}

// The length of the valid UTF-8 sequence at text[i], or 0 when the byte there starts none.
size_t valid_sequence_at(const std::string& text, size_t i) {
  auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
  unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  if (length == 0) return 0;
  // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
  unsigned low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (byte(1) < low || byte(1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

FolderReading::FolderReading(const std::string& folder, bool include_files, std::vector<std::string> patterns)
    : folder_(folder), include_files_(include_files), patterns_(std::move(patterns)) {
  handle_ = opendir(folder.c_str());
  readable_ = handle_ != nullptr;
}

FolderReading::~FolderReading() {
  if (handle_) closedir(static_cast<DIR*>(handle_));
}

bool FolderReading::read_some(size_t max_entries) {
  for (size_t n = 0; handle_ && n < max_entries; ++n) {
    errno = 0;
    const dirent* entry = readdir(static_cast<DIR*>(handle_));
    if (!entry) {
      // The end, or an error (the folder was removed meanwhile): either way what was read stands.
      closedir(static_cast<DIR*>(handle_));
      handle_ = nullptr;
      break;
    }
    add(entry->d_name, entry->d_type);
  }
  return is_done();
}

void FolderReading::add(const char* name, unsigned char kind) {
  if (name[0] == '\0' || name[0] == '.') return;
  bool is_folder = kind == DT_DIR;
  if (kind == DT_LNK || kind == DT_UNKNOWN) {
    // A link counts as what it points to; one that leads nowhere is not a folder.
    struct stat target {};
    is_folder = fstatat(dirfd(static_cast<DIR*>(handle_)), name, &target, 0) == 0 && S_ISDIR(target.st_mode);
  }
  if (!is_folder && (!include_files_ || !matches_any(name))) return;
  entries_.push_back({name, is_folder});
}

// Patterns match the name as it is shown, so that a '?' stands for one character the user
// sees, a stray byte included, and matching never starts inside a broken sequence.
bool FolderReading::matches_any(const char* name) const {
  std::string shown = shown_name(name);
  return std::any_of(patterns_.begin(), patterns_.end(),
                     [&](const std::string& p) { return matches_pattern(shown, p); });
}

std::vector<FolderEntry> FolderReading::sorted_entries() const {
  std::vector<FolderEntry> folders, files;
  for (const FolderEntry& entry : entries_) (entry.is_folder ? folders : files).push_back(entry);
  sort_by_name(folders);
  sort_by_name(files);
  folders.insert(folders.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
  return folders;
}

std::string shown_name(const std::string& name) {
  std::string shown;
  shown.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    size_t length = valid_sequence_at(name, i);
    if (length == 0) {
      shown += "\xEF\xBF\xBD";
      ++i;
    } else {
      shown.append(name, i, length);
      i += length;
    }
  }
  return shown;
}

bool matches_pattern(const std::string& name, const std::string& pattern) {
  if (pattern == "*.*") return true;
  return wildcard_match(name, pattern);
}

std::vector<std::string> split_patterns(const std::string& list) {
  std::vector<std::string> patterns;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string one = trimmed(list.substr(start, end - start));
    if (!one.empty()) patterns.push_back(one);
    start = end + 1;
  }
  return patterns;
}

bool has_wildcards(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

std::string absolute_path(const std::string& base, const std::string& path) {
  fs::path joined = path.empty() ? fs::path(base) : fs::path(base) / fs::path(path);
  std::string normal = joined.lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return normal.empty() ? "/" : normal;
}

std::string parent_folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string last_component(const std::string& path) {
  if (path == "/") return path;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string join_path(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

bool is_within(const std::string& inner, const std::string& folder) {
  if (folder == "/") return !inner.empty() && inner[0] == '/';
  return inner == folder ||
         (inner.size() > folder.size() && inner.compare(0, folder.size(), folder) == 0 && inner[folder.size()] == '/');
}

bool is_folder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(fs::path(path), error);
}

bool is_file(const std::string& path) {
  std::error_code error;
  fs::file_status status = fs::status(fs::path(path), error);
  return !error && fs::exists(status) && !fs::is_directory(status);
}

std::string working_folder() {
  std::error_code error;
  fs::path here = fs::current_path(error);
  return error || here.empty() ? "/" : absolute_path("/", here.string());
}

}  // namespace zelmor::shell
