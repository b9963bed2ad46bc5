#pragma once
// The bundle's debug lines: the logging category "kiv.mvc", off by default (enable with
// QT_LOGGING_RULES="kiv.mvc.debug=true").

#include <QLoggingCategory>

namespace kiv::mvc {

Q_DECLARE_LOGGING_CATEGORY(mvcLog)

}  // namespace kiv::mvc
