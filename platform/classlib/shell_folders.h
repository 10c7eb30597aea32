// What the file dialog and the folder picker share: reading folders of the real file system,
// wildcard patterns, path arithmetic, and the pieces of their in-code dialog templates.
//
// Paths are UTF-8 (the bytes the file system stores), absolute and lexically normal: "/" for
// the root, no trailing slash otherwise. Nothing here opens or runs a file; folders are only
// listed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/controls/dialog_template.h"

namespace zelmor::shell {

// One entry of a folder. A symbolic link counts as what it points to.
struct FolderEntry {
  std::string name;
  bool is_folder = false;
};

// A folder read a piece at a time, so that a dialog keeps answering its user while it reads a
// big folder: its subfolders, then, with include_files, the files whose names, as shown (see
// shown_name), match one of patterns; each group in name order, ignoring case. Names starting with '.' (hidden entries)
// are left out. An entry whose kind cannot be found (a dangling link, a link loop) counts as a
// file.
class FolderReading {
 public:
  FolderReading(const std::string& folder, bool include_files, std::vector<std::string> patterns);
  ~FolderReading();
  FolderReading(const FolderReading&) = delete;
  FolderReading& operator=(const FolderReading&) = delete;

  // False when the folder could not be opened: it is missing, not a folder, not readable, or
  // its path runs through too many links.
  bool readable() const { return readable_; }
  // Reads up to max_entries more entries of the folder; true once it is read to its end. An
  // error while reading ends the reading with what was read.
  bool read_some(std::size_t max_entries);
  bool is_done() const { return !handle_; }
  // The entries read so far, in order.
  std::vector<FolderEntry> sorted_entries() const;

 private:
  void add(const char* name, unsigned char kind);
  bool matches_any(const char* name) const;

  std::string folder_;
  bool include_files_;
  std::vector<std::string> patterns_;
  void* handle_ = nullptr;  // the open folder (DIR*) while reading goes on
  bool readable_ = false;
  std::vector<FolderEntry> entries_;
};

// A name or path as it is shown: the same text when it is valid UTF-8, otherwise each byte that
// is not part of a valid sequence stands as U+FFFD. The real bytes stay what opens the file.
std::string shown_name(const std::string& name);

// True when name matches pattern: '*' stands for any run of characters, '?' for one character
// (one code point), letters compare without regard to case. "*.*" matches every name, those
// without a dot included.
bool matches_pattern(const std::string& name, const std::string& pattern);
// The patterns of a list such as "*.txt;*.log", blanks around each trimmed; empty ones dropped.
std::vector<std::string> split_patterns(const std::string& list);
// True when text holds '*' or '?'.
bool has_wildcards(const std::string& text);

// path made absolute against base (itself absolute) and lexically normal.
std::string absolute_path(const std::string& base, const std::string& path);
// The folder holding path; "/" for "/" and for an entry of the root.
std::string parent_folder(const std::string& path);
// The last component of path; "/" for the root.
std::string last_component(const std::string& path);
// folder/name.
std::string join_path(const std::string& folder, const std::string& name);
// True when inner is folder or lies below it.
bool is_within(const std::string& inner, const std::string& folder);
bool is_folder(const std::string& path);
// True when path exists and is not a folder.
bool is_file(const std::string& path);
// The folder a dialog starts in when it is given none: the working directory, else "/".
std::string working_folder();

}  // namespace zelmor::shell
