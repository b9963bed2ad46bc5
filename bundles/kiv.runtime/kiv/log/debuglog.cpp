#include "kiv/log/debuglog.h"

#include <cstdarg>
#include <string>

#include "kiv/log/logfile.h"
#include "kiv/support/format.h"

extern "C" void kiv_debuglog_write(const char* format, ...) {
    if (format == nullptr || !kiv::LogFile::instance().isOpen()) return;
    va_list args;
    va_start(args, format);
    try {
        const std::string line = kiv::formatStringV(format, args);
        kiv::LogFile::instance().writeFreeLine(line);
    } catch (...) {
        // A diagnostic that cannot be written is dropped; callers rely on nothing escaping.
    }
    va_end(args);
}
