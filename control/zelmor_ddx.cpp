// Dialog data exchange for option rows: each function finds the options list by its id and
// moves one value between a row and a variable, in the exchange's direction.
#include "control/zelmor_ddx.h"

#include <climits>
#include <cstdlib>

namespace {

// The options list of control id, attached to its window earlier in the exchange (by
// DDX_Control); null when the id names no window or one that is no options list.
//
// Saving reads what the user sees: an editor still open over the row is committed first. The
// dialog's Enter key presses OK without taking the focus from the editor, so nothing else
// would have committed it.
CZelmorCtrl* options_list(CDataExchange* dx, int id, int item) {
  HWND hwnd = dx->PrepareCtrl(id);
  auto* list = dynamic_cast<CZelmorCtrl*>(CWnd::FromHandlePermanent(hwnd));
  if (list && dx->m_bSaveAndValidate && item != -1 && list->m_nControlItem == item) list->UpdateItemFromEditor(item);
  return list;
}

// atoi's reading of a text, with a defined answer for a number that does not fit in an int.
int leading_number(const CString& text) {
  long number = std::strtol(text, nullptr, 10);
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

}  // namespace

void DDX_ZelmorEdit(CDataExchange* dx, int id, int item, CString& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = list->GetEditText(item);
  } else {
    list->SetEditText(item, value);
  }
}

void DDX_ZelmorEdit(CDataExchange* dx, int id, int item, int& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = leading_number(list->GetEditText(item));
  } else {
    CString text;
    text.Format("%d", value);
    list->SetEditText(item, text);
  }
}

void DDX_ZelmorCombo(CDataExchange* dx, int id, int item, CString& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = list->GetComboText(item);
  } else {
    list->SetComboText(item, value);
  }
}

void DDX_ZelmorFileEdit(CDataExchange* dx, int id, int item, CString& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = list->GetFileEditText(item);
  } else {
    list->SetFileEditText(item, value);
  }
}

void DDX_ZelmorFolderEdit(CDataExchange* dx, int id, int item, CString& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = list->GetFolderEditText(item);
  } else {
    list->SetFolderEditText(item, value);
  }
}

void DDX_ZelmorColor(CDataExchange* dx, int id, int item, COLORREF& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = list->GetItemColor(item);
  } else {
    list->SetItemColor(item, value);
  }
}

void DDX_ZelmorFont(CDataExchange* dx, int id, int item, LOGFONT& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    list->GetItemFont(item, &value);
  } else {
    list->SetItemFont(item, &value);
  }
}

void DDX_ZelmorBoolean(CDataExchange* dx, int id, int item, BOOL& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    list->GetItemBoolean(item, value);
  } else {
    list->SetItemBoolean(item, value);
  }
}

void DDX_ZelmorDateTime(CDataExchange* dx, int id, int item, SYSTEMTIME& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    list->GetItemDateTime(item, value);
  } else {
    list->SetItemDateTime(item, value);
  }
}

void DDX_ZelmorIPAddress(CDataExchange* dx, int id, int item, DWORD& value) {
  CZelmorCtrl* list = options_list(dx, id, item);
  if (!list) return;
  if (dx->m_bSaveAndValidate) {
    value = list->GetItemIPAddress(item);
  } else {
    list->SetItemIPAddress(item, value);
  }
}
