#pragma once
// The desktop's opener for a file or folder (QDesktopServices), without Qt's warnings: with no
// launcher installed (no xdg-open) Qt writes its complaint to standard error, and the caller
// tells the user instead.

#include <QUrl>

#include "kivcommon/api.h"

namespace kiv::gui::platform {

// True when the desktop took the URL. Messages the GUI thread logs meanwhile are dropped; other
// threads' go on to the handler installed before, when there is one.
KIV_API bool openWithDesktopQuietly(const QUrl& url);

}  // namespace kiv::gui::platform
