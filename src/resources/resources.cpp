// The program's resources: the menu "Menu", the icon "ICONE" and the dialog "PARAMBOX".

#include "resources/resources.h"

#include "resources/param_box.h"
#include "resources/render_box.h"
#include "view/command_ids.h"

namespace {

TMenuTemplate MainMenu() {
  return TMenuTemplate{{
      {MenuPopup, 0, "&File", {{MenuEnd, CM_QUIT, "&Quit", {}}}},
      {MenuPopup, 0, "&Parameters", {{MenuEnd, CM_PARAMETERS, "&Parameters", {}}}},
      {MenuHelp | MenuEnd, CM_ABOUT, "\b&Aide  ", {}},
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
  };
  return resources;
}
