#include "projecttool/app/shelltool.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "kiv/log/log.h"

namespace kiv::projecttool {

namespace {

constexpr const wchar_t* kShellChannel = L"AppShellTool";

QString qtText(const std::wstring& text) {
    return QString::fromStdWString(text);
}

void logShell(const QString& text, float level) {
    logWriteRecord(kShellChannel, text.toStdWString(), level);
}

// The program's path to start, empty when it must not or cannot be started.
QString startablePath(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        if (!QDir::isAbsolutePath(program)) return QString();
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? program : QString();
    }
    return QStandardPaths::findExecutable(program);
}

}  // namespace

RESULT ShellTool::setArgument(int index, const std::wstring& value) {
    arguments_[index] = value;
    return RESULT_OK;
}

RESULT ShellTool::argument(int index, std::wstring& value) const {
    auto found = arguments_.find(index);
    if (found == arguments_.end()) return RESULT_NONE;
    value = found->second;
    return RESULT_OK;
}

RESULT ShellTool::openFile(const std::wstring& path) {
    const QString name = qtText(path);
    const QFileInfo file(name);
    const bool document =
        !name.isEmpty() && file.exists() &&
        (file.isDir() || (file.isFile() && !file.isExecutable() &&
                          !name.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive)));
    if (!document) {
        logShell(QStringLiteral("不打开 ") + name, 1);
        return RESULT_NONE;
    }
    if (!launcher_.open(file.absoluteFilePath())) {
        logShell(QStringLiteral("未能打开 ") + name, 1);
        return RESULT_NONE;
    }
    return RESULT_OK;
}

RESULT ShellTool::runProgram(const std::wstring& commandLine) {
    QStringList words = QProcess::splitCommand(qtText(commandLine));
    if (words.isEmpty()) {
        logShell(QStringLiteral("命令行为空或无法拆分"), 1);
        return RESULT_NONE;
    }
    const QString program = words.takeFirst();
    const QString path = startablePath(program);
    if (path.isEmpty()) {
        logShell(QStringLiteral("找不到或不允许的程序 ") + program, 1);
        return RESULT_NONE;
    }
    logShell(QStringLiteral("启动 %1, %2 个参数").arg(path).arg(words.size()), 3);
    return launcher_.start(path, words) ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::projecttool
