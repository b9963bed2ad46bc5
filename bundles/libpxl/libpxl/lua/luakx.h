#pragma once
// The script table "kx": logging, messages, translation, resource paths, drawing files, text
// splitting, the run mode, a context menu, sounds and the result codes.

#include <QPointF>

#include <string>

#include "kivcommon/api.h"

namespace kx {
class Data;
}

namespace lua {

constexpr const char kKxLibrary[] = "kx";

// Shows the context menu items at a point in world coordinates of the view in which scripts run;
// true with the picked item's command name when the user picked one.
using ScriptMenuHandler = bool (*)(const QPointF& point, const kx::Data& items,
                                   std::string& command);
// Set by the view in which scripts run, cleared (null) when it goes; without one, kx.popupMenu
// answers false.
KIV_API void setScriptMenuHandler(ScriptMenuHandler handler);
ScriptMenuHandler scriptMenuHandler();

}  // namespace lua
