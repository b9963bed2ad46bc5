/*
 * Writes a prefixed line to the engine's log; the text joins after arg(), so a "%1" in it stays
 * literal.
 */
#include "PxlView/pxllog.h"

#include "kx/base/log.h"

namespace pxlview5 {

void logLine(const char* unit, int line, const QString& text, const wchar_t* channel) {
    const QString prefix = QStringLiteral("[%1 , %2] ").arg(QLatin1String(unit)).arg(line);
    kx::logWrite(channel, (prefix + text).toStdWString(), 3, true);
}

}  // namespace pxlview5
