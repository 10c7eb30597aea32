#include "platform/classlib/shell_folders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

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

// Name order ignoring case; names that differ only in case keep a fixed order.
bool name_before(const FolderEntry& a, const FolderEntry& b) {
  // Bytes compare unsigned, so that names of other scripts come after the Latin letters.
  auto less = [](char x, char y) {
    return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y));
  };
  if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), less)) return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), less)) return false;
  return a.name < b.name;
}

std::string trimmed(const std::string& text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<FolderEntry> list_folder(const std::string& folder, bool include_files,
                                     const std::vector<std::string>& patterns) {
  std::vector<FolderEntry> folders, files;
  std::error_code error;
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    std::error_code kind_error;
    if (it->is_directory(kind_error)) {
      folders.push_back({name, true});
    } else if (include_files && std::any_of(patterns.begin(), patterns.end(),
                                            [&](const std::string& p) { return matches_pattern(name, p); })) {
      files.push_back({name, false});
    }
  }
  std::sort(folders.begin(), folders.end(), name_before);
  std::sort(files.begin(), files.end(), name_before);
  folders.insert(folders.end(), files.begin(), files.end());
  return folders;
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
  return inner == folder || (inner.size() > folder.size() && inner.compare(0, folder.size(), folder) == 0 &&
                             inner[folder.size()] == '/');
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
