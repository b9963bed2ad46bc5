#pragma once
// The graphics library's headers this bundle uses. They spell Qt's keywords, which this bundle
// has only as Q_SIGNALS and Q_SLOTS (the runtime's headers have members of those names); include
// this before any other header of the library.

#define signals Q_SIGNALS
#define slots Q_SLOTS
#include "kx/base/datetime.h"
#include "kx/base/encoding.h"
#include "kx/base/resource.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/source/datasource.h"
#include "kx/source/datasourcemanager.h"
#include "kx/source/switchtext.h"
#include "kx/value/variable.h"
#include "kx/widget/qpxlview.h"
#include "kx/widget/qpxlwidget.h"
#include "libpxlent/entities/message.h"
#undef signals
#undef slots
