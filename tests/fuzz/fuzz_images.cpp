// Fuzzing: icon and bitmap loading from resource bytes, and drawing what loaded. Whatever the
// bytes, a load either fails or gives an image that can be drawn and freed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

constexpr UINT kId = 4242;

void draw_and_free_icon(HDC dc) {
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(kId));
  if (icon == nullptr) return;
  DrawIcon(dc, 0, 0, icon);
  DestroyIcon(icon);
}

void draw_and_free_bitmap(HDC dc) {
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(kId));
  if (bitmap != nullptr) {
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, 0, 0, 16, 16, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
  }
  HIMAGELIST list = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(kId), 16, 1, RGB(255, 0, 255));
  if (list != nullptr) {
    ImageList_Draw(list, 0, dc, 0, 0, ILD_NORMAL);
    ImageList_Destroy(list);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The registry keeps a pointer to the bytes: keep them until the loads are done.
  std::vector<BYTE> bytes(data, data + size);
  zelmor::HeadlessSession session;
  HWND window =
      CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 32, 32, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  zelmor::register_resource(ZELMOR_RT_ICON_FILE, kId, bytes.data(), bytes.size());
  zelmor::register_resource(ZELMOR_RT_BITMAP, kId, bytes.data(), bytes.size());
  draw_and_free_icon(dc);
  draw_and_free_bitmap(dc);
  ReleaseDC(window, dc);
  DestroyWindow(window);
  zelmor::register_resource(ZELMOR_RT_ICON_FILE, kId, nullptr, 0);
  zelmor::register_resource(ZELMOR_RT_BITMAP, kId, nullptr, 0);
  return 0;
}
