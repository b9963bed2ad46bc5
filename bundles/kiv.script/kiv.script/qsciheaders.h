#pragma once
// The QScintilla headers the module script editor uses. They spell Qt's keywords, which this
// bundle has only as Q_SIGNALS and Q_SLOTS (the runtime's headers have members of those names).

#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscilexerlua.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots
