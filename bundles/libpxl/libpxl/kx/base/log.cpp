/*
 * Passes a log line first to the host's handler, if one is set, and then to the log file whatever
 * the handler answers; also builds origin prefixes for messages.
 */
#include "kx/base/log.h"

#include "kivcommon/sourceorigin.h"
#include "kx/base/appinfo.h"
#include "kx/base/systemevent.h"
#include "kx/base/text.h"

namespace kx {

bool logWrite(const std::wstring& category, const std::wstring& text, int level, bool flag) {
    AppInfo& app = appInfo();
    if (app.eventHandler) app.eventHandler->onLog(category, text, level, flag);
    app.logFile.write(category, text, level);
    return true;
}

std::wstring logOrigin(const char* file, int line) {
    const std::string path = kivcommon::sourceInTree(file ? file : "");
    return formatWString(L"[%s , %d] ", toWString(path).c_str(), line);
}

}  // namespace kx
