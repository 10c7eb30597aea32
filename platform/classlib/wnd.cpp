#include "platform/classlib/wnd.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/window/manager.h"

namespace {

// The class library's handle maps. The permanent map is the only record of which object is
// attached to which window; nothing reads an object to find that out.
struct HandleMaps {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  bool idle_hook_installed = false;
};

HandleMaps& maps() {
  static HandleMaps m;
  return m;
}

// The object whose CreateEx is making a window; the creation hook attaches it.
CWnd* g_creating = nullptr;
// The application's main-window member, cleared when that window is destroyed.
CWnd** g_main_window_slot = nullptr;
// The message being handled by the innermost dispatch, and whether the window manager called
// it, which keeps the window's record alive until the call returns. Each dispatch keeps its
// message in a frame on its own stack and links the frame of the dispatch it interrupted.
struct MessageFrame {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool guarded;
  const MessageFrame* outer;
};
constexpr MessageFrame kNoMessage{nullptr, 0, 0, 0, false, nullptr};
const MessageFrame* g_current = &kNoMessage;

// Puts AfxWndProc in front of a window's procedure; answers the procedure it replaced, or null
// when that was AfxWndProc itself.
WNDPROC take_over_procedure(HWND hwnd) {
  auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  return old == &AfxWndProc ? nullptr : old;
}

// Makes a message the current one while it is handled.
class CurrentMessageScope {
 public:
  CurrentMessageScope(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool guarded)
      : frame_{hwnd, message, wparam, lparam, guarded, g_current} {
    g_current = &frame_;
  }
  ~CurrentMessageScope() { g_current = frame_.outer; }
  CurrentMessageScope(const CurrentMessageScope&) = delete;
  CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

 private:
  MessageFrame frame_;
};

}  // namespace

void CWnd::AttachDuringCreation(HWND hwnd) {
  CWnd* w = g_creating;
  if (!w) return;
  g_creating = nullptr;
  if (w->Attach(hwnd)) w->m_pfnSuper = take_over_procedure(hwnd);
}

// ---- CCmdTarget ----------------------------------------------------------------------------

CRuntimeClass CCmdTarget::classCCmdTarget = {"CCmdTarget", static_cast<int>(sizeof(CCmdTarget)), 0xFFFF, nullptr,
                                             RUNTIME_CLASS(CObject)};
CRuntimeClass* CCmdTarget::GetRuntimeClass() const { return RUNTIME_CLASS(CCmdTarget); }

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0], nullptr, &typeid(CCmdTarget), false, false};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

const AFX_MSGMAP_ENTRY* search_map_chain(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
      if (e->nMessage == message && e->nCode == code && id >= e->nID && id <= e->nLastID) return e;
    }
  }
  return nullptr;
}

// Message maps are static tables, so what a search finds never changes. Searches for control
// id 0 (window messages, reflected notifications) are answered by an index of each map chain;
// the other searches, misses included, are kept in a small direct-mapped cache in front of the
// search.
struct MapCacheSlot {
  const AFX_MSGMAP* map = nullptr;
  UINT message = 0;
  UINT code = 0;
  UINT id = 0;
  const AFX_MSGMAP_ENTRY* entry = nullptr;
};

}  // namespace

namespace {

const zelmor::MessageIndex* build_index(const AFX_MSGMAP* map) {
  using zelmor::MessageIndex;
  std::vector<std::pair<UINT, UINT>> keys;
  std::vector<std::uint32_t> named;
  for (const AFX_MSGMAP* m = map; m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e->pfn; ++e) {
      // Only an entry whose id range starts at 0 can answer a search for id 0.
      if (e->nMessage == MessageIndex::kEmpty) continue;
      if (e->nID == 0) keys.emplace_back(e->nMessage, e->nCode);
      named.push_back(MessageIndex::hash(e->nMessage, e->nCode));
    }
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  int bits = 2;
  while ((std::size_t{1} << bits) < keys.size() * 4) ++bits;
  // The indexes live as long as the static tables they index: a window may still be sent a
  // message while the program's static objects are destroyed.
  static auto& store = *new std::deque<MessageIndex>;
  MessageIndex& index = store.emplace_back();
  index.slots.resize(std::size_t{1} << bits);
  index.mask = index.slots.size() - 1;
  index.shift = 32 - bits;
  for (auto [message, code] : keys) {
    std::size_t i = index.home(message, code);
    while (index.slots[i].message != MessageIndex::kEmpty) i = (i + 1) & index.mask;
    index.slots[i] = MessageIndex::Slot{message, code, search_map_chain(map, message, code, 0)};
    MessageIndex::set_bits(index.present, MessageIndex::hash(message, code));
  }
  for (std::uint32_t h : named) MessageIndex::set_bits(index.named, h);
  return &index;
}

// Searches with a notification code or a control id, through the cache.
const AFX_MSGMAP_ENTRY* find_through_cache(const AFX_MSGMAP* map, UINT message, UINT code, UINT id) {
  static MapCacheSlot cache[512];
  std::uintptr_t key = reinterpret_cast<std::uintptr_t>(map) ^ (message * 2654435761u) ^ (code * 40503u) ^ (id * 97u);
  MapCacheSlot& slot = cache[(key ^ (key >> 9)) % 512];
  if (slot.map == map && slot.message == message && slot.code == code && slot.id == id && map) return slot.entry;
  const AFX_MSGMAP_ENTRY* entry = search_map_chain(map, message, code, id);
  slot = MapCacheSlot{map, message, code, id, entry};
  return entry;
}

}  // namespace

const zelmor::MessageIndex* CCmdTarget::BuildMessageIndex(const AFX_MSGMAP* map) {
  return map->index = build_index(map);
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntryThroughCache(const AFX_MSGMAP* map, UINT message, UINT code,
                                                                 UINT id) {
  return find_through_cache(map, message, code, id);
}

// ---- CWnd: maps, attaching, creation --------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

CWnd::CWnd() {
  static bool hook_installed = false;
  if (!hook_installed) {
    hook_installed = true;
    zelmor::set_creation_hook(&CWnd::AttachDuringCreation);
    zelmor::set_object_procedure(&AfxWndProc, &CWnd::DispatchFromRecord);
  }
}

CWnd::~CWnd() {
  if (!m_hWnd) return;
  // A window outliving its object would keep sending messages to freed memory: give it back its
  // own procedure and destroy it.
  HWND hwnd = m_hWnd;
  bool attached = FromHandlePermanent(hwnd) == this;
  Detach();
  if (attached && ::IsWindow(hwnd)) ::DestroyWindow(hwnd);
}

// The window's record holds the same object as the permanent map, cleared with it, so a live
// window's record answers alone.
CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return static_cast<CWnd*>(zelmor::window_object(hwnd)); }

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd)) return nullptr;
  if (CWnd* w = FromHandlePermanent(hwnd)) return w;
  HandleMaps& m = maps();
  auto found = m.temporary.find(hwnd);
  if (found != m.temporary.end()) return found->second.get();
  if (!m.idle_hook_installed) {
    m.idle_hook_installed = true;
    zelmor::add_idle_hook(&AfxFreeTemporaryObjects);
  }
  auto temp = std::make_unique<CWnd>();
  temp->m_hWnd = hwnd;
  CWnd* result = temp.get();
  m.temporary[hwnd] = std::move(temp);
  return result;
}

void AfxFreeTemporaryObjects() {
  // A handler further up the stack may still hold a temporary object (a nested modal loop goes
  // idle inside a click handler): free them only when no window procedure is running.
  if (InSendMessage()) return;
  auto temps = std::move(maps().temporary);
  maps().temporary.clear();
  for (auto& [hwnd, wnd] : temps) wnd->m_hWnd = nullptr;
}

BOOL CWnd::Attach(HWND hwnd) {
  if (!hwnd || !::IsWindow(hwnd) || m_hWnd || FromHandlePermanent(hwnd)) return FALSE;
  maps().permanent[hwnd] = this;
  zelmor::set_window_object(hwnd, this);
  m_hWnd = hwnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return nullptr;
  auto found = maps().permanent.find(hwnd);
  if (found != maps().permanent.end() && found->second == this) {
    maps().permanent.erase(found);
    zelmor::set_window_object(hwnd, nullptr);
  }
  // Give the window back the procedure it had before this object took over.
  if (m_pfnSuper && ::IsWindow(hwnd) &&
      reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)) == &AfxWndProc) {
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
  }
  m_hWnd = nullptr;
  m_pfnSuper = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  if (m_hWnd != hwnd || !::IsWindow(hwnd)) return FALSE;
  m_pfnSuper = take_over_procedure(hwnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  HWND child = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return child ? SubclassWindow(child) : FALSE;
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

void CWnd::PreSubclassWindow() {}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR class_name, LPCTSTR window_name, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext*) {
  return CreateEx(0, class_name, window_name, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::CreateEx(DWORD ex_style, LPCTSTR class_name, LPCTSTR window_name, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
  return CreateEx(ex_style, class_name, window_name, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

BOOL CWnd::CreateEx(DWORD ex_style, LPCTSTR class_name, LPCTSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU id, LPVOID param) {
  if (m_hWnd) return FALSE;
  CREATESTRUCT cs{param,       nullptr,    id,      parent, height, width, y, x, static_cast<LONG>(style),
                  window_name, class_name, ex_style};
  if (!PreCreateWindow(cs)) return FALSE;
  HWND hwnd = CreateThroughObject([&] {
    return ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                            cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  });
  if (!hwnd) return FALSE;
  PreSubclassWindow();
  return ::IsWindow(hwnd) ? TRUE : FALSE;
}

HWND CWnd::CreateThroughObject(const std::function<HWND()>& create) {
  CWnd* outer = g_creating;
  g_creating = this;
  HWND hwnd = create();
  g_creating = outer;
  // Creation may have failed, or destroyed the window and with it this object: ask the map.
  return hwnd && FromHandlePermanent(hwnd) == this ? hwnd : nullptr;
}

BOOL CWnd::DestroyWindow() {
  HWND hwnd = m_hWnd;
  if (!hwnd) return FALSE;
  BOOL destroyed = ::DestroyWindow(hwnd);
  // This object may have been deleted by now; an object that is still attached is in the map.
  auto found = maps().permanent.find(hwnd);
  if (found != maps().permanent.end() && !::IsWindow(hwnd)) found->second->Detach();
  return destroyed;
}

void CWnd::PostNcDestroy() {}

// ---- Dispatch --------------------------------------------------------------------------------

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // A live window's record knows its object; the map still answers for a handle whose window
  // is gone, which a procedure called directly may be given.
  CWnd* wnd = static_cast<CWnd*>(zelmor::window_object(hwnd));
  if (!wnd) {
    auto found = maps().permanent.find(hwnd);
    wnd = found == maps().permanent.end() ? nullptr : found->second;
  }
  if (!wnd) return ::DefWindowProc(hwnd, message, wparam, lparam);
  return CWnd::Dispatch(wnd, hwnd, message, wparam, lparam, false);
}

LRESULT CWnd::DispatchFromRecord(void* object, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return Dispatch(static_cast<CWnd*>(object), hwnd, message, wparam, lparam, true);
}

// An object of a class that overrides none of WindowProc, OnWndMsg and DefWindowProc has its
// message handled here as those three would handle it: the entry of its map, else the procedure
// its object replaced, called directly while the window manager holds the record. The object's
// class and map are learnt on its first message, which goes through WindowProc like every
// message of any other class, and like commands and notifications (offered to their sender
// first).
LRESULT CWnd::Dispatch(CWnd* wnd, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, bool guarded) {
  const AFX_MSGMAP* map = wnd->m_plainMap;
  if (!map || wnd->m_plainType != &typeid(*wnd) || message == WM_COMMAND ||
      (message == WM_NOTIFY && !map->plain_notify) || message == zelmor::MessageIndex::kEmpty) {
    return DispatchThroughWindowProc(wnd, hwnd, message, wparam, lparam, guarded);
  }
  CurrentMessageScope scope(hwnd, message, wparam, lparam, guarded);
  if (message == WM_NOTIFY) return DispatchNotify(wnd, wparam, lparam);
  if (const AFX_MSGMAP_ENTRY* entry = map->index->find(message, 0))
    return CallEntry(wnd, entry, message, wparam, lparam);
  return wnd->CWnd::DefWindowProc(message, wparam, lparam);
}

LRESULT CWnd::DispatchNotify(CWnd* wnd, WPARAM wparam, LPARAM lparam) {
  LRESULT answer = 0;
  if (lparam && wnd->CWnd::OnNotify(wparam, lparam, &answer)) return answer;
  return wnd->CWnd::DefWindowProc(WM_NOTIFY, wparam, lparam);
}

LRESULT CWnd::CallEntry(CWnd* wnd, const AFX_MSGMAP_ENTRY* entry, UINT message, WPARAM wparam, LPARAM lparam) {
  AFX_MSG_CALL call{message, wparam, lparam, 0};
  if (entry->pfn(wnd, call)) return call.result;
  // The handler let the message go on (it may have deleted the object, as OnWndMsg allows).
  return wnd->CWnd::DefWindowProc(message, wparam, lparam);
}

LRESULT CWnd::DispatchThroughWindowProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                        bool guarded) {
  CurrentMessageScope scope(hwnd, message, wparam, lparam, guarded);
  const AFX_MSGMAP* map = wnd->GetMessageMap();
  const std::type_info* type = &typeid(*wnd);
  if (map->plain_dispatch && map->owner == type) {
    if (!map->index) BuildMessageIndex(map);
    wnd->m_plainType = type;
    wnd->m_plainMap = map;
  }
  return wnd->WindowProc(message, wparam, lparam);
}

// The current message is copied out of its frame for the caller; it stays what it is until
// the next call.
const MSG* CWnd::GetCurrentMessage() {
  static MSG current{};
  const MessageFrame& f = *g_current;
  current = MSG{f.hwnd, f.message, f.wparam, f.lparam, 0, POINT{}};
  return &current;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wparam, lparam, &result)) result = DefWindowProc(message, wparam, lparam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  if (message == WM_COMMAND) {
    if (!OnCommand(wparam, lparam)) return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    if (!lparam) return FALSE;
    LRESULT answer = 0;
    if (!OnNotify(wparam, lparam, &answer)) return FALSE;
    *result = answer;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), message, 0, 0);
  if (!entry) return FALSE;
  AFX_MSG_CALL call{message, wparam, lparam, 0};
  BOOL handled = entry->pfn(this, call);
  *result = call.result;
  return handled;
}

namespace {
BOOL reflect_to(HWND child, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  CWnd* wnd = CWnd::FromHandlePermanent(child);
  if (!wnd) return FALSE;
  LRESULT answer = 0;
  BOOL taken = wnd->OnChildNotify(message, wparam, lparam, &answer);
  if (taken && result) *result = answer;
  return taken;
}
}  // namespace

BOOL CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  UINT id = LOWORD(wparam);
  UINT code = HIWORD(wparam);
  HWND control = reinterpret_cast<HWND>(lparam);
  if (control && reflect_to(control, WM_COMMAND, wparam, lparam, nullptr)) return TRUE;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), WM_COMMAND, code, id);
  if (!entry) return FALSE;
  AFX_MSG_CALL call{WM_COMMAND, wparam, lparam, 0};
  return entry->pfn(this, call);
}

BOOL CWnd::OnNotify(WPARAM wparam, LPARAM lparam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lparam);
  if (!header) return FALSE;
  if (header->hwndFrom && reflect_to(header->hwndFrom, WM_NOTIFY, wparam, lparam, result)) return TRUE;
  const AFX_MSGMAP_ENTRY* entry =
      FindMessageEntry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (!entry) return FALSE;
  AFX_MSG_CALL call{WM_NOTIFY, wparam, lparam, 0};
  BOOL handled = entry->pfn(this, call);
  if (handled) *result = call.result;
  return handled;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  return ReflectChildNotify(message, wparam, lparam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  UINT code = 0;
  if (message == WM_COMMAND) code = HIWORD(wparam);
  if (message == WM_NOTIFY) code = reinterpret_cast<NMHDR*>(lparam)->code;
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(GetMessageMap(), ZELMOR_REFLECTED(message), code, 0);
  if (!entry) return FALSE;
  AFX_MSG_CALL call{ZELMOR_REFLECTED(message), wparam, lparam, 0};
  BOOL handled = entry->pfn(this, call);
  if (handled && result) *result = call.result;
  return handled;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result) {
  const MessageFrame& m = *g_current;
  return reflect_to(child, m.message, m.wparam, m.lparam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Within the window manager's call for this window its record is held already: the procedure
  // it replaced is called straight away, as CallWindowProc would call it.
  if (m_pfnSuper && g_current->guarded && g_current->hwnd == m_hWnd) {
    return m_pfnSuper(m_hWnd, message, wparam, lparam);
  }
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wparam, lparam);
  return ::DefWindowProc(m_hWnd, message, wparam, lparam);
}

LRESULT CWnd::Default() {
  const MessageFrame m = *g_current;
  return DefWindowProc(m.message, m.wparam, m.lparam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (hwnd == stop) break;
  }
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// ---- Members that wrap the window manager ------------------------------------------------------

BOOL CWnd::PostMessage(UINT message, WPARAM wparam, LPARAM lparam) const {
  return m_hWnd ? ::PostMessage(m_hWnd, message, wparam, lparam) : FALSE;
}
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetOwner() const {
  if (::IsWindow(m_hWndOwner)) return FromHandle(m_hWndOwner);
  return GetParent();
}
void CWnd::SetOwner(CWnd* owner) { m_hWndOwner = owner ? owner->m_hWnd : nullptr; }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(SetWindowLongPtr(m_hWnd, GWLP_ID, id)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd ? ::IsChild(m_hWnd, wnd->m_hWnd) : FALSE; }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  DWORD style = GetStyle();
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags) {
  if (!::IsWindow(m_hWnd)) return FALSE;
  DWORD style = GetExStyle();
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLong(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
  if (flags)
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  return TRUE;
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::ClientToScreen(LPRECT rect) const { ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insert_after, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insert_after ? insert_after->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(LPCRECT rect, UINT flags) { return ::RedrawWindow(m_hWnd, rect, nullptr, flags); }
BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
void CWnd::SetWindowText(LPCTSTR text) { ::SetWindowText(m_hWnd, text); }
int CWnd::GetWindowText(LPTSTR buffer, int size) const { return ::GetWindowText(m_hWnd, buffer, size); }
void CWnd::GetWindowText(CString& text) const {
  int length = ::GetWindowTextLength(m_hWnd);
  char* buffer = text.GetBufferSetLength(length);
  int got = length > 0 ? ::GetWindowText(m_hWnd, buffer, length + 1) : 0;
  text.ReleaseBuffer(got);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
HICON CWnd::SetIcon(HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}
HICON CWnd::GetIcon(BOOL big) const {
  return reinterpret_cast<HICON>(SendMessage(WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void (*proc)(HWND, UINT, UINT_PTR, DWORD)) {
  return ::SetTimer(m_hWnd, id, elapse, proc);
}
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

void CWnd::CenterWindow(CWnd* alternate) {
  RECT mine, around;
  GetWindowRect(&mine);
  HWND other = alternate ? alternate->m_hWnd : ::GetParent(m_hWnd);
  if (other) {
    ::GetWindowRect(other, &around);
  } else {
    around = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  int w = mine.right - mine.left, h = mine.bottom - mine.top;
  POINT at{(around.left + around.right - w) / 2, (around.top + around.bottom - h) / 2};
  if (GetStyle() & WS_CHILD) ::ScreenToClient(::GetParent(m_hWnd), &at);
  ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wparam, LPARAM lparam, BOOL deep) {
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;) {
    HWND next = ::GetWindow(child, GW_HWNDNEXT);
    ::SendMessage(child, message, wparam, lparam);
    if (deep && ::IsWindow(child)) {
      if (CWnd* c = FromHandle(child)) c->SendMessageToDescendants(message, wparam, lparam, TRUE);
    }
    child = next;
  }
}

// ---- Default handlers -----------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::SetMainWindowSlot(CWnd** slot) { g_main_window_slot = slot; }

void CWnd::OnNcDestroy() {
  if (g_main_window_slot && *g_main_window_slot == this) *g_main_window_slot = nullptr;
  Default();
  Detach();
  PostNcDestroy();  // may delete this
}
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
  ON_WM_NCDESTROY()
END_MESSAGE_MAP()
