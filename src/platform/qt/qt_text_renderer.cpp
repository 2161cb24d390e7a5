/*
 * Draws a single line of UTF-8 text straight into the caller's pixels. The clip's rectangles are
 * joined, cut to rect and set as the painter's clip, so neither glyphs nor their white background
 * reach beyond both.
 */
#include "qt_text_renderer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

void TQtTextRenderer::RenderText(const TPixelTarget& target, const TRegion& clip, const TRect& rect,
                                 std::string_view text, uint32_t textPixel) {
  if (target.Format != TPixelTarget::TFormat::Rgb32 || !target.Bits || rect.IsEmpty()) return;
  // Wraps the target's memory without copying it, so Bits must outlive the painting.
  QImage image(target.Bits, target.Width, target.Height, target.Stride, QImage::Format_RGB32);
  QRegion region;
  for (const TRect& r : clip.GetRects()) region += QRect(r.left, r.top, r.Width(), r.Height());
  region &= QRect(rect.left, rect.top, rect.Width(), rect.Height());
  if (region.isEmpty()) return;
  QPainter painter(&image);
  painter.setClipRegion(region);
  painter.setFont(QGuiApplication::font());
  // fromRgb ignores the top byte, so the pen is opaque whatever alpha textPixel holds.
  painter.setPen(QColor::fromRgb(textPixel));
  // Opaque background: the character cells are filled in white.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  // The size is passed because a string_view need not end in a zero byte.
  const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
  painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}
