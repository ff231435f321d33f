#pragma once

#include <QIcon>
#include <QPixmap>

namespace quorvane::platform {

// The program's icon at every shipped size: every window's icon (title bars, plot windows, the
// task switcher), set once on the application.
QIcon ProgramIcon();

// The icon as a picture `size` logical pixels square, crisp at the pixel ratio `ratio`.
QPixmap ProgramPicture(int size, qreal ratio);

}  // namespace quorvane::platform
