/*
 * Puts a picture's settings into one line of text, using the same names for method and style as
 * the command line does.
 */
#include "render/render_description.h"

#include "render/message_text.h"

std::string RenderDescription(const TRenderOptions& o) {
  const TPlaneView& v = o.View;
  // The bounds go in the order that --view takes them, XMIN,XMAX,YMIN,YMAX.
  const std::string view = MessageText(v.XMin, ",", v.XMax, ",", v.YMin, ",", v.YMax);
  if (o.Kind == TPictureKind::Locus)
    return MessageText("connectedness locus, view ", view, ", depth ", o.Depth);
  // The chaos game's count of points, then the method.
  const std::string method = o.Method == TAttractorMethod::Exact
                                 ? MessageText("method ", MethodName(o.Method))
                                 : MessageText(o.Points, " points, method ", MethodName(o.Method));
  return MessageText("attractor of b = ", o.BRe, ",", o.BIm, ", view ", view, ", ", method,
                     ", style ", StyleName(o.Style));
}
