// The Windows virtual-key codes the board view's keyboard table is written
// in, from Qt's keys: letters and digits as their characters, the arrows and
// the page keys, Return, Space, Escape, and the numeric keypad (digits with
// the keypad modifier give VK_NUMPAD0-9; with NumLock off the keypad's keys
// arrive as arrows, Home, End, the page keys and Clear).
#pragma once

#include <Qt>

// The code, or 0 for a key the board view has no use for.
int windows_key_code(int qt_key, Qt::KeyboardModifiers modifiers);
