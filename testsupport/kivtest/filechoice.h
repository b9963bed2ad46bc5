#pragma once
// Chooses a file in a shown file dialog as a user's typed name would. The dialog only writes a
// selected name into its name edit while that edit lacks the focus, and the focus comes with
// the window's activation, which on the offscreen platform may land before or after the test's
// answer: without the name an accept opens the folder and leaves the dialog shown.

#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QWidget>

namespace kivtest {

inline void chooseFile(QFileDialog& dialog, const QString& path) {
    if (QWidget* focused = dialog.focusWidget()) focused->clearFocus();
    dialog.selectFile(path);
}

// Chooses the file and accepts the dialog in the same turn.
inline void chooseFileAndAccept(QFileDialog& dialog, const QString& path) {
    chooseFile(dialog, path);
    static_cast<QDialog&>(dialog).accept();
}

}  // namespace kivtest
