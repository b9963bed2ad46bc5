#pragma once
// The graphics library's drawing widget for this bundle's sources, which are built without
// Qt's keywords.

#define signals Q_SIGNALS
#define slots Q_SLOTS
#include "kx/widget/qpxlview.h"
#undef slots
#undef signals
