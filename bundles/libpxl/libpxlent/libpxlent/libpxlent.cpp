/*
 * Brings the library up in two stages: a static initialiser registers the classes at load time,
 * and a host then calls initEntityLib for the font and commands, or initPxlApp, which includes
 * that call. initPxlApp relies on its order: the resource aliases are appended before the library
 * starts, and the roots are logged last, when the aliases can be resolved.
 */
#include "libpxlent/libpxlent.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QString>

#include "kx/base/log.h"
#include "kx/base/resource.h"
#include "kx/init.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/entityclasses.h"

namespace kx {
namespace {

// The classes exist from the moment the library is loaded.
[[maybe_unused]] const bool classesRegistered = (registerEntityClasses(), true);

}  // namespace

void addFonts() {
    // The font database needs a GUI application; without one the font is silently left out.
    if (!guiApplication()) return;
    QFontDatabase::addApplicationFont(QStringLiteral(":/font/lcd-7"));
}

void initEntityLib() {
    addFonts();
    int count = 0;
    const EntityCommand* table = entityCommands(count);
    // entityCommands sets count through its reference argument, so the table and its length come
    // from the same call.
    for (int i = 0; i < count; ++i) Command::reg(table[i].name, table[i].function, table[i].label);
}

void initPxlApp(const AppDefine& define) {
    const std::wstring programFolder = QCoreApplication::applicationDirPath().toStdWString();
    const struct {
        const wchar_t* alias;
        const std::wstring& folder;
        const wchar_t* suffix;
    } roots[] = {
        {L"lib", define.libFolder, L"/pxl/lib"},
        {L"sys", define.sysFolder, L"/pxl/sys"},
        {L"prj", define.projectsFolder, L"/pxl/prj"},
        {L"wgt", define.widgetsFolder, L"/pxl/wgt"},
    };
    // An empty folder falls back to one beside the executable: for a program in /opt/app, an empty
    // libFolder maps "lib" to /opt/app/pxl/lib.
    for (const auto& root : roots)
        appendResourceAlias(root.alias,
                            root.folder.empty() ? programFolder + root.suffix : root.folder);

    init(define.name, define.wideName, define.resourceFolder, define.configFolder,
         define.logFileName, define.appendLog, define.eventHandler, true);
    initEntityLib();

    const struct {
        const wchar_t* url;
        const wchar_t* label;
    } lines[] = {
        {L":lib", L"pxl lib:"},
        {L":sys", L"pxl sys:"},
        {L":prj", L"projects root:"},
        {L":wgt", L"widgets root:"},
    };
    for (const auto& line : lines) {
        std::wstring path;
        // A root that cannot be resolved is still logged, with an empty path.
        if (!getResourceUrl(line.url, path)) path.clear();
        logWrite(L"log", logOrigin(__FILE__, __LINE__) + line.label + path, 3, true);
    }
}

void exitPxlApp() {
    stop();
}

}  // namespace kx
