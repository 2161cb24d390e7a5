/*
 * Turns on menu bar separators and leaves every other hint to the base style.
 */
#include "menu_bar_style.h"

int TMenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const {
  if (hint == SH_DrawMenuBarSeparator) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}
