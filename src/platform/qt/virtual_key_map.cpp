#include "virtual_key_map.h"

#include <array>
#include <utility>

#include "platform/resources.h"
#include "platform/virtual_keys.h"

namespace {

// The keys that are neither letters, digits nor function keys. Where two virtual keys share a
// Qt key, the first is the one a Qt key maps back to.
constexpr std::array<std::pair<unsigned, int>, 20> Named{{
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},         {VK_RETURN, Qt::Key_Return},
    {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},     {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},         {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},           {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},      {VK_INSERT, Qt::Key_Insert},   {VK_DELETE, Qt::Key_Delete},
    {VK_ADD, Qt::Key_Plus},       {VK_OEM_MINUS, Qt::Key_Minus}, {VK_OEM_PLUS, Qt::Key_Equal},
    {VK_SUBTRACT, Qt::Key_Minus}, {VK_RETURN, Qt::Key_Enter},
}};

}  // namespace

int QtKeyOf(unsigned vk) {
  // Qt's letters and digits have the same codes.
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return int(vk);
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + int(vk - VK_F1);
  for (const auto& [virtualKey, qtKey] : Named)
    if (virtualKey == vk) return qtKey;
  return 0;
}

std::optional<unsigned> VirtualKeyOf(int qtKey) {
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return unsigned(qtKey);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + unsigned(qtKey - Qt::Key_F1);
  for (const auto& [virtualKey, key] : Named)
    if (key == qtKey) return virtualKey;
  return std::nullopt;
}

QKeySequence AcceleratorSequence(unsigned virtualKey, unsigned modifiers) {
  const int key = QtKeyOf(virtualKey);
  if (key == 0) return QKeySequence();
  Qt::KeyboardModifiers mods;
  if (modifiers & AccelShift) mods |= Qt::ShiftModifier;
  if (modifiers & AccelControl) mods |= Qt::ControlModifier;
  if (modifiers & AccelAlt) mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, Qt::Key(key)));
}
