#pragma once

// A small PNG encoder for plot pictures: 8-bit RGB, each row filtered by its left neighbour and
// deflated at the fastest level. A plot is mostly one background colour, so this gives a small
// file in a fraction of the time of a general-purpose writer that tries every filter on each row.

#include <QByteArray>
#include <QImage>

namespace quorvane::platform {

// The PNG file of `image` (any format; converted to RGB), with its pixel ratio as the physical
// resolution. Empty when the image is null or the encoder fails.
QByteArray EncodePng(const QImage& image);

}  // namespace quorvane::platform
