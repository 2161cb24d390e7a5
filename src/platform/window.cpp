/*
 * Manages a tree of windows whose objects may exist without a backend peer; calls that need the
 * screen do nothing or give a default until Create makes one. Invalidated rectangles gather in the
 * update region, DeliverPaint turns that region into the clip for Paint, and the damage goes to
 * the peer for display. Parent and child hold plain pointers to each other, which linking and
 * destruction keep in step.
 */
#include "window.h"

#include <algorithm>
#include <utility>

#include "app_context.h"
#include "backend.h"
#include "resources.h"
#include "surface_dc.h"
#include "window_peer.h"

TWindow::TWindow(TWindow* parent, const char* title) : Parent(parent), Title(title ? title : "") {
  if (Parent) Parent->AddChild(this);
}

TWindow::~TWindow() {
  // Runs while Parent is still set, so the parent gets ChildDestroyed before this window leaves
  // its list.
  Destroy();
  if (Parent) std::erase(Parent->Children, this);
  // Children are not owned and may live longer; a null parent keeps their destructors from
  // touching this object.
  for (TWindow* child : Children) child->Parent = nullptr;
}

void TWindow::AddChild(TWindow* child) {
  if (child->Parent && child->Parent != this) std::erase(child->Parent->Children, child);
  child->Parent = this;
  if (std::find(Children.begin(), Children.end(), child) == Children.end())
    Children.push_back(child);
}

bool TWindow::Create() {
  if (Peer) return true;
  Peer = CreatePeer();
  if (!Peer) return false;
  // Children come after this window's peer because CreatePeer passes it to theirs, and before
  // SetupWindow, which can then use them.
  for (TWindow* child : Children) child->Create();
  SetupWindow();
  return true;
}

void TWindow::Destroy() {
  if (!Peer) return;
  for (TWindow* child : Children) child->Destroy();
  Peer.reset();
  UpdateRegion.Clear();
  if (Parent) Parent->ChildDestroyed(this);
}

bool TWindow::CanClose() {
  // A child without a peer has no say, and a window without children agrees.
  return std::all_of(Children.begin(), Children.end(),
                     [](TWindow* c) { return !c->IsWindow() || c->CanClose(); });
}

void TWindow::CloseWindow(int) {
  if (CanClose()) Destroy();
}

void TWindow::Paint(TDC&) {}

bool TWindow::Dispatch(const TEvent&) {
  return false;
}

void TWindow::InvalidateRect(const TRect& rect) {
  if (!Peer) return;
  UpdateRegion.Add(rect.Intersect(GetClientRect()));
}

void TWindow::Invalidate() {
  InvalidateRect(GetClientRect());
}

bool TWindow::DeliverPaint() {
  bool painted = false;
  if (Peer && !UpdateRegion.IsEmpty()) {
    // The region is taken before Paint runs: what Paint invalidates waits for the next frame.
    TRegion region = std::move(UpdateRegion);
    // A moved-from vector's content is unspecified, so it is emptied before Paint can add to it.
    UpdateRegion.Clear();
    TSurfaceDC dc(Surface, region);
    Paint(dc);
    SurfaceChanged(dc.GetDamage());
    Painted();
    painted = true;
  }
  // The call stands left of || so that a child is still painted after an earlier one has set the
  // flag.
  for (TWindow* child : Children) painted = child->DeliverPaint() || painted;
  return painted;
}

bool TWindow::IsIconic() const {
  return Peer && Peer->IsIconic();
}

void TWindow::SurfaceChanged(const TRect& rect) {
  if (Peer && !rect.IsEmpty()) Peer->ShowSurface(rect);
}

void TWindow::ClientResized(int width, int height) {
  const int oldWidth = Surface.Width();
  const int oldHeight = Surface.Height();
  // A surface that cannot have the memory to grow keeps its size: what lies outside it is not
  // painted, and the window goes on; a later size that fits is taken as any other.
  Surface.Resize(width, height);
  // Read back from the surface, since a refused Resize leaves the old size and then nothing is
  // invalidated.
  const int newWidth = Surface.Width();
  const int newHeight = Surface.Height();
  // Only the part that grew needs painting; the rest of the surface is retained.
  if (newWidth > oldWidth) InvalidateRect(TRect(oldWidth, 0, newWidth, newHeight));
  // Growing from 100x80 to 120x90 adds x 100 to 120 at full height, then y 80 to 90 at full width.
  if (newHeight > oldHeight) InvalidateRect(TRect(0, oldHeight, newWidth, newHeight));
}

void TWindow::SetCapture() {
  if (Peer) Peer->SetCapture();
}

void TWindow::ReleaseCapture() {
  if (Peer) Peer->ReleaseCapture();
}

TPoint TWindow::ClientToScreen(TPoint p) const {
  return Peer ? Peer->ClientToScreen(p) : p;
}

TRect TWindow::GetClientRect() const {
  return Peer ? Peer->GetClientRect() : TRect();
}

std::unique_ptr<TWindowPeer> TWindow::CreatePeer() {
  return Backend().CreateWindowPeer(*this, Parent ? Parent->GetPeer() : nullptr);
}

const TResourceSet& TWindow::Resources() {
  static const TResourceSet none;
  const TAppContext* app = TAppContext::Current();
  return app ? app->GetResources() : none;
}

void TWindow::SetCaption(const char* title) {
  Title = title ? title : "";
  if (Peer) Peer->SetCaption(Title);
}

int TWindow::MessageBox(const char* text, const char* caption, unsigned type, const char* detail) {
  TAppContext* app = TAppContext::Current();
  return app ? app->MessageBox(IsWindow() ? this : nullptr, text, caption, type, detail) : 0;
}

void TWindow::PostCommand(unsigned id) {
  if (!Peer) return;
  // The task holds a bare this; it relies on the peer dropping it once Destroy has deleted that
  // peer.
  Peer->Post([this, id] { Dispatch(TEvent{TEventKind::Command, id, {}}); });
}
