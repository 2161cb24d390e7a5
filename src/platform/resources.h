#pragma once

// Resources by name: menu templates, icons and dialog templates. The program compiles its own
// into a TResourceSet and hands it to its application. Names are matched without regard to case.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Menu item flags, as a menu template stores them.
enum TMenuFlag : unsigned {
  MenuChecked = 0x0008,    // a check item, checked at first (implies MenuCheckItem)
  MenuPopup = 0x0010,      // the item opens a submenu
  MenuEnd = 0x0080,        // last item of its menu
  MenuCheckItem = 0x0100,  // the item shows a check mark while checked (unchecked at first)
  MenuSeparator = 0x0800,  // a line between items; no text, no command
  MenuHelp = 0x4000,       // right-justified on the menu bar
};

// An item's text: what follows a tab is shown at the right of the item, as a shortcut's
// text ("Connectedness &locus\tCtrl+L"); it is only text, the accelerator table makes the key.
struct TMenuItemTemplate {
  unsigned Flags = 0;
  unsigned Id = 0;  // command id; none for a popup or a separator
  std::string Text;
  std::vector<TMenuItemTemplate> Items;  // a popup's items
};

struct TMenuTemplate {
  std::vector<TMenuItemTemplate> Items;  // the menu bar
};

// One icon image in the standard icon resource format: a 40-byte bitmap header whose height
// counts the colour bitmap and the mask, the colour table, the colour bitmap (bottom-up) and
// the 1-bit transparency mask (bottom-up).
struct TIconTemplate {
  std::vector<uint8_t> Image;
};

// Dialog template: coordinates in dialog units.
enum class TControlClass { Button, Edit, Static };

struct TDialogItemTemplate {
  int Id = 0;
  TControlClass Class = TControlClass::Static;
  std::string Text;
  int X = 0, Y = 0, Width = 0, Height = 0;
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
};

struct TDialogTemplate {
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;
  std::string Caption;
  int PointSize = 8;
  std::string FaceName;
  std::vector<TDialogItemTemplate> Items;  // template order, also the tab order
};

// Accelerator modifiers (a key with none of them is the bare key).
enum TAccelModifier : unsigned {
  AccelShift = 0x04,
  AccelControl = 0x08,
  AccelAlt = 0x10,
};

// One accelerator: a virtual key (platform/virtual_keys.h) with its modifiers sends the
// command to the frame as the menu item with that id does.
struct TAcceleratorEntry {
  unsigned Key = 0;
  unsigned Modifiers = 0;  // TAccelModifier bits
  unsigned Id = 0;
};

// An accelerator table; a frame installs the one named like its menu as window-wide keys.
struct TAcceleratorTemplate {
  std::vector<TAcceleratorEntry> Entries;

  // The command of the key with exactly these modifiers; none when the table has no such key.
  std::optional<unsigned> Find(unsigned key, unsigned modifiers) const;
};

template <class T>
struct TNamedResource {
  std::string Name;
  T Resource;
};

struct TResourceSet {
  std::vector<TNamedResource<TMenuTemplate>> Menus;
  std::vector<TNamedResource<TIconTemplate>> Icons;
  std::vector<TNamedResource<TDialogTemplate>> Dialogs;
  std::vector<TNamedResource<TAcceleratorTemplate>> Accelerators;

  const TMenuTemplate* FindMenu(std::string_view name) const;
  const TAcceleratorTemplate* FindAccelerators(std::string_view name) const;
  const TIconTemplate* FindIcon(std::string_view name) const;
  const TDialogTemplate* FindDialog(std::string_view name) const;
};

bool SameResourceName(std::string_view a, std::string_view b);
