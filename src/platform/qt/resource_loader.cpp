#include "resource_loader.h"

#include <QImage>
#include <QPixmap>

#include "menu_bar_style.h"
#include "platform/icon_image.h"

QIcon LoadIcon(const TResourceSet& resources, std::string_view name) {
  const TIconTemplate* icon = resources.FindIcon(name);
  TIconPixels pixels;
  if (!icon || !DecodeIcon(*icon, pixels)) return QIcon();
  const QImage image(reinterpret_cast<const uchar*>(pixels.Argb.data()), pixels.Width,
                     pixels.Height, pixels.Width * 4, QImage::Format_ARGB32);
  return QIcon(QPixmap::fromImage(image.copy()));
}

namespace {

void AddItems(QMenu& menu, const std::vector<TMenuItemTemplate>& items,
              const std::function<void(unsigned)>& onCommand) {
  for (const TMenuItemTemplate& item : items) {
    if (item.Flags & MenuPopup) {
      QMenu* sub = menu.addMenu(QString::fromUtf8(item.Text));
      AddItems(*sub, item.Items, onCommand);
    } else {
      const unsigned id = item.Id;
      QObject::connect(menu.addAction(QString::fromUtf8(item.Text)), &QAction::triggered,
                       [onCommand, id] { onCommand(id); });
    }
  }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const TResourceSet& resources, std::string_view name,
                  std::function<void(unsigned)> onCommand) {
  const TMenuTemplate* menu = resources.FindMenu(name);
  if (!menu) return;
  bool rightPart = false;
  for (const TMenuItemTemplate& item : menu->Items) {
    std::string text = item.Text;
    const bool atRight = (item.Flags & MenuHelp) || (!text.empty() && text.front() == '\b');
    if (atRight) {
      if (!text.empty() && text.front() == '\b') text.erase(0, 1);
      if (!rightPart) {
        // Qt has no right-justified item: under this style a separator sends the items after
        // it to the right end of the bar.
        auto* style = new TMenuBarStyle;
        style->setParent(&bar);
        bar.setStyle(style);
        bar.addSeparator();
        rightPart = true;
      }
    }
    if (item.Flags & MenuPopup) {
      QMenu* sub = bar.addMenu(QString::fromUtf8(text));
      AddItems(*sub, item.Items, onCommand);
    } else {
      const unsigned id = item.Id;
      QObject::connect(bar.addAction(QString::fromUtf8(text)), &QAction::triggered,
                       [onCommand, id] { onCommand(id); });
    }
  }
}
