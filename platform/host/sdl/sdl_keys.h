// The SDL host's key table: SDL keys to the virtual-key codes of platform/base/messages.h.
// Only the SDL host and its tests include this header.
#pragma once

#include <SDL.h>

#include "platform/base/types.h"

namespace zelmor {

// The virtual-key code of a key, 0 for a key that has none. Letters and digits follow the
// layout (the key's symbol), falling back to the key's position for symbols outside the Latin
// letters; the shift, control and alt keys answer their left- or right-hand codes; keypad keys
// answer VK_NUMPAD0 to 9 with Num Lock on and the navigation keys with it off.
UINT vk_from_sdl(const SDL_Keysym& key);

// The generic code of a left- or right-hand modifier code (VK_SHIFT for VK_LSHIFT), else 0.
UINT generic_modifier(UINT vk);

}  // namespace zelmor
