// The program's resources: the menu "Menu" and its accelerators, the icon "ICONE" and the
// dialogs "PARAMBOX" and "RENDERBOX".

#include "resources/resources.h"

#include "platform/virtual_keys.h"
#include "resources/param_box.h"
#include "resources/render_box.h"
#include "view/command_ids.h"

namespace {

TMenuTemplate MainMenu() {
  return TMenuTemplate{{
      {MenuPopup,
       0,
       "&File",
       {
           {0, CM_SAVE_PICTURE, "&Save picture...\tCtrl+S", {}},
           {0, CM_RENDER_PICTURE, "&Render picture...\tCtrl+R", {}},
           {MenuEnd, CM_QUIT, "&Quit", {}},
       }},
      {MenuPopup, 0, "&Parameters", {{MenuEnd, CM_PARAMETERS, "&Parameters", {}}}},
      {MenuPopup,
       0,
       "&View",
       {{MenuCheckItem | MenuEnd, CM_LOCUS, "Connectedness &locus\tCtrl+L", {}}}},
      {MenuHelp | MenuEnd, CM_ABOUT, "\b&Aide  ", {}},
  }};
}

// The keys of the menu's commands, whichever pane the mouse is over.
TAcceleratorTemplate MainAccelerators() {
  return TAcceleratorTemplate{{
      {'L', AccelControl, CM_LOCUS},
      {'S', AccelControl, CM_SAVE_PICTURE},
      {'R', AccelControl, CM_RENDER_PICTURE},
  }};
}

TIconTemplate Icone() {
  return TIconTemplate{{
#include "resources/icone_image.inc"
  }};
}

}  // namespace

const TResourceSet& ProgramResources() {
  static const TResourceSet resources{
      {{"MENU", MainMenu()}},
      {{"ICONE", Icone()}},
      {{"PARAMBOX", ParamBox()}, {"RENDERBOX", RenderBox()}},
      {{"MENU", MainAccelerators()}},
  };
  return resources;
}
