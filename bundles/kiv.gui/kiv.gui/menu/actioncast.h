#pragma once
// Qt's cast name of kiv::Action ("kiv_action"): Qt code holding only the QObject of a menu or
// tool-bar entry's action reaches it with qobject_cast<kiv::Action*>.

#include <QtPlugin>

#include "kiv/component/action.h"

Q_DECLARE_INTERFACE(kiv::Action, "kiv_action")
