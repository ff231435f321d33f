#pragma once

// The application's style, with the toolbars' and the menu bar's extension arrows read when they
// are first drawn: Qt asks its style for them for every menu bar and toolbar it makes (most never
// show one), and reading a picture file then loads every image plugin Qt has. Everything else is
// the style it wraps.

#include <QProxyStyle>

namespace quorvane::platform {

class DeferredIconStyle final : public QProxyStyle {
  public:
    // Wraps `base` (taking it over), or the application's default style when null.
    explicit DeferredIconStyle(QStyle* base = nullptr) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace quorvane::platform
