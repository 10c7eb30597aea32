/// \file
/// CZelmorCtrl: a two-column list ("Property", "Value") whose rows are options. Selecting a row
/// opens in-place editors over its value cell; leaving it copies the editor's value back into
/// the row and destroys the editors.
#pragma once

#include <memory>
#include <vector>

#include "control/header_ctrl.h"
#include "control/item_data.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/listctrl.h"
#include "platform/classlib/tooltipctrl.h"

class CZelmorCombo;
class CZelmorEdit;
class CZelmorSpinCtrl;
class CZelmorBrowseButton;
class CZelmorDateCtrl;
class CZelmorIPAddressCtrl;
struct CZelmorExtensions;
struct ZelmorRowValue;
struct ZelmorHiddenRow;

/// Private messages the control posts to itself.
#define WM_ZELMOR_FOCUSEDITOR (WM_USER + 1)
#define WM_ZELMOR_RECREATEEDITORS (WM_USER + 2)

/// Child window ids of the editors.
#define IDC_ZELMOR_COMBO 100
#define IDC_ZELMOR_EDIT 101
#define IDC_ZELMOR_SPIN 102
#define IDC_ZELMOR_BUTTON 103
#define IDC_ZELMOR_DATETIME 105
#define IDC_ZELMOR_IPADDRESS 106

/// The options list. Put a report-view list view in a dialog template, a CZelmorCtrl member
/// in the dialog and attach the two with DDX_Control; insert rows with InsertItem and make each
/// an option row with one of the Attach functions, which name the run-time classes of the row's
/// editors. The values are read back with the typed accessors or the DDX_Zelmor functions of
/// zelmor_ddx.h.
class CZelmorCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CZelmorCtrl)
 public:
  CZelmorCtrl();
  ~CZelmorCtrl() override;

  /// \name Attaching rows
  /// Make an existing row an option row, whose editors are made from the run-time classes
  /// given when the row is selected. item_data is a number of the caller's, kept with the row
  /// (GetItemUserData). Each answers whether the row took its record; the value text is left
  /// for the caller to set.
  ///@{
  BOOL AttachComboBox(int item, CRuntimeClass* combo_class, DWORD item_data);
  BOOL AttachEditBox(int item, CRuntimeClass* edit_class, DWORD item_data);
  BOOL AttachSpinEdit(int item, CRuntimeClass* edit_class, CRuntimeClass* spin_class, DWORD item_data);
  BOOL AttachFileEditBox(int item, CRuntimeClass* edit_class, CRuntimeClass* button_class, DWORD item_data);
  BOOL AttachFolderEditBox(int item, CRuntimeClass* edit_class, CRuntimeClass* button_class, DWORD item_data);
  BOOL AttachColorSelector(int item, CRuntimeClass* button_class, DWORD item_data, BOOL draw_color_for_icon);
  BOOL AttachFontSelector(int item, CRuntimeClass* button_class, DWORD item_data);
  BOOL AttachOpaqueBrowser(int item, CRuntimeClass* editor_class, CRuntimeClass* button_class, DWORD item_data);
  BOOL AttachDateTime(int item, CRuntimeClass* date_class, DWORD item_data);
  BOOL AttachIPAddress(int item, CRuntimeClass* ip_class, DWORD item_data);
  ///@}

  /// \name Reading and writing values
  /// Typed accessors. The text and boolean ones use only the value text (column 1); the others
  /// need a row with a record and do nothing (answer 0) for a row without one.
  ///@{
  CString GetComboText(int item);
  void SetComboText(int item, const CString& text);
  CString GetEditText(int item);
  void SetEditText(int item, const CString& text);
  CString GetFileEditText(int item);
  void SetFileEditText(int item, const CString& text);
  CString GetFolderEditText(int item);
  void SetFolderEditText(int item, const CString& text);
  COLORREF GetItemColor(int item);
  void SetItemColor(int item, COLORREF color);
  void GetItemFont(int item, LOGFONT* font);
  void SetItemFont(int item, const LOGFONT* font);
  void GetItemDateTime(int item, SYSTEMTIME& value);
  void SetItemDateTime(int item, const SYSTEMTIME& value);
  DWORD GetItemIPAddress(int item);
  void SetItemIPAddress(int item, DWORD address);
  BOOL GetItemBoolean(int item, BOOL& value);
  BOOL SetItemBoolean(int item, BOOL value);
  DWORD GetItemOpaque(int item);
  void SetItemOpaque(int item, DWORD value);
  DWORD GetItemUserData(int item);
  ///@}

  /// \name Kinds of rows
  /// TRUE when the row's record is of the kind named.
  ///@{
  BOOL IsOpaqueBrowser(int item);
  BOOL IsFileEditBox(int item);
  BOOL IsFolderEditBox(int item);
  BOOL IsColorSelector(int item);
  BOOL IsFontSelector(int item);
  BOOL IsComboBox(int item);
  BOOL IsEditBox(int item);
  ///@}

  /// FALSE for a row without a record. Disabling greys both text colours; enabling sets them to
  /// the window text colour.
  virtual BOOL SetItemEnabled(int item, BOOL enabled);
  virtual BOOL GetItemEnabled(int item, BOOL& enabled);
  /// Destroys every live editor without storing anything.
  virtual void DestroyEditors();
  /// Creates, places and fills the editors of a row, scrolling the list so that they show;
  /// FALSE when the row may not be edited.
  virtual BOOL CreateEditors(int item);
  virtual void CreateSpinCtrl(CRuntimeClass* spin_class, CRect item_rect, CRect editor_rect);
  virtual void CreateBrowseButton(CRuntimeClass* button_class, CRect item_rect);
  /// The commit: copies the live editor's value into row m_nControlItem, then calls its hook.
  /// The row given is not read: it may be the selection, which a letter key moves elsewhere.
  /// A commit asked for from inside the hook (a hook that runs a saving exchange) does nothing:
  /// the row already holds the value.
  virtual void UpdateItemFromEditor(int item);
  virtual void UpdateAndDestroyEditors();
  /// Commits and closes unless the focus stays with the editors.
  virtual void HandleLoseFocus(CWnd* new_focus);

  /// The lowest-numbered selected row, or -1.
  int GetSelectedItem();
  /// Sets or clears only the selected state of one row.
  BOOL SetItemSelected(int item, BOOL select);
  /// Asks for the editors of the selected row to be committed and made again, once the running
  /// handler has returned.
  void PostRecreateEditors();
  /// TRUE when a cell's text is wider than the room its cell gives it in the font it is painted
  /// with, or runs past the visible part of the list: the cell shows it cut short.
  BOOL IsCellTextCut(int item, int sub_item);
  BOOL PreTranslateMessage(MSG* msg) override;

  // Undo and redo of committed values, off until EnableUndo. Every commit from an editor then
  // records its row's old and new value; Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo. An undo
  // or redo selects the row, opens its editors and commits them, so the hooks run.
  void EnableUndo(int max_steps = 100);
  BOOL CanUndo();
  BOOL CanRedo();
  BOOL Undo();
  BOOL Redo();
  void ClearUndoHistory();
  // The typed setters called between these two make one undoable change of the row.
  void BeginUndoableChange(int item);
  void EndUndoableChange();

  // The search filter: rows whose label or value holds the text, in any case, stay; the others
  // are hidden, keeping their records and values, and the cells that match paint in bold. An
  // empty text shows every row again with the selection each had. While rows are hidden, row
  // indices count the rows shown; add and delete rows only with every row shown.
  void SetFilterText(const CString& text);
  CString GetFilterText();
  BOOL IsFilterMatch(int item);
  // The rows shown and hidden together.
  int GetAllRowCount();
  // A search field over the list, made in the list's parent, whose text is the filter.
  BOOL ShowSearchField(BOOL show);
  CWnd* GetSearchField();

  // Categories: a category row heads the rows after it, up to the next category row. It has no
  // editors and paints as a heading with a glyph; a click on the glyph, Left, Right, +, - and *
  // (every category) collapse and expand it. Collapsed rows are hidden and keep their values.
  BOOL SetItemCategory(int item);
  BOOL IsCategory(int item);
  BOOL ExpandCategory(int item, BOOL expand);
  BOOL IsCategoryExpanded(int item);
  void ExpandAllCategories(BOOL expand);

  // The description line: a pane under the list (made in the list's parent, taking height
  // from the list) that shows the selected row's help text, with a splitter above it.
  BOOL SetItemDescription(int item, const CString& text);
  CString GetItemDescription(int item);
  BOOL ShowDescription(BOOL show, int height = 0);
  CWnd* GetDescriptionPane();
  // Moves the boundary between the list and the pane down by dy (up when negative).
  void MoveDescriptionSplitter(int dy);

  CZelmorCombo* m_pCombo = nullptr;
  CZelmorEdit* m_pEdit = nullptr;
  CZelmorSpinCtrl* m_pSpin = nullptr;
  CZelmorBrowseButton* m_pButton = nullptr;
  CZelmorDateCtrl* m_pDateTime = nullptr;
  CZelmorIPAddressCtrl* m_pIPAddress = nullptr;
  int m_nControlItem = -1;
  BOOL m_bAutoFocusEditor = FALSE;
  CZelmorHeaderCtrl m_ctrlHeader;
  CFont m_Font;  ///< the editors' font while editors are live
  CFont m_BoldFont;
  CFont m_ItalicFont;
  CFont m_UnderlineFont;
  CFont m_BoldItalicFont;
  CFont m_ItalicUnderlineFont;
  CFont m_BoldItalicUnderlineFont;
  /// Whether a cell that cuts its text short shows the whole text in m_ctrlCellTip once the
  /// pointer rests on it. Set it to FALSE for a list that shows no tips.
  BOOL m_bCellTips = TRUE;
  CToolTipCtrl m_ctrlCellTip;  ///< made the first time a tip is needed

  /// Where the records of the rows live (those of rows the filter hides too): the records
  /// made and not yet freed can be counted and asked after here.
  const ZelmorRecordPool& records() const { return records_; }

 protected:
  void PreSubclassWindow() override;

  afx_msg void OnDestroy();
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scroll_bar);
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scroll_bar);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  afx_msg void OnKillFocus(CWnd* new_focus);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM wparam, LPARAM lparam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg LRESULT OnSetFont(WPARAM wparam, LPARAM lparam);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  afx_msg LRESULT OnFocusEditor(WPARAM wparam, LPARAM lparam);
  afx_msg LRESULT OnRecreateEditors(WPARAM wparam, LPARAM lparam);
  afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnInsertItem(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnDeleteItem(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnDeleteAllItems(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnCustomDraw(NMHDR* header, LRESULT* result);
  afx_msg void OnComboKillFocus();

  DECLARE_MESSAGE_MAP()

 private:
  // The kinds of primary editor a row can have, in the order the control looks for a live one.
  enum class EditorKind { none, combo, edit, date, address, button };
  // The kind of primary editor a run-time class makes; none for a class of no editor.
  static EditorKind editor_kind(CRuntimeClass* editor_class);
  // The kind of the edited row's live primary editor; none while no editor object exists.
  EditorKind live_kind() const;
  // The editor object of a kind, or null; for button, the button whether primary or companion.
  CWnd* editor_of(EditorKind kind) const;
  // The edited row's primary editor, and the companion (spin or button) beside it, or null.
  CWnd* primary_editor() const { return editor_of(live_kind()); }
  CWnd* companion_editor() const;
  // Whether wnd belongs to the primary editor (its drop-down, its calendar, its fields).
  bool is_related_to_primary(CWnd* wnd);
  CZelmorItemData* record_of(int item);
  // The rows' records; before the features' state, which names records, so that it goes first.
  ZelmorRecordPool records_;
  // The row the list last reported inserted without item data, while no row has been deleted
  // or moved since: attaching a record to it replaces none. -1 when there is none.
  int bare_row_ = -1;
  // The optional features' state, null until a program turns one on.
  CZelmorExtensions& extensions();
  std::unique_ptr<CZelmorExtensions> ext_;
  ZelmorRowValue row_value(int item);
  void write_row_value(int item, const ZelmorRowValue& value);
  int row_of_record(CZelmorItemData* record);
  void undo_before_commit(int item);
  void undo_after_commit();
  BOOL replay(bool forward);
  BOOL undo_key(UINT key);
  BOOL extension_key(UINT key);
  // A row leaves the list view: FALSE when it is only being hidden and keeps its record.
  bool row_deleted(int item);
  // A row attached again: what the features keep under its earlier record, which is freed next.
  void record_replaced(CZelmorItemData* earlier, CZelmorItemData* record);
  void row_inserted(int item);
  bool filter_matches(const CString& label, const CString& value);
  std::vector<LVROW> list_rows();
  void capture_rows();
  std::vector<bool> passing_rows();
  void rebuild_list(const std::vector<bool>& pass);
  void refresh_hidden_rows();
  bool reveal_record(CZelmorItemData* record);
  bool is_category(CZelmorItemData* record);
  BOOL category_key(UINT key);
  CRect category_glyph_rect(int item);
  BOOL category_glyph_click();
  bool paint_extended_cell(NMLVCUSTOMDRAW* draw, LRESULT* result);
  // A cell that holds the filter's text: bold, then the matched characters highlighted.
  bool mark_filter_match(NMLVCUSTOMDRAW* draw, LRESULT* result);
  void paint_filter_highlight(NMLVCUSTOMDRAW* draw);
  void paint_category_row(NMLVCUSTOMDRAW* draw);
  // Frees what the features hold when the window goes: hidden rows' records, their windows.
  void release_extensions();
  // Frees the records of the rows hidden now and forgets every kept row.
  void drop_hidden_rows();
  // The height of a one-line companion window in the list's font.
  int companion_height();
  void update_description();
  void hide_description();
  void forget_undo_of(CZelmorItemData* record);
  /// Stores a fresh record of a kind in a row and answers it; null (the record freed again)
  /// when the row cannot take it.
  CZelmorItemData* store_new_record(int item, ItemType type, CRuntimeClass* primary, CRuntimeClass* companion,
                                    DWORD item_data);
  void commit_and_close();
  void commit_live_editor();
  // The commit of each kind of primary editor into row, which has that editor's window.
  void commit_combo(int row);
  void commit_date(int row);
  void commit_address(int row);
  void commit_button(int row);
  void open_row(int item);
  void focus_editor_of_selected_row();
  void move_selection(int from, int to);
  void make_editor_font();
  void create_primary_window(CZelmorItemData* record, const CRect& item_rect, int value_width, const CString& text);
  void create_combo_window(CRect editor, int right, const CString& text);
  void create_primary_object(CZelmorItemData* record, int item, CString* text);
  void create_companion_object(CZelmorItemData* record, int item);
  /// The style variant a cell is painted in, null for the list's own font; and the font itself.
  CFont* cell_font_variant(int item, int sub_item);
  HFONT cell_font(int item, int sub_item);
  int cell_text_width(int item, int sub_item);
  BOOL cell_at(CPoint point, int* item, int* sub_item);
  void track_cell_tip(UINT flags, CPoint point);
  void watch_for_leave();
  /// Hides the tip; until_next_cell keeps it away while the pointer stays on the same cell.
  void pop_cell_tip(bool until_next_cell);
  /// Hides the tip and forgets the cell, so that the next pointer move looks at it afresh.
  void forget_cell_tip();
  /// Set while DestroyEditors runs: a kill-focus handler of an editor being destroyed must not
  /// commit the row again or destroy the editors a second time.
  bool destroying_editors_ = false;
  /// Set while a commit runs.
  bool committing_ = false;
  /// The cell the pointer is on for the cell tip, whether a click or key sent the tip away
  /// from it, and whether WM_MOUSELEAVE has been asked for.
  int tip_item_ = -1;
  int tip_sub_item_ = -1;
  bool tip_dismissed_ = false;
  bool watching_leave_ = false;
};
