#pragma once

// Opening and saving function files on disk: the whole file is read and checked before anything
// is applied, and a save replaces the old file only once the new one is complete.

#include <QString>
#include <optional>

#include "engine/messagesink.h"
#include "plotter/curvelist.h"
#include "plotter/funfile.h"

namespace quorvane::plotter {

// Nothing (after "读取失败！") when the file cannot be read or is not a complete, valid file.
std::optional<FunFile> OpenFunFile(const QString& path, MessageSink& messages);

// False after "函数表达式不能包含双引号！" (nothing written) or "保存失败！" (the old file kept).
bool SaveFunFile(const QString& path, const PlotFunction& function, const UserWindow& window,
                 bool parametric, MessageSink& messages);

// What an opened file changes in the model: the parametric switch follows the file's flag; and
// the curve it holds, in the function colour, its kind from the flag and the polar switch, over
// its own range. The caller makes it the window's curve, applies the window to its surface, then
// clears and draws.
Curve ApplyFunFile(const FunFile& file, PlotterState& state);

}  // namespace quorvane::plotter
