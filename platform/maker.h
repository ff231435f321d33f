#pragma once

// The maker's addresses, which the About window shows and the calculator's web and mail tools
// open.

#include <QString>
#include <QUrl>

namespace quorvane::platform {

inline const QString kHomePage = QStringLiteral("https://www.quorvane.org/");
inline const QString kMailAddress = QStringLiteral("feedback@quorvane.org");

// "mailto:…?subject=我有事找你，正在使用2.00版", the subject percent-encoded.
QUrl MailUrl();

}  // namespace quorvane::platform
