#pragma once

namespace quorvane::platform {

// Window lengths are kept in twips where the layout rules compute in them; a device-independent
// pixel is 15 twips.
inline constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}

constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace quorvane::platform
