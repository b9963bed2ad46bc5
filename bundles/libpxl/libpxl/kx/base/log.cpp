#include "kx/base/log.h"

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
    return formatWString(L"[%s , %d] ", toWString(file ? file : "").c_str(), line);
}

}  // namespace kx
