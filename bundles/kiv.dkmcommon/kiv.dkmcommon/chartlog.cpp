/*
 * Forwards each record unchanged to kit::logOrigin with the caller's channel, level, unit and
 * line.
 */
#include "kiv.dkmcommon/chartlog.h"

#include "kiv/kit/kitlog.h"

namespace kiv::dkmcommon {

void logChart(const wchar_t* channel, float level, const char* unit, int line,
              const std::string& text) {
    kit::logOrigin(channel, level, unit, line, text);
}

}  // namespace kiv::dkmcommon
