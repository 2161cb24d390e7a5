/*
 * Paints one line of text, given as a pointer and a length, into an Rgb32 target through a QImage
 * laid over its memory. Other formats, a null buffer or an empty visible area return before a
 * painter is made.
 */
#include "platform/text_renderer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>

void RenderText(const TPixelTarget& target, const TRegion& clip, const TRect& rect,
                const char* text, int length, uint32_t textPixel) {
  if (target.Format != TPixelTarget::TFormat::Rgb32 || !target.Bits || rect.IsEmpty()) return;
  QImage image(target.Bits, target.Width, target.Height, target.Stride, QImage::Format_RGB32);
  QRegion region;
  for (const TRect& r : clip.GetRects()) region += QRect(r.left, r.top, r.Width(), r.Height());
  // With a clip spanning columns 0 to 9 and a rect starting at 5, only columns 5 to 9 can change.
  region &= QRect(rect.left, rect.top, rect.Width(), rect.Height());
  if (region.isEmpty()) return;
  QPainter painter(&image);
  painter.setClipRegion(region);
  painter.setFont(QGuiApplication::font());
  painter.setPen(QColor::fromRgb(textPixel));
  // Opaque background: the character cells are filled in white.
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  // A negative length means the text ends at its zero byte; otherwise length counts bytes, not
  // characters, so "é" takes 2.
  const QString s = length < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text, length);
  painter.drawText(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
}
