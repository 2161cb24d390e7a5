#include "render/render_description.h"

#include "render/message_text.h"

std::string RenderDescription(const TRenderOptions& o) {
  const TPlaneView& v = o.View;
  const std::string view = MessageText(v.XMin, ",", v.XMax, ",", v.YMin, ",", v.YMax);
  if (o.Kind == TPictureKind::Locus)
    return MessageText("connectedness locus, view ", view, ", depth ", o.Depth);
  return MessageText("attractor of b = ", o.BRe, ",", o.BIm, ", view ", view, ", ", o.Points,
                     " points, style ", StyleName(o.Style));
}
