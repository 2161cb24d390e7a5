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

// Makes a command item's action behave as the template says. Qt menus show the text after a
// tab at the right of the item, where they show a shortcut.
void SetUpCommand(QAction* action, const TMenuItemTemplate& item,
                  const std::function<void(unsigned)>& onCommand, TMenuActions& actions) {
  const unsigned id = item.Id;
  if (item.Flags & (MenuCheckItem | MenuChecked)) {
    action->setCheckable(true);
    action->setChecked(item.Flags & MenuChecked);
  }
  QPointer<QAction> guarded(action);
  QObject::connect(action, &QAction::triggered, [onCommand, id, guarded] {
    // Qt has already toggled a check item's mark: put it back, the command's handler sets it.
    if (guarded && guarded->isCheckable()) guarded->setChecked(!guarded->isChecked());
    onCommand(id);
  });
  actions.emplace(id, guarded);
}

void AddItems(QMenu& menu, const std::vector<TMenuItemTemplate>& items,
              const std::function<void(unsigned)>& onCommand, TMenuActions& actions) {
  for (const TMenuItemTemplate& item : items) {
    if (item.Flags & MenuSeparator) {
      menu.addSeparator();
    } else if (item.Flags & MenuPopup) {
      QMenu* sub = menu.addMenu(QString::fromUtf8(item.Text));
      AddItems(*sub, item.Items, onCommand, actions);
    } else {
      SetUpCommand(menu.addAction(QString::fromUtf8(item.Text)), item, onCommand, actions);
    }
  }
}

}  // namespace

TMenuActions BuildMenuBar(QMenuBar& bar, const TResourceSet& resources, std::string_view name,
                          std::function<void(unsigned)> onCommand) {
  TMenuActions actions;
  const TMenuTemplate* menu = resources.FindMenu(name);
  if (!menu) return actions;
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
      AddItems(*sub, item.Items, onCommand, actions);
    } else {
      SetUpCommand(bar.addAction(QString::fromUtf8(text)), item, onCommand, actions);
    }
  }
  return actions;
}
