/*
 * Widens each text once, shows it to the tap if one is set, then writes it to the log; records
 * with an origin take the same path after being prefixed.
 */
#include "kiv/bundle/bundlelog.h"

#include "kiv/base/codepage.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

BundleLogTap& tap() {
    // Never deleted, so records written during exit still find it.
    static BundleLogTap* current = new BundleLogTap();
    return *current;
}

}  // namespace

void logBundleText(const wchar_t* channel, float level, const std::string& text) {
    std::wstring wide;
    ansiToUnicode(text, wide);
    if (tap()) tap()(channel, wide, level);
    logWriteRecord(channel, wide, level);
}

void logBundleRecord(const wchar_t* channel, float level, const char* source, int line,
                     const std::string& text) {
    logBundleText(channel, level, formatString("[%s , %d] ", source, line) + text);
}

void setBundleLogTap(BundleLogTap newTap) {
    tap() = std::move(newTap);
}

}  // namespace kiv
