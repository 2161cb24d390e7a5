#pragma once

// The style of a menu bar that holds a right-justified item: the widget style in use, except
// that the items after the bar's separator go to the bar's right end. Qt lays a menu bar out
// so when its style asks for menu bar separators; the separator itself is not drawn. All items
// stay on the one bar, so the keyboard reaches each of them in turn.

#include <QProxyStyle>

class TMenuBarStyle : public QProxyStyle {
 public:
  TMenuBarStyle() = default;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};
