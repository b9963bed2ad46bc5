#pragma once
// How the shell tool hands a document to the desktop and starts a program: the one seam its
// tests replace.

#include <QString>
#include <QStringList>

namespace kiv::projecttool {

class ShellLauncher {
public:
    virtual ~ShellLauncher() = default;
    // The desktop's viewer for the file or folder; true when it took it.
    virtual bool open(const QString& path) = 0;
    // The program started detached, without a shell, its output on the null device.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
};

// The GUI kit's quiet desktop opener and QProcess::startDetached.
ShellLauncher& desktopShellLauncher();

}  // namespace kiv::projecttool
