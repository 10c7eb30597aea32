// CFontDialog: the font-choosing dialog, laid out in code.
//
// Three columns, each an edit field over a list: the face (the installed font families,
// sorted), the style (Regular, Italic, Bold, Bold Italic) and the size in points (8 to 72).
// Picking a row puts its text into the field; typing in a field selects the matching row.
// With CF_EFFECTS, an Effects group: Strikeout and Underline check boxes and a Color box, a
// drop-down list of the sixteen classic text colours that starts on m_cf.rgbColors. A sample
// shows the choice in its own font and, with CF_EFFECTS, its colour; while the size field is
// empty (a font without a height) it shows the face at the default height. OK answers IDOK
// once the face names an installed family and the size is a positive number, leaving the
// choice in m_lf, m_cf.iPointSize and, with CF_EFFECTS, the colour in m_cf.rgbColors; Cancel
// answers IDCANCEL and changes none of them.
#pragma once

#include "platform/classlib/dialog.h"

class CDC;

// Flags of CHOOSEFONT.
#define CF_SCREENFONTS 0x00000001L
#define CF_PRINTERFONTS 0x00000002L  // accepted; the screen's families are listed
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004L             // accepted; there is no help button
#define CF_ENABLEHOOK 0x00000008L           // accepted; the class library handles the messages itself
#define CF_INITTOLOGFONTSTRUCT 0x00000040L  // start from *lpLogFont
#define CF_EFFECTS 0x00000100L              // show the Strikeout, Underline and Color boxes
#define CF_LIMITSIZE 0x00002000L            // list only sizes from nSizeMin to nSizeMax points

typedef UINT_PTR (*LPCFHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// What the font dialog is given and answers.
struct CHOOSEFONT {
  DWORD lStructSize = sizeof(CHOOSEFONT);
  HWND hwndOwner = nullptr;
  HDC hDC = nullptr;
  LPLOGFONT lpLogFont = nullptr;  // in with CF_INITTOLOGFONTSTRUCT, out: the choice
  INT iPointSize = 0;             // out: the size in tenths of a point
  DWORD Flags = 0;
  COLORREF rgbColors = 0;  // the text colour: in, the one shown first; out, with CF_EFFECTS, the choice
  LPARAM lCustData = 0;
  LPCFHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
  HINSTANCE hInstance = nullptr;
  LPSTR lpszStyle = nullptr;
  WORD nFontType = 0;
  INT nSizeMin = 0;  // with CF_LIMITSIZE, in points
  INT nSizeMax = 0;
};
typedef CHOOSEFONT CHOOSEFONTA;
typedef CHOOSEFONT* LPCHOOSEFONT;

// Ids of the dialog's controls.
#define IDC_FONT_FACE 0x0470
#define IDC_FONT_STYLE 0x0471
#define IDC_FONT_SIZE 0x0472
#define IDC_FONT_FACE_EDIT 0x0480
#define IDC_FONT_STYLE_EDIT 0x0481
#define IDC_FONT_SIZE_EDIT 0x0482
#define IDC_FONT_STRIKEOUT 0x0410
#define IDC_FONT_UNDERLINE 0x0411
#define IDC_FONT_SAMPLE 0x0444
#define IDC_FONT_COLOR 0x0473  // the Color box

class CFontDialog : public CDialog {
  DECLARE_DYNAMIC(CFontDialog)
 public:
  // lplfInitial, when given, is copied into m_lf and the dialog starts from it
  // (CF_INITTOLOGFONTSTRUCT is added). The printer DC is accepted and not used.
  explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                       CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
  ~CFontDialog() override;

  // The font chosen: what the open dialog shows if it names a font, else m_lf.
  void GetCurrentFont(LPLOGFONT lplf);
  // The parts of the answer, read after DoModal.
  CString GetFaceName() const { return CString(m_lf.lfFaceName); }
  CString GetStyleName() const;
  int GetSize() const { return m_cf.iPointSize; }  // tenths of a point
  // The colour chosen in the Color box (with CF_EFFECTS), else the one given.
  COLORREF GetColor() const { return m_cf.rgbColors; }
  int GetWeight() const { return static_cast<int>(m_lf.lfWeight); }
  BOOL IsStrikeOut() const { return m_lf.lfStrikeOut ? TRUE : FALSE; }
  BOOL IsUnderline() const { return m_lf.lfUnderline ? TRUE : FALSE; }
  BOOL IsBold() const { return m_lf.lfWeight >= FW_SEMIBOLD ? TRUE : FALSE; }
  BOOL IsItalic() const { return m_lf.lfItalic ? TRUE : FALSE; }

  CHOOSEFONT m_cf;
  LOGFONT m_lf{};  // m_cf.lpLogFont points here

 protected:
  BOOL LoadDialogTemplate(zelmor::DialogTemplate* out) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnFaceEdited();
  afx_msg void OnFacePicked();
  afx_msg void OnStyleEdited();
  afx_msg void OnStylePicked();
  afx_msg void OnSizeEdited();
  afx_msg void OnSizePicked();
  afx_msg void OnEffectClicked();
  afx_msg void OnColorPicked();
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);

 private:
  void FillLists();
  void ShowInitialFont();
  // The font the fields name; 0 when they name one, else the id of the field that is wrong.
  // With size_optional, an empty size field names the font without a height (lfHeight 0).
  int ReadChoice(LOGFONT* out, int* tenths, bool size_optional = false) const;
  void FillColors();
  // The colour the Color box shows; m_cf.rgbColors when it shows none.
  COLORREF ChosenColor() const;
  // Copies the list's selected row into the field above it.
  void PickIntoField(int list_id, int edit_id);
  // Selects the list row that the field's text matches: exactly, or by prefix.
  void SelectFromField(int edit_id, int list_id, bool by_prefix);
  void UpdateSample();

  HFONT m_hSampleFont = nullptr;
  bool m_bSyncing = false;  // a field or list is being set from the other

  DECLARE_MESSAGE_MAP()
};
