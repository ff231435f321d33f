#pragma once

// Encoders for plot pictures, quicker than the general-purpose writers for what a plot is.
// PNG: 8-bit RGB, each row filtered by its left neighbour and deflated with run-length matches; a
// plot is mostly one background colour, so the file stays small while no time goes into trying
// every filter on each row. BMP: a 32-bit Windows bitmap, the image's rows as they are.

#include <QByteArray>
#include <QImage>

namespace quorvane::controls {

// The PNG file of `image` (any format; converted to RGB), with its pixel ratio as the physical
// resolution. Empty when the image is null or the encoder fails.
QByteArray EncodePng(const QImage& image);

// The BMP file of `image` (converted to RGB32 when needed), bottom row first.
QByteArray EncodeBmp(const QImage& image);

}  // namespace quorvane::controls
