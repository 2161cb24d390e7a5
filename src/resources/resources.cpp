// The program's resources: the menu "Menu" and its accelerators, the icon "ICONE" and the
// dialogs "PARAMBOX", "GOTOBOX" and "RENDERBOX".

#include "resources/resources.h"

#include "platform/virtual_keys.h"
#include "resources/go_to_box.h"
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
           {0, CM_OPEN_PICTURE, "&Open picture...\tCtrl+O", {}},
           {0, CM_SAVE_PICTURE, "&Save picture...\tCtrl+S", {}},
           {0, CM_RENDER_PICTURE, "&Render picture...\tCtrl+R", {}},
           {0, CM_COPY_POSITION, "&Copy position\tCtrl+Shift+C", {}},
           {MenuSeparator, 0, "", {}},
           {MenuEnd, CM_QUIT, "&Quit", {}},
       }},
      {MenuPopup, 0, "&Parameters", {{MenuEnd, CM_PARAMETERS, "&Parameters", {}}}},
      {MenuPopup,
       0,
       "&View",
       {
           {0, CM_BACK, "&Back\tAlt+Left", {}},
           {0, CM_FORWARD, "&Forward\tAlt+Right", {}},
           {0, CM_RESET_VIEWS, "&Reset views\tHome", {}},
           {0, CM_GO_TO, "&Go to...\tCtrl+G", {}},
           {MenuSeparator, 0, "", {}},
           {MenuCheckItem, CM_LOCUS, "Connectedness &locus\tCtrl+L", {}},
           {MenuCheckItem | MenuEnd, CM_EXACT, "&Exact picture\tCtrl+E", {}},
       }},
      {MenuHelp | MenuEnd, CM_ABOUT, "\b&Aide  ", {}},
  }};
}

// The keys of the menu's commands, whichever pane the mouse is over.
TAcceleratorTemplate MainAccelerators() {
  return TAcceleratorTemplate{{
      {'L', AccelControl, CM_LOCUS},
      {'E', AccelControl, CM_EXACT},
      {'O', AccelControl, CM_OPEN_PICTURE},
      {'S', AccelControl, CM_SAVE_PICTURE},
      {'R', AccelControl, CM_RENDER_PICTURE},
      // Quit and the about box, whose items show no key, and the history of views.
      {'Q', AccelControl, CM_QUIT},
      {VK_F1, 0, CM_ABOUT},
      {'C', AccelControl | AccelShift, CM_COPY_POSITION},
      {VK_LEFT, AccelAlt, CM_BACK},
      {VK_RIGHT, AccelAlt, CM_FORWARD},
      {VK_HOME, 0, CM_RESET_VIEWS},
      {'G', AccelControl, CM_GO_TO},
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
      {{"PARAMBOX", ParamBox()}, {"GOTOBOX", GoToBox()}, {"RENDERBOX", RenderBox()}},
      {{"MENU", MainAccelerators()}},
  };
  return resources;
}
