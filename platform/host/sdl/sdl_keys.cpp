/*
 * Translates an SDL key event into a virtual-key code through a chain of lookups where the first
 * match wins. Fixed keys are tried first, then the keypad, function keys, and Latin letters and
 * digits by symbol; the physical position is the last resort. A separate switch folds left- and
 * right-hand modifier codes into their generic one. Nothing here keeps state, and 0 means no code
 * throughout.
 */
#include "platform/host/sdl/sdl_keys.h"

#include "platform/base/messages.h"

namespace zelmor {

namespace {

struct KeyCode {
  SDL_Keycode key;
  UINT vk;
};

// Keys whose code does not depend on the layout or on Num Lock.
constexpr KeyCode kFixedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_LSHIFT, VK_LSHIFT},
    {SDLK_RSHIFT, VK_RSHIFT},
    {SDLK_LCTRL, VK_LCONTROL},
    {SDLK_RCTRL, VK_RCONTROL},
    {SDLK_LALT, VK_LMENU},
    {SDLK_RALT, VK_RMENU},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
};

// Keypad keys: their code with Num Lock on, and off.
struct KeypadKey {
  SDL_Keycode key;
  UINT with_num_lock;
  UINT without;
};
constexpr KeypadKey kKeypadKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0 + 0, VK_INSERT},  {SDLK_KP_1, VK_NUMPAD0 + 1, VK_END},
    {SDLK_KP_2, VK_NUMPAD0 + 2, VK_DOWN},    {SDLK_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
    {SDLK_KP_4, VK_NUMPAD0 + 4, VK_LEFT},    {SDLK_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},   {SDLK_KP_7, VK_NUMPAD0 + 7, VK_HOME},
    {SDLK_KP_8, VK_NUMPAD0 + 8, VK_UP},      {SDLK_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
};

// Virtual-key codes of letters are the capitals' ASCII values while SDL's symbols are lower case,
// so SDLK_c gives 'A' + 2 = 'C'.
UINT letter_or_digit(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  return 0;
}

UINT letter_or_digit_at(SDL_Scancode position) {
  if (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z)
    return static_cast<UINT>('A' + (position - SDL_SCANCODE_A));
  if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_9)
    return static_cast<UINT>('1' + (position - SDL_SCANCODE_1));
  // SDL numbers the 0 position after 9, so the range above cannot cover it.
  if (position == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

UINT vk_from_sdl(const SDL_Keysym& key) {
  for (const KeyCode& k : kFixedKeys) {
    if (k.key == key.sym) return k.vk;
  }
  for (const KeypadKey& k : kKeypadKeys) {
    // Num Lock is taken from the event's own modifier state: keypad 7 gives VK_NUMPAD0 + 7 with it
    // on, VK_HOME with it off.
    if (k.key == key.sym) return (key.mod & KMOD_NUM) ? k.with_num_lock : k.without;
  }
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key.sym - SDLK_F1));
  // Zero is no letter's or digit's code, so it can mean "no match" and let the position be tried.
  // A Cyrillic symbol such as 0x444 on the A position ends up as 'A'.
  if (UINT vk = letter_or_digit(key.sym)) return vk;
  // A layout without Latin letters: the key in the letter's place stands for it.
  if (key.sym >= 0x80) return letter_or_digit_at(key.scancode);
  return 0;
}

// A code that is already generic, such as VK_SHIFT, also answers 0.
UINT generic_modifier(UINT vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return 0;
  }
}

}  // namespace zelmor
