/*
 * Registers the window classes of the controls in one call and gives the control units the helpers
 * they register through: register_control_class fills in a WNDCLASS and passes it to
 * register_class_once, which skips names that are already known.
 */
#include "platform/controls/controls.h"

#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/datetime.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/header.h"
#include "platform/controls/ipaddress.h"
#include "platform/controls/listbox.h"
#include "platform/controls/listview.h"
#include "platform/controls/monthcal.h"
#include "platform/controls/static.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/updown.h"

void InitCommonControls() {
  zelmor::register_dialog_class();
  zelmor::register_button_class();
  zelmor::register_static_class();
  zelmor::register_edit_class();
  zelmor::register_listbox_class();
  zelmor::register_combobox_class();
  zelmor::register_header_class();
  zelmor::register_listview_class();
  zelmor::register_updown_class();
  zelmor::register_ipaddress_class();
  zelmor::register_monthcal_class();
  zelmor::register_datetime_class();
  zelmor::register_tooltip_class();
}

namespace zelmor {

void register_class_once(const WNDCLASS& window_class) {
  WNDCLASS known{};
  // Only the answer counts, what lands in known is dropped. The first registration of a name wins,
  // so a later call with another procedure or style leaves the class as it was.
  if (GetClassInfo(nullptr, window_class.lpszClassName, &known)) return;
  RegisterClass(&window_class);
}

void register_control_class(const char* name, WNDPROC procedure, UINT style, HCURSOR cursor) {
  // Zeroed, so fields not set below, such as the background brush and the extra bytes, stay null
  // or 0.
  WNDCLASS wc{};
  wc.style = style;
  wc.hCursor = cursor;
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = name;
  register_class_once(wc);
}

}  // namespace zelmor
