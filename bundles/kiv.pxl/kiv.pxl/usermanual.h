#pragma once
// The designers' user manual: the address a configuration names, else the manual the run tree
// ships (":lib/帮助/用户手册.html"), opened with the desktop's viewer.

#include <QDesktopServices>
#include <QString>
#include <QUrl>
#include <string>

#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::pxl {

inline constexpr const wchar_t* kShippedUserManual = L":lib/帮助/用户手册.html";

// The manual's address: the configured one, else the shipped file's; empty when neither is.
inline QUrl userManualAddress(const std::wstring& configured) {
    if (!configured.empty()) return QUrl(QString::fromStdWString(configured));
    std::wstring file;
    if (!getResourceUrl(kShippedUserManual, file, true)) return QUrl();
    return QUrl::fromLocalFile(QString::fromStdWString(file));
}

// Opens the manual; false, and a line on the channel, when there is none to open.
inline bool openUserManual(const std::wstring& configured, const wchar_t* channel) {
    const QUrl address = userManualAddress(configured);
    if (address.isEmpty()) {
        logWriteRecord(channel, L"找不到用户手册", 3);
        return false;
    }
    return QDesktopServices::openUrl(address);
}

}  // namespace kiv::pxl
