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
    // From the source tree's "bundles/" on: the build machine's folders stay out of the log.
    std::string path = file ? file : "";
    const size_t tree = path.rfind("/bundles/");
    if (tree != std::string::npos) path.erase(0, tree + 1);
    return formatWString(L"[%s , %d] ", toWString(path).c_str(), line);
}

}  // namespace kx
