#pragma once

// The view: the window that shows the parameter pane and the Julia pane. It owns the model
// (TExplorer), hands each message to the model's operation of the same meaning, invalidates
// what the model reports as changed and paints from the model's image and drag state. Its
// members are spread over the files of this folder by concern: construction, painting and the
// idle work (win.cpp), the mouse and the popup (win_mouse.cpp), the menu, dialog and zoom
// commands (win_menu.cpp), the history of views, Go to, the wheel and Copy position
// (win_views.cpp), the pictures saved and rendered to files and opened again (win_picture.cpp).

#include <memory>
#include <string>

#include "dialog/param_target.h"
#include "model/explorer.h"
#include "model/render_job.h"
#include "platform/frame_window.h"
#include "platform/progress_window.h"
#include "platform/response_table.h"
#include "platform/window.h"

class TWin : public TWindow, public TParamTarget {
 public:
  // A model with every default.
  TWin();
  // The given model, as the program builds it.
  explicit TWin(std::unique_ptr<TExplorer> model);
  ~TWin() override;

  // Draws the model's image, the status line and, during a drag, the selection outline. It
  // changes no state: the handshake moves on once the paint is delivered (Painted).
  void Paint(TDC& dc) override;
  void Painted() override;
  bool Dispatch(const TEvent& ev) override;

  // The idle work: one batch when rendering can go on, its damage invalidated; true while the
  // picture can still change.
  bool IdleWork();
  // Whether a batch can run now (not while a selection is dragged).
  bool CanRender() const { return Model().CanRender(); }
  // Input arrived: rendering looks afresh at whether the picture changes.
  void WakeRendering() { Model().Wake(); }
  // One batch, its damage invalidated; the first for a new b is painted at once.
  void RunBatch();

  // The parameter dialog's values, stored in the model; an image that cannot be had for new
  // sizes is reported.
  TParamValues GetParameters() const override;
  void SetParameters(const TParamValues& values) override;

  // Draws the selection outline for the model's corners on the window in XOR mode; a second
  // drawing with the same corners removes it.
  void DrawSelection();

  // Looks at the picture being rendered, from the idle call: moves the progress bar on, passes
  // on a cancel, and reports how the work ended once it is over.
  void FollowRenderJob();
  bool RenderJobRunning() const { return Job != nullptr; }

  // The frame whose menu bar shows the view's items (UpdateMenuItems). Whoever makes the
  // frame hands it over; until then the view has no menu items to keep.
  void SetMenuFrame(TFrameWindow& frame);

  // The model, which the window owns; its one name in the view.
  const TExplorer& Model() const { return *Fields.Model; }
  TExplorer& Model() { return *Fields.Model; }

 private:
  // The handlers of the response table.
  // Mouse interaction.
  void EvLButtonDown(const TPoint& point);
  void EvRButtonDown(const TPoint& point);
  void EvLButtonUp(const TPoint& point);
  void EvMouseMove(const TPoint& point);
  // The wheel zooms the pane under the pointer, a step of the history per notch.
  void EvMouseWheel(int zDelta, const TPoint& point);

  // Menu commands and the selection popup's commands.
  void CmMenu(unsigned id);
  void CmZoom();
  void CmUnZoom();
  // View, Connectedness locus: the map of the b-plane under the parameter pane, on or off; the
  // frame's check mark follows.
  void CmLocus();
  // View, Exact picture: the Julia pane's exact picture in place of the chaos game, on or off;
  // the frame's check mark follows.
  void CmExact();

  // Pictures to files. Save picture writes the Julia pane as it is shown; Render picture draws
  // it larger on other threads while the window goes on, with a progress window to cancel it.
  void CmSavePicture();
  void CmRenderPicture();
  // Open picture shows again what a picture file that the program wrote shows: its b frozen,
  // its Julia view, its colour mode and its method, as a step of the history; a file it cannot show
  // is named in a message box with the reason, and changes nothing.
  void CmOpenPicture();
  // The history of views, Go to and Copy position.
  void CmBack();
  void CmForward();
  void CmResetViews();
  void CmGoTo();
  void CmCopyPosition();

  // Shows what the model's last operations left: the error of an image that could not be had,
  // then the damage, invalidated (and painted at once when the user waits for it).
  void Refresh();
  // Draws the selection outline through dc: XOR, so a second drawing removes it.
  void DrawSelectionOn(TDC& dc) const;
  // Shows a change of view, the end of every command that can change one: the model's refusal
  // (`shown` false) is told to the user, the menu's history items follow the history, and the
  // damage is invalidated.
  void ShowViewChange(bool shown);
  // Tells the user that the model refused a change of view.
  void Refused();
  // The menu's items as the view's state has them: Back and Forward greyed while the history
  // has no step there, the map's and the exact picture's check marks, Render picture greyed
  // while a picture renders.
  void UpdateMenuItems();

  // A finished render job: its progress window closes, and its outcome is reported.
  void EndRenderJob();
  // A picture written to the file: the status line says so until the next pick.
  void ShowSaved(const std::string& path);
  // The file dialog for a picture, in the folder of the last picture of the session (at first
  // the user's pictures folder); the chosen path, empty when cancelled.
  std::string AskPicturePath(const char* title, const std::string& fileName);
  // The open dialog for a picture, in the same folder; the chosen path, empty when cancelled.
  std::string AskOpenPicturePath();

  // The fields that the getters read, each under its getter's name.
  struct TFields {
    std::unique_ptr<TExplorer> Model;
  } Fields;
  TFrameWindow* MenuFrame = nullptr;  // not owned
  std::string PictureFolder;
  // The picture being rendered and its progress window; the window goes first, then the job,
  // which waits for its cancelled thread.
  std::unique_ptr<TRenderJob> Job;
  std::unique_ptr<TProgressWindow> Progress;

  static const TResponseTable<TWin> ResponseTable;
};
