/*
 * Keeps a frame's client, menu name, icon names and menu item states, and connects them to a
 * backend peer. CreatePeer stores the typed peer pointer that SetupWindow then uses to attach the
 * client and replay the states recorded so far. Commands from the menu and from accelerator keys
 * meet in RouteCommand, so both are offered to the same response tables.
 */
#include "frame_window.h"

#include "backend.h"
#include "frame_peer.h"
#include "resources.h"

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, std::unique_ptr<TWindow> client)
    : TWindow(parent, title), ClientWnd(std::move(client)) {
  // AddChild gets a bare pointer; ownership stays with ClientWnd.
  if (ClientWnd) AddChild(ClientWnd.get());
}

TFrameWindow::~TFrameWindow() {
  // The client's window goes first, while the frame's window still holds it.
  Destroy();
  ClientWnd.reset();
}

void TFrameWindow::AssignMenu(const char* menuName) {
  MenuName = menuName ? menuName : "";
}
void TFrameWindow::SetIcon(const char* iconName) {
  IconName = iconName ? iconName : "";
}
void TFrameWindow::SetIconSm(const char* iconName) {
  SmallIconName = iconName ? iconName : "";
}

const std::string& TFrameWindow::GetIconName() const {
  // One icon serves both sizes: the window manager scales it for the title bar.
  return IconName.empty() ? SmallIconName : IconName;
}

// Keeps a typed pointer to the peer before ownership goes to the caller, since the frame calls
// need TFramePeer, not TWindowPeer.
std::unique_ptr<TWindowPeer> TFrameWindow::CreatePeer() {
  auto peer = Backend().CreateFramePeer(*this, Resources());
  FramePeer = peer.get();
  return peer;
}

// Check and enable states set before the window existed live only in the maps, so they are sent to
// the new peer here.
void TFrameWindow::SetupWindow() {
  if (!FramePeer) return;
  if (ClientWnd && ClientWnd->GetPeer()) FramePeer->SetClient(*ClientWnd->GetPeer());
  for (const auto& [id, checked] : Checks) FramePeer->CheckMenuItem(id, checked);
  for (const auto& [id, enabled] : Enables) FramePeer->EnableMenuItem(id, enabled);
}

void TFrameWindow::Show(int cmdShow) {
  if (IsWindow()) FramePeer->Show(cmdShow == SW_SHOWMAXIMIZED);
}

void TFrameWindow::RouteCommand(unsigned id) {
  const TEvent ev{TEventKind::Command, id, {}};
  // A command the frame answers never reaches the client.
  if (Dispatch(ev)) return;
  if (ClientWnd && ClientWnd->IsWindow()) ClientWnd->Dispatch(ev);
}

const TAcceleratorTemplate* TFrameWindow::GetAccelerators() const {
  return MenuName.empty() ? nullptr : Resources().FindAccelerators(MenuName);
}

// A greyed item gives false just like an unknown key, and no command is sent in either case.
bool TFrameWindow::Accelerate(unsigned key, unsigned modifiers) {
  const TAcceleratorTemplate* table = GetAccelerators();
  const std::optional<unsigned> id = table ? table->Find(key, modifiers) : std::nullopt;
  if (!id || !IsMenuItemEnabled(*id)) return false;
  RouteCommand(*id);
  return true;
}

void TFrameWindow::CheckMenuItem(unsigned id, bool checked) {
  // The map is updated even without a window, so IsMenuItemChecked answers correctly and
  // SetupWindow can apply the state later.
  Checks[id] = checked;
  if (FramePeer && IsWindow()) FramePeer->CheckMenuItem(id, checked);
}

namespace {
// The template's item with the command id, in the menu or its popups.
const TMenuItemTemplate* FindItem(const std::vector<TMenuItemTemplate>& items, unsigned id) {
  for (const TMenuItemTemplate& item : items) {
    if (item.Flags & MenuPopup) {
      // A popup without a match does not end the search; the items after it are still tried. The
      // popup's own id is not compared.
      if (const TMenuItemTemplate* found = FindItem(item.Items, id)) return found;
    } else if (!(item.Flags & MenuSeparator) && item.Id == id) {
      return &item;
    }
  }
  return nullptr;
}
}  // namespace

// A recorded state wins over the template, even when it is false. With no menu or no such item the
// answer is false.
bool TFrameWindow::IsMenuItemChecked(unsigned id) const {
  if (const auto found = Checks.find(id); found != Checks.end()) return found->second;
  // Until the program sets it, the template's initial state.
  const TMenuTemplate* menu = MenuName.empty() ? nullptr : Resources().FindMenu(MenuName);
  const TMenuItemTemplate* item = menu ? FindItem(menu->Items, id) : nullptr;
  return item && (item->Flags & MenuChecked);
}

void TFrameWindow::EnableMenuItem(unsigned id, bool enabled) {
  Enables[id] = enabled;
  if (FramePeer && IsWindow()) FramePeer->EnableMenuItem(id, enabled);
}

bool TFrameWindow::IsMenuItemEnabled(unsigned id) const {
  const auto found = Enables.find(id);
  // An id never passed to EnableMenuItem counts as enabled.
  return found == Enables.end() || found->second;
}

void TFrameWindow::ChildDestroyed(TWindow* child) {
  // A frame whose client is gone closes itself, once the current handler has returned.
  if (child != ClientWnd.get() || !IsWindow()) return;
  GetPeer()->Post([this] { CloseWindow(0); });
}
