// The soak's extended mode: the demonstration's extended page (undo and redo, the search
// field, categories, the description line) under the same random input, mixed with the
// features' own input and calls, and with the soak's own model of every row.
//
// The model holds every row, hidden or shown, in order, with its label, value and selection,
// and a shadow of the undo history built from the changes seen after each event. After every
// event:
// - a row's value changes only where an editor was or is open, where the soak changed it, or
//   where an undo or redo put it back, and then to the value the shadow history names;
// - the rows shown are the model's rows, in its order; after a filter or category change
//   exactly those the filter and the collapsed categories let through, and with no filter
//   never fewer than those;
// - a row that shows again has the selection it was hidden with;
// - the search field shows the filter, the description pane the selected row's help text, and
//   the list, splitter and pane share the height they had between them.
// Where an event leaves the soak unsure (an editor's value committed into a row as it was
// hidden, a dialog's choice stored outside the history), it stops checking that part until
// the history is cleared or the dialog opens again.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/item_data.h"
#include "control/zelmor_ctrl.h"
#include "demo/app_dlg.h"
#include "editors/zelmor_edit.h"
#include "platform/host/headless/headless_host.h"

namespace zelmor_soak {

// Everything a commit can change in one row.
struct RowValue {
  std::string text;
  COLORREF color = 0;
  LOGFONT font{};
  SYSTEMTIME date{};
  DWORD ip = 0;
  DWORD opaque = 0;
  bool operator==(const RowValue& o) const {
    return text == o.text && color == o.color && std::memcmp(&font, &o.font, sizeof font) == 0 &&
           std::memcmp(&date, &o.date, sizeof date) == 0 && ip == o.ip && opaque == o.opaque;
  }
};

inline CZelmorItemData* record_at(CZelmorCtrl& list, int item) {
  return reinterpret_cast<CZelmorItemData*>(list.GetItemData(item));
}

inline RowValue value_at(CZelmorCtrl& list, int item) {
  RowValue v;
  v.text = list.GetItemText(item, 1).GetString();
  if (CZelmorItemData* r = record_at(list, item)) {
    v.color = r->m_Color;
    v.font = r->m_Font;
    v.date = r->m_DateTime;
    v.ip = r->m_dwIPAddress;
    v.opaque = r->m_dwItemData;
  }
  return v;
}

struct ModelRow {
  CZelmorItemData* record = nullptr;
  std::string label;
  RowValue value;
  bool category = false;
  bool inserted = false;  // added by the soak, not one of the dialog's own rows
  bool unknown = false;   // committed as it was hidden: the value it shows again is the one
};

// The rows as the dialog loaded them, every one shown, and which row each index member names.
struct LoadedRows {
  std::vector<ModelRow> rows;
  std::vector<std::pair<int CAppDlg::*, CZelmorItemData*>> members;
};

// The members that OK exchanges: the soak never deletes their rows.
inline const std::vector<int CAppDlg::*>& exchanged_members() {
  static const std::vector<int CAppDlg::*> members{
      &CAppDlg::m_nFirstNameItem, &CAppDlg::m_nDayOfWeekItem, &CAppDlg::m_nRatingItem,  &CAppDlg::m_nColorItem,
      &CAppDlg::m_nFontItem,      &CAppDlg::m_nFontNameItem,  &CAppDlg::m_nBooleanItem, &CAppDlg::m_nDateItem,
      &CAppDlg::m_nTimeItem,      &CAppDlg::m_nIPAddressItem};
  return members;
}

inline const std::vector<int CAppDlg::*>& index_members() {
  static const std::vector<int CAppDlg::*> members{
      &CAppDlg::m_nFirstNameItem,     &CAppDlg::m_nDayOfWeekItem,     &CAppDlg::m_nRatingItem,
      &CAppDlg::m_nFileItem,          &CAppDlg::m_nFolderItem,        &CAppDlg::m_nColorItem,
      &CAppDlg::m_nFontItem,          &CAppDlg::m_nFontNameItem,      &CAppDlg::m_nBooleanItem,
      &CAppDlg::m_nShoeSizeItem,      &CAppDlg::m_nShoeSizeComboItem, &CAppDlg::m_nDateItem,
      &CAppDlg::m_nTimeItem,          &CAppDlg::m_nIPAddressItem,     &CAppDlg::m_nWildFontsItem,
      &CAppDlg::m_nFirstNameComboItem};
  return members;
}

inline LoadedRows read_loaded_rows(CAppDlg& dlg) {
  LoadedRows loaded;
  CZelmorCtrl& list = dlg.m_ctrlOptions;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    loaded.rows.push_back(ModelRow{record_at(list, i), list.GetItemText(i, 0).GetString(), value_at(list, i),
                                   list.IsCategory(i) != FALSE, false});
  }
  for (int CAppDlg::*m : index_members()) loaded.members.emplace_back(m, record_at(list, dlg.*m));
  return loaded;
}

// What the soak did in one event, as the checks after it need to know.
struct EventNote {
  enum Kind { kInput, kUndo, kRedo, kRefresh, kProgramEdit, kExpandAll, kCollapseAll, kOther } kind = kInput;
  CZelmorItemData* edited_before = nullptr;  // the row whose editors were open before the event
  CZelmorItemData* changed = nullptr;        // the row the soak changed by a call
  bool recorded = true;                      // the soak's change was one undoable change
  bool list_focus = false;                   // the list had the focus before the event
  bool undo_key = false;                     // an undo or redo by key (the focus decides)
  bool in_dialog = false;                    // the input went to a modal dialog over the list
  bool may_select = true;                    // the input may change the selection
  std::vector<CZelmorItemData*> shown_before;
};

struct ShadowStep {
  CZelmorItemData* record;
  RowValue before, after;
};

// The hooks the extended mode needs from the soak.
class ExtendedHost {
 public:
  virtual ~ExtendedHost() = default;
  virtual int pick(int n) = 0;
  virtual void fail(const std::string& what) = 0;
  virtual void note(const char* what) = 0;
};

class ExtendedSoak {
 public:
  ExtendedSoak(zelmor::HeadlessHost& host, ExtendedHost& soak) : host_(host), soak_(soak) {}

  // A new dialog: its rows as loaded.
  void start(CAppDlg* dialog, const LoadedRows& loaded) {
    dialog_ = dialog;
    model_ = loaded.rows;
    members_ = loaded.members;
    collapsed_.clear();
    undo_.clear();
    redo_.clear();
    shadow_known_ = true;
    max_steps_ = 100;
    filter_.clear();
    started_ = false;
    note_ = EventNote{};
  }
  void stop() { dialog_ = nullptr; }

  // How often the strongest checks ran.
  struct Counts {
    long replays = 0;      // undos and redos checked against the shadow history
    long passing = 0;      // rows shown checked against the filter and the collapse
    long round_trips = 0;  // rows shown again with the selection they were hidden with
  };
  const Counts& counts() const { return counts_; }

  // One of the features' inputs or calls; answers false when it sent nothing.
  bool random_event() {
    CZelmorCtrl& list = dialog_->m_ctrlOptions;
    begin_note(EventNote::kOther);
    switch (soak_.pick(22)) {
      case 0: return undo_keys(list);
      case 1: return undo_call(list);
      case 2: return clear_history(list);
      case 3: return filter_call(list);
      case 4: return type_in_search_field(list);
      case 5: return category_call(list);
      case 6: return category_keys(list);
      case 7: return glyph_click(list);
      case 8: return describe(list);
      case 9: return drag_splitter();
      case 10: return insert_row(list);
      case 11: return delete_row(list);
      case 12: return program_edit(list);
      case 13: return make_category(list);
      case 14: return undo_keys(list);
      case 15: return filter_call(list);
      case 16: return program_edit(list);
      case 17: return program_edit(list);
      case 18: return bound_history(list);
      case 19: return toggle_search_field(list);
      case 20: return toggle_description(list);
      default: return undo_call(list);
    }
  }

  // Before any input of the soak's classic kinds; nested when a modal dialog is over the list.
  void before_input(bool nested) {
    begin_note(EventNote::kInput);
    note_.in_dialog = nested;
  }

  // After every event.
  void check() {
    CZelmorCtrl& list = dialog_->m_ctrlOptions;
    if (!IsWindow(list.m_hWnd)) return;
    if (!started_) {
      started_ = true;
      observe_categories(list);
      filter_ = list.GetFilterText().GetString();
      selected_.clear();
      for (int i = 0; i < list.GetItemCount(); ++i) {
        selected_[record_at(list, i)] = (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
      }
      remember_geometry();
      return;
    }
    std::vector<CZelmorItemData*> shown = shown_records(list);
    if (!check_order(list, shown)) return;
    check_values(list, shown);
    std::set<CZelmorItemData*> collapsed_before = collapsed_;
    observe_categories(list);
    if (note_.kind == EventNote::kExpandAll) collapsed_.clear();
    if (note_.kind == EventNote::kCollapseAll) {
      for (const ModelRow& r : model_)
        if (r.category) collapsed_.insert(r.record);
    }
    std::string filter = list.GetFilterText().GetString();
    check_selection_kept(list, shown);
    // The rows shown are worked out again when the filter or a category's collapse changes;
    // in between, rows keep showing as they were (a deleted category's rows stay shown).
    bool refreshed = filter != filter_ || collapsed_ != collapsed_before || note_.kind == EventNote::kExpandAll ||
                     note_.kind == EventNote::kCollapseAll;
    filter_ = filter;
    if (refreshed && note_.kind != EventNote::kInput) check_passing(list, shown);
    else if (filter_.empty()) check_within_reach(shown);
    check_companions(list);
  }

 private:
  // ------------------------------------------------------------------------------------------
  // Events.

  void begin_note(EventNote::Kind kind) {
    CZelmorCtrl& list = dialog_->m_ctrlOptions;
    note_ = EventNote{};
    note_.kind = kind;
    note_.edited_before = edited_record(list);
    note_.list_focus = ::GetFocus() == list.m_hWnd;
    note_.shown_before = shown_records(list);
  }

  bool undo_keys(CZelmorCtrl& list) {
    if (soak_.pick(2) == 0) list.SetFocus();
    note_.list_focus = ::GetFocus() == list.m_hWnd;
    int which = soak_.pick(3);
    note_.kind = which == 0 ? EventNote::kUndo : EventNote::kRedo;
    note_.undo_key = true;
    soak_.note(which == 0 ? "ctrl+z" : which == 1 ? "ctrl+y" : "ctrl+shift+z");
    host_.key(which == 1 ? 'Y' : 'Z', which == 2 ? zelmor::kCtrl | zelmor::kShift : zelmor::kCtrl);
    return true;
  }

  bool undo_call(CZelmorCtrl& list) {
    bool undo = soak_.pick(2) == 0;
    note_.kind = undo ? EventNote::kUndo : EventNote::kRedo;
    soak_.note(undo ? "Undo()" : "Redo()");
    if (undo) list.Undo();
    else list.Redo();
    return true;
  }

  bool clear_history(CZelmorCtrl& list) {
    note_.may_select = false;
    soak_.note("ClearUndoHistory()");
    list.ClearUndoHistory();
    undo_.clear();
    redo_.clear();
    shadow_known_ = true;
    return true;
  }

  bool bound_history(CZelmorCtrl& list) {
    note_.may_select = false;
    static const int bounds[] = {1, 2, 5, 100};
    int bound = bounds[soak_.pick(4)];
    soak_.note(("EnableUndo(" + std::to_string(bound) + ")").c_str());
    list.EnableUndo(bound);
    max_steps_ = static_cast<std::size_t>(bound);
    while (undo_.size() > max_steps_) undo_.erase(undo_.begin());
    return true;
  }

  // Hiding the search field clears the filter; hiding the pane gives its height back.
  bool toggle_search_field(CZelmorCtrl& list) {
    note_.may_select = false;
    bool show = list.GetSearchField() == nullptr;
    // Without room (a short list over a pane that cannot spare enough) the field is refused.
    note_.kind = EventNote::kRefresh;
    soak_.note(show ? "ShowSearchField(TRUE)" : "ShowSearchField(FALSE)");
    list.ShowSearchField(show);
    return true;
  }

  bool toggle_description(CZelmorCtrl& list) {
    note_.may_select = false;
    bool show = list.GetDescriptionPane() == nullptr;
    soak_.note(show ? "ShowDescription(TRUE)" : "ShowDescription(FALSE)");
    list.ShowDescription(show, soak_.pick(2) ? 0 : 30 + soak_.pick(60));
    return true;
  }

  static const std::vector<std::string>& filters() {
    static const std::vector<std::string> texts{"",  "",         "a",    "e",    "Your",  "size", "x",
                                                "1", "Name",     "SHOE", "o",    "zz",    "Fo",   "combo",
                                                "t", "\xC3\xAB", "Date", "True", "alpha", " "};
    return texts;
  }

  bool filter_call(CZelmorCtrl& list) {
    note_.may_select = false;
    const std::string& text = filters()[static_cast<std::size_t>(soak_.pick(static_cast<int>(filters().size())))];
    note_.kind = EventNote::kRefresh;
    soak_.note(("SetFilterText(\"" + text + "\")").c_str());
    list.SetFilterText(text.c_str());
    return true;
  }

  bool type_in_search_field(CZelmorCtrl& list) {
    note_.may_select = false;
    CWnd* field = list.GetSearchField();
    if (!field || !IsWindow(field->m_hWnd)) return false;
    note_.kind = EventNote::kRefresh;
    RECT r{};
    ::GetClientRect(field->m_hWnd, &r);
    host_.click(field->m_hWnd, {r.right - 2, r.bottom / 2});
    int how = soak_.pick(4);
    if (how == 0) {
      soak_.note("search field: backspace");
      host_.key(VK_END);
      for (int n = soak_.pick(4) + 1; n > 0; --n) host_.key(VK_BACK);
    } else if (how == 1) {
      soak_.note("search field: cleared");
      host_.key(VK_END);
      for (int n = 0; n < 12; ++n) host_.key(VK_BACK);
    } else {
      const std::string& text = filters()[static_cast<std::size_t>(soak_.pick(static_cast<int>(filters().size())))];
      soak_.note(("search field: typed \"" + text + "\"").c_str());
      host_.type(text);
    }
    return true;
  }

  bool category_call(CZelmorCtrl& list) {
    note_.may_select = false;
    int count = list.GetItemCount();
    int how = soak_.pick(4);
    if (how == 0 || count == 0) {
      bool expand = soak_.pick(2) == 0;
      note_.kind = expand ? EventNote::kExpandAll : EventNote::kCollapseAll;
      soak_.note(expand ? "ExpandAllCategories(TRUE)" : "ExpandAllCategories(FALSE)");
      list.ExpandAllCategories(expand);
      return true;
    }
    int row = soak_.pick(count);
    note_.kind = EventNote::kRefresh;
    soak_.note(("ExpandCategory(" + std::to_string(row) + ")").c_str());
    list.ExpandCategory(row, how == 1 ? TRUE : how == 2 ? FALSE : !list.IsCategoryExpanded(row));
    return true;
  }

  bool category_keys(CZelmorCtrl& list) {
    struct Key {
      UINT vk;
      unsigned modifiers;
    };
    static const Key keys[] = {
        {VK_LEFT, 0},      {VK_RIGHT, 0},          {VK_ADD, 0},           {VK_SUBTRACT, 0}, {VK_MULTIPLY, 0},
        {VK_OEM_MINUS, 0}, {0xBB, zelmor::kShift}, {'8', zelmor::kShift}, {VK_UP, 0},       {VK_DOWN, 0}};
    list.SetFocus();
    int count = list.GetItemCount();
    // Most of the time onto a category row, where the keys act.
    std::vector<int> categories;
    for (int i = 0; i < count; ++i) {
      if (list.IsCategory(i)) categories.push_back(i);
    }
    if (!categories.empty() && soak_.pick(3) != 0) {
      int row = categories[static_cast<std::size_t>(soak_.pick(static_cast<int>(categories.size())))];
      RECT r{};
      list.GetItemRect(row, &r, LVIR_BOUNDS);
      RECT client{};
      list.GetClientRect(&client);
      if (r.top >= 0 && r.bottom <= client.bottom) host_.click(list.m_hWnd, {r.right - 3, (r.top + r.bottom) / 2});
    }
    note_.kind = EventNote::kRefresh;
    note_.list_focus = ::GetFocus() == list.m_hWnd;
    const Key& k = keys[soak_.pick(static_cast<int>(std::size(keys)))];
    if (k.vk == VK_MULTIPLY || k.vk == '8') note_.kind = note_.list_focus ? EventNote::kExpandAll : EventNote::kInput;
    if (k.vk == VK_UP || k.vk == VK_DOWN) note_.kind = EventNote::kInput;
    soak_.note(("category key " + std::to_string(k.vk)).c_str());
    host_.key(k.vk, k.modifiers);
    return true;
  }

  bool glyph_click(CZelmorCtrl& list) {
    int count = list.GetItemCount();
    std::vector<int> categories;
    for (int i = 0; i < count; ++i) {
      if (list.IsCategory(i)) categories.push_back(i);
    }
    if (categories.empty()) return false;
    int row = categories[static_cast<std::size_t>(soak_.pick(static_cast<int>(categories.size())))];
    list.EnsureVisible(row, FALSE);
    RECT label{};
    list.GetItemRect(row, &label, LVIR_LABEL);
    int side = std::max(7, static_cast<int>(label.bottom - label.top) - 8);
    POINT at{label.left + 4 + side / 2, (label.top + label.bottom) / 2};
    note_.kind = EventNote::kRefresh;
    soak_.note(("glyph click on row " + std::to_string(row)).c_str());
    host_.click(list.m_hWnd, at);
    return true;
  }

  bool describe(CZelmorCtrl& list) {
    note_.may_select = false;
    int count = list.GetItemCount();
    if (count == 0) return false;
    static const char* texts[] = {"", "Help.", "A longer help text that runs on past the width of the pane, and on.",
                                  "Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC"};
    int row = soak_.pick(count);
    soak_.note(("SetItemDescription(" + std::to_string(row) + ")").c_str());
    list.SetItemDescription(row, texts[soak_.pick(4)]);
    return true;
  }

  bool drag_splitter() {
    note_.may_select = false;
    CZelmorCtrl& list = dialog_->m_ctrlOptions;
    CWnd* pane = list.GetDescriptionPane();
    if (!pane || !IsWindow(pane->m_hWnd)) return false;
    HWND bar = splitter_window(list);
    if (!bar) return false;
    RECT r{};
    ::GetClientRect(bar, &r);
    int dy = soak_.pick(401) - 200;
    soak_.note(("splitter drag by " + std::to_string(dy)).c_str());
    POINT grab{r.right / 2, r.bottom / 2};
    host_.press_left(bar, grab);
    host_.move_to(bar, {grab.x, grab.y + dy / 2});
    host_.move_to(bar, {grab.x, grab.y + dy});
    host_.release_left(bar, {grab.x, grab.y + dy});
    return true;
  }

  bool insert_row(CZelmorCtrl& list) {
    note_.may_select = false;
    int count = list.GetItemCount();
    int at = soak_.pick(count + 1);
    // Where the control puts it among every row: before the row shown at that index, or after
    // the last row shown.
    std::size_t pos = model_.size();
    if (at < count) pos = position_of(record_at(list, at));
    else if (count > 0) pos = after_last_shown(position_of(record_at(list, count - 1)));
    static const char* labels[] = {"Added row", "Another added", "Zo\xC3\xAB added", "Size added"};
    const char* label = labels[soak_.pick(4)];
    soak_.note(("InsertItem(" + std::to_string(at) + ")").c_str());
    int item = list.InsertItem(at, label);
    if (item < 0) return true;
    bool category = soak_.pick(4) == 0;
    if (category) {
      list.SetItemCategory(item);
    } else {
      list.AttachEditBox(item, RUNTIME_CLASS(CZelmorEdit), 0);
      list.SetItemText(item, 1, soak_.pick(2) ? "alpha" : "beta");
    }
    ModelRow row{record_at(list, item), label, value_at(list, item), category, true};
    model_.insert(model_.begin() + static_cast<std::ptrdiff_t>(std::min(pos, model_.size())), row);
    update_members();
    note_.kind = EventNote::kOther;
    return true;
  }

  bool delete_row(CZelmorCtrl& list) {
    int count = list.GetItemCount();
    if (count == 0) return false;
    int at = soak_.pick(count);
    CZelmorItemData* record = record_at(list, at);
    for (const auto& [member, r] : members_) {
      if (r == record &&
          std::find(exchanged_members().begin(), exchanged_members().end(), member) != exchanged_members().end()) {
        return false;
      }
    }
    soak_.note(("DeleteItem(" + std::to_string(at) + ")").c_str());
    list.DeleteItem(at);
    forget(record);
    return true;
  }

  bool program_edit(CZelmorCtrl& list) {
    note_.may_select = false;
    int count = list.GetItemCount();
    if (count == 0) return false;
    int at = soak_.pick(count);
    if (!list.IsEditBox(at)) return false;
    static const char* texts[] = {"alpha", "beta", "", "Zo\xC3\xAB"};
    note_.kind = EventNote::kProgramEdit;
    note_.changed = record_at(list, at);
    note_.recorded = soak_.pick(3) != 0;
    soak_.note(("SetEditText(" + std::to_string(at) + (note_.recorded ? ") undoable" : ")")).c_str());
    if (note_.recorded) list.BeginUndoableChange(at);
    list.SetEditText(at, texts[soak_.pick(4)]);
    if (note_.recorded) list.EndUndoableChange();
    return true;
  }

  bool make_category(CZelmorCtrl& list) {
    note_.may_select = false;
    int count = list.GetItemCount();
    if (count == 0) return false;
    int at = soak_.pick(count);
    CZelmorItemData* record = record_at(list, at);
    std::size_t pos = position_of(record);
    if (pos >= model_.size() || !model_[pos].inserted) return false;
    soak_.note(("SetItemCategory(" + std::to_string(at) + ")").c_str());
    list.SetItemCategory(at);
    model_[pos].category = true;
    auto same = [record](const ShadowStep& step) { return step.record == record; };
    std::erase_if(undo_, same);
    std::erase_if(redo_, same);
    return true;
  }

  // ------------------------------------------------------------------------------------------
  // The model.

  // Where a row added after the last row shown goes: after the rows that the collapsed
  // category of that row hides after it.
  std::size_t after_last_shown(std::size_t last) const {
    std::size_t pos = last + 1, owner = last + 1;
    while (owner > 0 && !model_[owner - 1].category) --owner;
    if (owner > 0 && collapsed_.count(model_[owner - 1].record) != 0) {
      while (pos < model_.size() && !model_[pos].category) ++pos;
    }
    return pos;
  }

  std::string label_of(CZelmorItemData* record) const {
    std::size_t pos = position_of(record);
    return pos < model_.size() ? "\"" + model_[pos].label + "\"" : "no row";
  }

  std::size_t position_of(CZelmorItemData* record) const {
    for (std::size_t i = 0; i < model_.size(); ++i) {
      if (model_[i].record == record) return i;
    }
    return model_.size();
  }

  void forget_shadow(const char* why) {
    if (shadow_known_) soak_.note((std::string("  shadow unknown: ") + why).c_str());
    shadow_known_ = false;
  }

  void forget(CZelmorItemData* record) {
    std::size_t pos = position_of(record);
    if (pos < model_.size()) model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(pos));
    collapsed_.erase(record);
    selected_.erase(record);
    auto same = [record](const ShadowStep& s) { return s.record == record; };
    std::erase_if(undo_, same);
    std::erase_if(redo_, same);
    update_members();
  }

  // The dialog's index members follow their rows, as a program's would.
  void update_members() {
    for (auto& [member, record] : members_) {
      std::size_t pos = position_of(record);
      dialog_->*member = pos < model_.size() ? static_cast<int>(pos) : -1;
    }
  }

  static CZelmorItemData* edited_record(CZelmorCtrl& list) {
    int row = list.m_nControlItem;
    return row >= 0 && row < list.GetItemCount() ? record_at(list, row) : nullptr;
  }

  static std::vector<CZelmorItemData*> shown_records(CZelmorCtrl& list) {
    std::vector<CZelmorItemData*> shown;
    for (int i = 0; i < list.GetItemCount(); ++i) shown.push_back(record_at(list, i));
    return shown;
  }

  static std::set<CZelmorItemData*> selected_records(CZelmorCtrl& list) {
    std::set<CZelmorItemData*> selected;
    for (int i = 0; i < list.GetItemCount(); ++i) {
      if (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) selected.insert(record_at(list, i));
    }
    return selected;
  }

  void observe_categories(CZelmorCtrl& list) {
    for (int i = 0; i < list.GetItemCount(); ++i) {
      if (!list.IsCategory(i)) continue;
      if (list.IsCategoryExpanded(i)) collapsed_.erase(record_at(list, i));
      else collapsed_.insert(record_at(list, i));
    }
  }

  // ------------------------------------------------------------------------------------------
  // Checks.

  std::string describe_row(CZelmorCtrl& list, int item) {
    return "row " + std::to_string(item) + " (\"" + std::string(list.GetItemText(item, 0).GetString()) + "\")";
  }

  // The rows shown are model rows in the model's order; all of them when nothing is hidden.
  bool check_order(CZelmorCtrl& list, const std::vector<CZelmorItemData*>& shown) {
    if (list.GetAllRowCount() != static_cast<int>(model_.size())) {
      soak_.fail("the list holds " + std::to_string(list.GetAllRowCount()) + " rows in all; the model " +
                 std::to_string(model_.size()));
      return false;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      while (next < model_.size() && model_[next].record != shown[i]) ++next;
      if (next == model_.size()) {
        soak_.fail(describe_row(list, static_cast<int>(i)) + " is not where the model has it, or not in it");
        return false;
      }
      if (model_[next].label != list.GetItemText(static_cast<int>(i), 0).GetString()) {
        soak_.fail(describe_row(list, static_cast<int>(i)) + " lost its label \"" + model_[next].label + "\"");
        return false;
      }
      ++next;
    }
    return true;
  }

  struct Change {
    CZelmorItemData* record;
    RowValue before, after;
    int item;
  };

  void check_values(CZelmorCtrl& list, const std::vector<CZelmorItemData*>& shown) {
    CZelmorItemData* edited_after = edited_record(list);
    std::vector<Change> changes;
    for (int i = 0; i < list.GetItemCount(); ++i) {
      CZelmorItemData* record = record_at(list, i);
      ModelRow& row = model_[position_of(record)];
      RowValue now = value_at(list, i);
      if (row.unknown) {
        row.unknown = false;
        row.value = now;
      }
      if (now == row.value) continue;
      changes.push_back({record, row.value, now, i});
      row.value = now;
    }
    // The row whose editors were open may have taken their value as it was hidden.
    if (note_.edited_before && std::find(shown.begin(), shown.end(), note_.edited_before) == shown.end()) {
      std::size_t pos = position_of(note_.edited_before);
      if (pos < model_.size()) model_[pos].unknown = true;
      forget_shadow("a hidden row took its editor's value");
    }
    bool replay = note_.kind == EventNote::kUndo || note_.kind == EventNote::kRedo;
    for (const Change& c : changes) {
      bool allowed = c.record == note_.edited_before || c.record == edited_after || c.record == note_.changed || replay;
      if (!allowed) {
        soak_.fail(describe_row(list, c.item) + " changed from \"" + c.before.text + "\" to \"" + c.after.text +
                   "\" with no commit, call, undo or redo of it (editors were open on " +
                   label_of(note_.edited_before) + ", are open on " + label_of(edited_after) + ")");
        return;
      }
    }
    if (replay) {
      check_replay(list, changes);
      return;
    }
    if (note_.kind == EventNote::kProgramEdit && !note_.recorded) {
      // A change the program made outside an undoable change: not in the history, and the
      // history's steps of that row no longer describe its value.
      if (!changes.empty()) forget_shadow("a change outside the history");
      return;
    }
    if (changes.size() > 1) forget_shadow("two rows changed at once");
    // The colour and font dialogs store their choice with the typed setters, outside the
    // history; so does the shoe-size dialog of the demonstration.
    if (!changes.empty() && note_.in_dialog) {
      forget_shadow("a dialog's choice");
      return;
    }
    if (changes.size() == 1) {
      soak_.note(("  shadow step: " + label_of(changes[0].record) + " \"" + changes[0].before.text + "\" to \"" +
                  changes[0].after.text + "\"")
                     .c_str());
      undo_.push_back({changes[0].record, changes[0].before, changes[0].after});
      while (undo_.size() > max_steps_) undo_.erase(undo_.begin());
      redo_.clear();
    }
  }

  // An undo or redo: the shadow history's step, and nothing else, when the soak knows it.
  void check_replay(CZelmorCtrl& list, const std::vector<Change>& changes) {
    bool forward = note_.kind == EventNote::kRedo;
    const Change* changed = changes.size() == 1 ? &changes[0] : nullptr;
    bool nothing_changed = changes.empty();
    // A key the focused editor took is its own undo of typing.
    if (note_.undo_key && !note_.list_focus) {
      if (!nothing_changed) forget_shadow("an editor took the key");
      return;
    }
    if (!shadow_known_) return;
    if (changes.size() > 1) {
      soak_.fail(std::string(forward ? "a redo" : "an undo") + " changed " + std::to_string(changes.size()) + " rows");
      return;
    }
    std::vector<ShadowStep>& from = forward ? redo_ : undo_;
    std::vector<ShadowStep>& to = forward ? undo_ : redo_;
    bool editor_changed = changed && changed->record == note_.edited_before;
    // An open editor commits first. Before a redo its change is the latest and leaves nothing
    // to redo; before an undo it is the change undone, with no trace but the redo it leaves.
    if (forward && editor_changed &&
        (from.empty() || from.back().record != changed->record || !(changed->after == from.back().after))) {
      soak_.note(("  shadow step: " + label_of(changed->record) + " by the commit before a redo").c_str());
      undo_.push_back({changed->record, changed->before, changed->after});
      while (undo_.size() > max_steps_) undo_.erase(undo_.begin());
      redo_.clear();
      return;
    }
    if (from.empty()) {
      if (!nothing_changed) {
        soak_.fail(std::string(forward ? "a redo" : "an undo") + " with an empty history changed a row");
      } else if (!forward && note_.edited_before && (list.CanRedo() || !redo_.empty())) {
        // Either nothing happened, or the commit went and its undo is all there is to redo.
        forget_shadow("an editor's commit was undone");
      }
      return;
    }
    ShadowStep step = from.back();
    std::size_t pos = position_of(step.record);
    const RowValue& want = forward ? step.after : step.before;
    if (pos >= model_.size()) {
      soak_.fail("the shadow history names a row that is gone");
      return;
    }
    int item = -1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
      if (record_at(list, i) == step.record) item = i;
    }
    if (!forward && note_.edited_before && nothing_changed && !(model_[pos].value == want)) {
      // The open editor's commit was the change undone (or redone from nothing); the shadow
      // no longer knows the history.
      forget_shadow("an editor's commit was undone");
      return;
    }
    if (item == -1) {
      soak_.fail(std::string(forward ? "redo" : "undo") + " of \"" + model_[pos].label + "\" left its row hidden");
      return;
    }
    if (!(model_[pos].value == want)) {
      soak_.fail(std::string(forward ? "redo" : "undo") + " of " + describe_row(list, item) + " gave \"" +
                 model_[pos].value.text + "\"; its history says \"" + want.text + "\"");
      return;
    }
    if (changed && changed->record != step.record) {
      soak_.fail(std::string(forward ? "redo" : "undo") + " changed another row than its step's");
      return;
    }
    std::set<CZelmorItemData*> selected = selected_records(list);
    if (selected != std::set<CZelmorItemData*>{step.record}) {
      soak_.fail(std::string(forward ? "redo" : "undo") + " of " + describe_row(list, item) +
                 " left another selection than its row");
      return;
    }
    soak_.note(("  shadow " + std::string(forward ? "redo" : "undo") + ": " + label_of(step.record)).c_str());
    ++counts_.replays;
    from.pop_back();
    to.push_back(step);
  }

  // Which model rows the filter and the collapsed categories let through, as the control's
  // documentation says: a category shows while there is no filter or it or one of its rows
  // matches; a row shows when it matches and its category is expanded.
  std::vector<CZelmorItemData*> passing() const {
    std::string lowered = lower(filter_);
    std::vector<CZelmorItemData*> pass;
    std::size_t category = model_.size();
    bool category_shown = false, collapsed = false;
    for (std::size_t i = 0; i < model_.size(); ++i) {
      const ModelRow& row = model_[i];
      bool matches = lowered.empty() || lower(row.label).find(lowered) != std::string::npos ||
                     lower(row.value.text).find(lowered) != std::string::npos;
      if (row.category) {
        category = i;
        collapsed = collapsed_.count(row.record) != 0;
        category_shown = matches;
        if (matches) pass.push_back(row.record);
        continue;
      }
      if (!matches) continue;
      if (category < model_.size() && !category_shown) {
        // The category shows for its matching row, in its place before it.
        pass.push_back(model_[category].record);
        category_shown = true;
      }
      if (!collapsed) pass.push_back(row.record);
    }
    return pass;
  }

  // With no filter, every row outside a collapsed category shows: none is out of the user's
  // reach (rows under a collapsed category may still show until the list is worked out again).
  void check_within_reach(const std::vector<CZelmorItemData*>& shown) {
    for (CZelmorItemData* r : passing()) {
      if (std::find(shown.begin(), shown.end(), r) == shown.end()) {
        soak_.fail(label_of(r) + " is hidden with no filter and no collapsed category over it");
        return;
      }
    }
  }

  static std::string lower(const std::string& s) {
    std::string l = s;
    for (char& c : l) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return l;
  }

  void check_passing(CZelmorCtrl& list, const std::vector<CZelmorItemData*>& shown) {
    // A row that took its editor's value as it was hidden may match or not.
    for (const ModelRow& r : model_) {
      if (r.unknown) return;
    }
    std::vector<CZelmorItemData*> want = passing();
    ++counts_.passing;
    if (shown == want) return;
    std::string rows = "shown:";
    for (int i = 0; i < list.GetItemCount(); ++i)
      rows += " \"" + std::string(list.GetItemText(i, 0).GetString()) + "\"";
    rows += "\nthe model's:";
    for (CZelmorItemData* r : want) rows += " \"" + model_[position_of(r)].label + "\"";
    soak_.fail("after \"" + filter_ +
               "\" and the categories' collapse the list shows other rows than the model lets through\n" + rows);
  }

  // A row that shows again has the selection it had when it was hidden, unless the input
  // may have selected it on the way (a click on a category's glyph selects that row and then
  // hides rows). This is what clearing the filter gives back.
  void check_selection_kept(CZelmorCtrl& list, const std::vector<CZelmorItemData*>& shown) {
    std::set<CZelmorItemData*> before(note_.shown_before.begin(), note_.shown_before.end());
    std::set<CZelmorItemData*> now(shown.begin(), shown.end());
    bool replay = note_.kind == EventNote::kUndo || note_.kind == EventNote::kRedo;
    for (int i = 0; i < list.GetItemCount(); ++i) {
      CZelmorItemData* r = record_at(list, i);
      bool selected = (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
      auto kept = selected_.find(r);
      if (before.count(r) == 0 && kept != selected_.end() && !replay && !note_.may_select) {
        ++counts_.round_trips;
        if (kept->second != selected) {
          soak_.fail(describe_row(list, i) + " shows again " + (selected ? "selected" : "not selected") +
                     "; it was hidden " + (kept->second ? "selected" : "not selected"));
          return;
        }
      }
      selected_[r] = selected;
    }
    // Rows hidden by input that may have changed their selection first: not known.
    if (note_.may_select || replay) {
      for (CZelmorItemData* r : note_.shown_before) {
        if (now.count(r) == 0) selected_.erase(r);
      }
    }
  }

  static HWND splitter_window(CZelmorCtrl& list) {
    CWnd* parent = list.GetParent();
    if (!parent) return nullptr;
    for (HWND c = GetWindow(parent->m_hWnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      char name[64] = {};
      GetClassName(c, name, sizeof name);
      if (std::strcmp(name, "ZelmorSplitter") == 0) return c;
    }
    return nullptr;
  }

  static RECT rect_in_parent(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ::ScreenToClient(::GetParent(hwnd), &tl);
    ::ScreenToClient(::GetParent(hwnd), &br);
    return {tl.x, tl.y, br.x, br.y};
  }

  void remember_geometry() {
    CZelmorCtrl& list = dialog_->m_ctrlOptions;
    CWnd* pane = list.GetDescriptionPane();
    if (pane && IsWindow(pane->m_hWnd)) pane_bottom_ = rect_in_parent(pane->m_hWnd).bottom;
  }

  void check_companions(CZelmorCtrl& list) {
    if (CWnd* field = list.GetSearchField(); field && IsWindow(field->m_hWnd)) {
      CString text;
      field->GetWindowText(text);
      if (text != list.GetFilterText()) {
        soak_.fail(std::string("the search field shows \"") + text.GetString() + "\" while the filter is \"" +
                   list.GetFilterText().GetString() + "\"");
        return;
      }
    }
    CWnd* pane = list.GetDescriptionPane();
    if (!pane || !IsWindow(pane->m_hWnd)) return;
    CString shown;
    pane->GetWindowText(shown);
    CString want = list.GetItemDescription(list.GetSelectedItem());
    if (shown != want) {
      soak_.fail(std::string("the description pane shows \"") + shown.GetString() + "\" for " +
                 describe_row(list, list.GetSelectedItem()) + ", whose help text is \"" + want.GetString() + "\"");
      return;
    }
    HWND bar = splitter_window(list);
    if (!bar) return;
    RECT l = rect_in_parent(list.m_hWnd), b = rect_in_parent(bar), p = rect_in_parent(pane->m_hWnd);
    if (l.bottom != b.top || b.bottom != p.top || p.bottom != pane_bottom_ || l.bottom - l.top < 16 ||
        p.bottom - p.top < 16) {
      soak_.fail("the list (" + std::to_string(l.top) + ".." + std::to_string(l.bottom) + "), splitter (" +
                 std::to_string(b.top) + ".." + std::to_string(b.bottom) + ") and pane (" + std::to_string(p.top) +
                 ".." + std::to_string(p.bottom) + ") no longer share the height they had");
    }
  }

  zelmor::HeadlessHost& host_;
  ExtendedHost& soak_;
  CAppDlg* dialog_ = nullptr;
  std::vector<ModelRow> model_;
  std::vector<std::pair<int CAppDlg::*, CZelmorItemData*>> members_;
  std::set<CZelmorItemData*> collapsed_;
  std::vector<ShadowStep> undo_, redo_;
  bool shadow_known_ = true;
  std::size_t max_steps_ = 100;
  std::string filter_;
  std::map<CZelmorItemData*, bool> selected_;  // every row's selection, as last seen
  bool started_ = false;
  int pane_bottom_ = 0;
  EventNote note_;
  Counts counts_;
};

}  // namespace zelmor_soak
