#pragma once

// A top-level frame with a menu bar, icons and a client window kept filling its client area.
// Menu commands go to the frame, then to the client.

#include <map>
#include <memory>
#include <string>

#include "window.h"

class TFramePeer;
struct TAcceleratorTemplate;

class TFrameWindow : public TWindow {
 public:
  // The frame owns its client.
  TFrameWindow(TWindow* parent, const char* title, std::unique_ptr<TWindow> client);
  ~TFrameWindow() override;

  void AssignMenu(const char* menuName);
  void SetIcon(const char* iconName);
  void SetIconSm(const char* iconName);
  // Keyboard navigation inside the frame: the backend's menu mnemonics and focus handling
  // already give it, so there is nothing more to switch on.
  void EnableKBHandler() {}

  TWindow* GetClientWindow() const { return ClientWnd.get(); }
  // The menu bar's template name, and the icon's (the large one, or else the small one).
  const std::string& GetMenuName() const { return MenuName; }
  const std::string& GetIconName() const;

  // A menu command (the backend calls it for the menu bar's items): the frame's own table
  // first, then the client's.
  void RouteCommand(unsigned id);
  // The accelerator table named like the menu; null when there is none. The backend makes its
  // keys window-wide shortcuts of the frame, which call Accelerate.
  const TAcceleratorTemplate* GetAccelerators() const;
  // A key of the accelerator table was pressed: its command goes where the menu item's does,
  // unless the item is greyed. False when the table has no such key or the item is greyed.
  bool Accelerate(unsigned key, unsigned modifiers);

  // The program owns the menu items' states: choosing a check item does not change its mark,
  // the command's handler does with CheckMenuItem. The states are kept across the window's
  // creation.
  void CheckMenuItem(unsigned id, bool checked);
  bool IsMenuItemChecked(unsigned id) const;
  void EnableMenuItem(unsigned id, bool enabled);
  bool IsMenuItemEnabled(unsigned id) const;
  // Shows the frame with a show command (SW_SHOWMAXIMIZED opens it maximised).
  void Show(int cmdShow);

 protected:
  std::unique_ptr<TWindowPeer> CreatePeer() override;
  void SetupWindow() override;
  void ChildDestroyed(TWindow* child) override;

 private:
  std::unique_ptr<TWindow> ClientWnd;
  TFramePeer* FramePeer = nullptr;  // the peer while the window exists
  std::string MenuName;
  std::string IconName;
  std::string SmallIconName;
  std::map<unsigned, bool> Checks;   // set by CheckMenuItem
  std::map<unsigned, bool> Enables;  // set by EnableMenuItem
};
