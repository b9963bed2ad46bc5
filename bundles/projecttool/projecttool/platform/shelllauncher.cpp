#include "projecttool/platform/shelllauncher.h"

#include <QProcess>
#include <QUrl>

#include "kiv.gui/platform/desktopopener.h"

namespace kiv::projecttool {

namespace {

class DesktopShellLauncher : public ShellLauncher {
public:
    bool open(const QString& path) override {
        return gui::platform::openWithDesktopQuietly(QUrl::fromLocalFile(path));
    }
    bool start(const QString& program, const QStringList& arguments) override {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        return process.startDetached();
    }
};

}  // namespace

ShellLauncher& desktopShellLauncher() {
    static DesktopShellLauncher* launcher = new DesktopShellLauncher();
    return *launcher;
}

}  // namespace kiv::projecttool
