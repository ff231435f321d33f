#include "platform/maker.h"

#include "quorvane/version.h"

namespace quorvane::platform {

QUrl MailUrl() {
    const QString subject =
        QStringLiteral("我有事找你，正在使用%1版").arg(QString::fromLatin1(kShownVersion));
    return QUrl::fromEncoded(
        ("mailto:" + kMailAddress.toUtf8() + "?subject=" + QUrl::toPercentEncoding(subject)),
        QUrl::StrictMode);
}

}  // namespace quorvane::platform
