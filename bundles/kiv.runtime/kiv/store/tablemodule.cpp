/*
 * Logs one record marking the runtime's end, its text naming where it came from.
 */
#include "kiv/store/tablemodule.h"

#include <string>

#include "kiv/log/log.h"

namespace kiv {

void logTableModuleQuit() {
    logWriteRecord(L"table debug",
                   L"[bundles/kiv.runtime/table , " + std::to_wstring(__LINE__) + L"] Quit Runtime",
                   3.0f);
}

}  // namespace kiv
