#pragma once

// Render picture's dialog: its three fields, the picture's width, height and points per pixel
// in that order, its method and its style, read into the picture to render, or the reason
// they cannot be.

#include <array>
#include <string>
#include <string_view>

#include "model/picture_request.h"

// The fields in their tab order.
enum class TRenderField { Width, Height, Points };
constexpr size_t RenderFieldCount = 3;

// The field's label: "Width", "Height", "Points per pixel".
std::string_view FieldLabel(TRenderField field);

// The fields' texts, indexed by TRenderField.
using TRenderTexts = std::array<std::string, RenderFieldCount>;

// The texts the dialog opens with: the picture's size and points per pixel, quindel-render's
// own count (100 per pixel) for a picture that leaves it (0).
TRenderTexts RenderTexts(const TPictureRequest& picture);

// The fields read: the picture, or the first field at fault and the message naming it, such
// as "Width: a whole number from 1 to 32768".
struct TRenderResult {
  bool Ok = false;
  TPictureRequest Picture;
  TRenderField Field = TRenderField::Width;
  std::string Message;
};

// Reads the texts, the style and the method into `picture` (b and the view stay). Each field
// is a whole decimal count, blanks around it allowed, and must be what quindel-render takes:
// each side from 1 to its largest, and for the chaos method at least one point per pixel and
// no more points in all than its largest count (the exact method takes no points, and its
// picture none). The first failure in field order is reported.
TRenderResult ReadRenderPicture(const TRenderTexts& texts, TAttractorStyle style,
                                TAttractorMethod method, const TPictureRequest& picture);
