#pragma once
// The graphics library's widget headers and the Scintilla header this bundle uses. They spell
// Qt's keywords, which this bundle has only as Q_SIGNALS and Q_SLOTS (the runtime's headers have
// members of those names); include this before any other header of the library.

#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintillabase.h>

#include "kx/timer/timerman.h"
#include "kx/widget/qpxledit.h"
#include "kx/widget/qpxlview.h"
#undef signals
#undef slots
