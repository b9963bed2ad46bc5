#include "kx/object/objectlog.h"

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"

namespace kx {

void logObjectFailure(const wchar_t* channel, const char* file, int line, const wchar_t* format,
                      const std::string& name) {
    logWrite(channel, logOrigin(file, line) + formatWString(format, toWString(name).c_str()), 3,
             true);
}

}  // namespace kx
