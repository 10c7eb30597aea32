/// \file
/// The program's resources: byte blocks registered by type and numeric identifier (icons,
/// bitmaps, dialog templates, the manifest). A program registers its resources once at start-up;
/// the bytes must outlive the program's use of them. The string table is in cstring.h.
#pragma once

#include <cstddef>

#include "platform/base/types.h"

namespace zelmor {

struct ResourceData {
  const BYTE* bytes = nullptr;
  size_t size = 0;
  explicit operator bool() const { return bytes != nullptr; }
};

/// type is one of the RT_ kinds of messages.h as a number (RT_ICON's 3, RT_BITMAP's 2, ...); a
/// later registration of the same type and id replaces the earlier one.
void register_resource(UINT type, UINT id, const BYTE* bytes, size_t size);
/// The bytes of a resource, or an empty answer when there is none.
ResourceData find_resource(UINT type, UINT id);

}  // namespace zelmor

/// Resource type numbers, for register_resource and find_resource.
#define ZELMOR_RT_BITMAP 2u
#define ZELMOR_RT_ICON 3u
#define ZELMOR_RT_DIALOG 5u
#define ZELMOR_RT_GROUP_ICON 14u
#define ZELMOR_RT_MANIFEST 24u
/// A whole .ico file, with every image of the icon group.
#define ZELMOR_RT_ICON_FILE 0x1000u
