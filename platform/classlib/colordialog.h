// CColorDialog: the colour-choosing dialog, laid out in code.
//
// The left part shows the 48 basic colours and the 16 custom colours; clicking a swatch makes
// its colour the current one. The right part, open from the start with CC_FULLOPEN or after
// "Define Custom Colors >>", shows a hue and saturation field, a luminance bar, the current
// colour as a sample and its hue, saturation, luminance, red, green and blue values as edit
// fields; typing a value or clicking the field or the bar changes the current colour, and
// "Add to Custom Colors" stores it in a custom slot. OK answers IDOK and leaves the current
// colour in m_cc.rgbResult and the custom colours in m_cc.lpCustColors; Cancel answers
// IDCANCEL and leaves both as they were.
#pragma once

#include "platform/classlib/dialog.h"

// Flags of CHOOSECOLOR.
#define CC_RGBINIT 0x00000001          // preselect rgbResult
#define CC_FULLOPEN 0x00000002         // open the custom-colour part from the start
#define CC_PREVENTFULLOPEN 0x00000004  // disable "Define Custom Colors >>"
#define CC_SHOWHELP 0x00000008         // accepted; there is no help button
#define CC_ENABLEHOOK 0x00000010       // accepted; the class library handles the messages itself
#define CC_SOLIDCOLOR 0x00000080       // accepted; every colour is solid on this display
#define CC_ANYCOLOR 0x00000100         // accepted

typedef UINT_PTR (*LPCCHOOKPROC)(HWND, UINT, WPARAM, LPARAM);

// What the colour dialog is given and answers.
struct CHOOSECOLOR {
  DWORD lStructSize = sizeof(CHOOSECOLOR);
  HWND hwndOwner = nullptr;
  HWND hInstance = nullptr;
  COLORREF rgbResult = 0;            // in: the initial colour with CC_RGBINIT; out: the choice
  COLORREF* lpCustColors = nullptr;  // 16 custom colours, read, and written back on OK
  DWORD Flags = 0;
  LPARAM lCustData = 0;
  LPCCHOOKPROC lpfnHook = nullptr;
  LPCSTR lpTemplateName = nullptr;
};
typedef CHOOSECOLOR CHOOSECOLORA;
typedef CHOOSECOLOR* LPCHOOSECOLOR;

// Ids of the dialog's controls.
#define IDC_COLOR_DEFINE 0x02CF  // "Define Custom Colors >>"
#define IDC_COLOR_ADD 0x02C8     // "Add to Custom Colors"
#define IDC_COLOR_HUE 0x02BF
#define IDC_COLOR_SAT 0x02C0
#define IDC_COLOR_LUM 0x02C1
#define IDC_COLOR_RED 0x02C2
#define IDC_COLOR_GREEN 0x02C3
#define IDC_COLOR_BLUE 0x02C4

class CColorDialog : public CDialog {
  DECLARE_DYNAMIC(CColorDialog)
 public:
  // A non-zero clrInit is preselected (CC_RGBINIT is added). The custom colours are those
  // GetSavedCustomColors answers unless m_cc.lpCustColors is changed before DoModal.
  explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

  // The colour chosen with OK, else the initial one.
  COLORREF GetColor() const { return m_cc.rgbResult; }
  // Makes clr the current colour of the open dialog, or the initial one before DoModal.
  void SetCurrentColor(COLORREF clr);
  // The 16 custom colours that every colour dialog of the program shares by default.
  static COLORREF* GetSavedCustomColors();

  CHOOSECOLOR m_cc;

 protected:
  BOOL LoadDialogTemplate(zelmor::DialogTemplate* out) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnDefineCustom();
  afx_msg void OnAddCustom();
  afx_msg void OnValueChange(UINT id);
  afx_msg void OnValueLeft(UINT id);

 private:
  // The parts of the dialog it paints itself.
  enum class Area { basic, custom, spectrum, luminance, sample };
  CRect AreaRect(Area area, int index = 0) const;
  // The swatch (0-47 basic, 48-63 custom) under a point, or -1.
  int SwatchAt(CPoint point) const;
  COLORREF SwatchColor(int swatch) const;
  void OpenFull();
  // Makes color current; the hue, saturation and luminance are taken from it unless given.
  void SetCurrent(COLORREF color, int swatch);
  void SetCurrentHls(int hue, int sat, int lum);
  void TrackPoint(CPoint point);
  void WriteValues();
  void PaintSwatches(CDC& dc) const;
  void PaintSpectrum(CDC& dc) const;
  void PaintLuminance(CDC& dc) const;

  COLORREF m_clrCurrent = 0;
  COLORREF m_custom[16] = {};  // the custom colours being edited; written back on OK
  int m_nSwatch = -1;          // the selected swatch, -1 for none
  int m_nHue = 0;              // 0-239
  int m_nSat = 0;              // 0-240
  int m_nLum = 0;              // 0-240
  int m_nNextCustom = 0;
  bool m_bFullOpen = false;
  bool m_bWritingValues = false;   // the edit fields are being filled from the current colour
  int m_nTypingId = 0;             // the value field being typed in, which is not rewritten
  Area m_trackArea = Area::basic;  // what a drag with the button held moves
  bool m_bTracking = false;

  DECLARE_MESSAGE_MAP()
};
