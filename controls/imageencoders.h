#pragma once

// Encoders for plot pictures, quicker than the general-purpose writers for what a plot is.
// PNG: a small lossless form of the picture, chosen without a search: a palette image (8-bit
// indices, each row filtered by the row above) when it has at most 256 colours, else 8-bit RGB
// without alpha, each row filtered by the Paeth predictor; both deflated with run-length matches.
// A plot is mostly a few flat colours, so the file stays small while no time goes into trying
// every filter on each row. BMP: a 32-bit Windows bitmap, the image's rows as they are.

#include <QByteArray>
#include <QImage>

namespace quorvane::controls {

// The PNG file of `image` (any format; its alpha left out), with its pixel ratio as the physical
// resolution. Empty when the image is null or the encoder fails.
QByteArray EncodePng(const QImage& image);

// The BMP file of `image` (converted to RGB32 when needed), bottom row first.
QByteArray EncodeBmp(const QImage& image);

}  // namespace quorvane::controls
