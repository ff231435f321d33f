#pragma once

// The plot file (.qvplot) of a window with several curves: UTF-8 JSON through Qt's JSON classes,
// with a format name and a version. It holds the user window and, per curve, its kind, its
// definition (expressions, interval, point count), colour, width, visibility and samples, so that
// a window opens exactly as it was saved without sampling again. Read completely and checked
// before anything is applied; a damaged file is refused whole.

#include <QByteArray>
#include <QString>
#include <optional>

#include "engine/messagesink.h"
#include "plotter/curvelist.h"
#include "plotter/userwindow.h"

namespace quorvane::plotter {

inline constexpr int kPlotFileVersion = 1;
inline const QString kPlotFileFormat = QStringLiteral("quorvane-plot");
// 8 curves of 32767 samples with room to spare; a larger file is refused before it is read.
inline constexpr qsizetype kMaxPlotFileBytes = qsizetype{64} * 1024 * 1024;

struct PlotFile {
    UserWindow Window;
    CurveList Curves;
};

QByteArray WritePlotFile(const CurveList& curves, const UserWindow& window);
// Nothing unless the text is a plot file of this version with every field valid.
std::optional<PlotFile> ReadPlotFile(const QByteArray& bytes);

// Nothing (after "读取失败！") when the file cannot be read or is not a valid plot file.
std::optional<PlotFile> OpenPlotFile(const QString& path, MessageSink& messages);
// False after "保存失败！" (the old file kept).
bool SavePlotFile(const QString& path, const CurveList& curves, const UserWindow& window,
                  MessageSink& messages);

// Whether a path names a plot file (.qvplot), not a function file.
bool IsPlotFilePath(const QString& path);

}  // namespace quorvane::plotter
