// Qt keys to Windows virtual-key codes.
#include "frontend/widgets/windows_keys.h"

namespace {

// Translates by range for digits and letters, whose codes are consecutive in both systems, and by
// table search for the named keys.
struct KeyPair {
  int qt;
  int vk;
};

constexpr KeyPair kNamedKeys[] = {
    {Qt::Key_Clear, 12}, {Qt::Key_Return, 13}, {Qt::Key_Enter, 13},    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36},  {Qt::Key_Left, 37},   {Qt::Key_Up, 38},       {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
};

constexpr int kVkNumpad0 = 96;

}  // namespace

int windows_key_code(int qt_key, Qt::KeyboardModifiers modifiers) {
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) {
    const int digit = qt_key - Qt::Key_0;
    // Key_5 gives 101 with the keypad modifier and '5' (53) without it.
    return (modifiers & Qt::KeypadModifier) ? kVkNumpad0 + digit : '0' + digit;
  }
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
  for (const KeyPair& pair : kNamedKeys) {
    if (pair.qt == qt_key) return pair.vk;
  }
  // BoardWidget takes 0 as unmapped and leaves the key to Qt.
  return 0;
}
