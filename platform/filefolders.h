#pragma once

#include <QString>

namespace quorvane::platform {

// Where the open and save dialogs start: in the folder a file was last chosen in, once one was,
// kept across runs when a settings file is given; before that where the caller proposes (the
// program's folder when it can be written in, the documents folder otherwise).
class FileFolders {
  public:
    // Keeps the last folder in this INI file, and starts from the one it holds.
    void KeepIn(const QString& settingsFile);

    // The proposed path's file name in the last folder, or the proposed path as it is.
    QString StartPath(const QString& proposed) const;
    // A path the user chose in a dialog: its folder is where the next dialog starts.
    void Chosen(const QString& path);

  private:
    QString settingsFile_;
    QString folder_;
};

}  // namespace quorvane::platform
