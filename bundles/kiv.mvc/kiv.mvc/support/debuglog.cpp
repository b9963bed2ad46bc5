/*
 * Defines the logging category, with warnings as the lowest level let through by default.
 */
#include "kiv.mvc/support/debuglog.h"

namespace kiv::mvc {

Q_LOGGING_CATEGORY(mvcLog, "kiv.mvc", QtWarningMsg)

}  // namespace kiv::mvc
