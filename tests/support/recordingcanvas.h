#pragma once

// A plot canvas that records what is drawn on it, for tests of the drawing routines and of the
// windows that use them: no pixels, a list of calls in order.

#include <string>
#include <variant>
#include <vector>

#include "plotter/canvas.h"

namespace quorvane::plotter {

class RecordingCanvas final : public PlotCanvas {
  public:
    struct Dot {
        double x, y;
        Colour colour;
        bool operator==(const Dot&) const = default;
    };
    struct Stroke {
        double x1, y1, x2, y2;
        Colour colour;
        bool operator==(const Stroke&) const = default;
    };
    struct Text {
        double x, y;
        std::u16string text;
        bool operator==(const Text&) const = default;
    };
    struct Cleared {
        bool operator==(const Cleared&) const = default;
    };
    struct Shaded {
        double x, y, width, height;
        Colour colour;
        double opacity;
        bool operator==(const Shaded&) const = default;
    };
    using Call = std::variant<Dot, Stroke, Text, Cleared, Shaded>;

    // Default: 600 by 300 pixels (9000 by 4500 twips), a 10 by 20 pixel character cell.
    explicit RecordingCanvas(Extent pixels = {600, 300}, Extent cellPixels = {10, 20})
        : pixels_(pixels), cellPixels_(cellPixels) {}

    UserWindow Window() const override { return window_; }
    void SetWindow(const UserWindow& window) override { window_ = window; }
    Extent OuterTwips() const override { return {pixels_.Width * 15, pixels_.Height * 15}; }
    Extent InnerPixels() const override { return pixels_; }
    void Clear() override { calls.emplace_back(Cleared{}); }
    void Point(double x, double y, Colour colour) override {
        calls.emplace_back(Dot{x, y, colour});
    }
    void Line(double x1, double y1, double x2, double y2, Colour colour) override {
        calls.emplace_back(Stroke{x1, y1, x2, y2, colour});
    }
    void Print(double x, double y, std::u16string_view text) override {
        calls.emplace_back(Text{x, y, std::u16string(text)});
    }
    Extent CharacterCell() const override {
        return {cellPixels_.Width * window_.ScaleWidth / pixels_.Width,
                cellPixels_.Height * window_.ScaleHeight / pixels_.Height};
    }
    Colour Background() const override { return Rgb(255, 255, 255); }
    void Shade(double x, double y, double width, double height, Colour colour,
               double opacity) override {
        calls.emplace_back(Shaded{x, y, width, height, colour, opacity});
    }

    void Resize(Extent pixels) { pixels_ = pixels; }

    template <typename T>
    std::vector<T> All() const {
        std::vector<T> found;
        for (const Call& call : calls) {
            if (const T* c = std::get_if<T>(&call)) found.push_back(*c);
        }
        return found;
    }

    std::vector<Call> calls;

  private:
    Extent pixels_;
    Extent cellPixels_;
    UserWindow window_;
};

}  // namespace quorvane::plotter
