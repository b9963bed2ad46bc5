#pragma once
// Where a designer takes its runtime configuration record from.

#include <string>

#include "kiv/runtime/config.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::launcher {

enum class RuntimeConfigSource {
    // programFolder + "runtime.cfg" (the screen-project designer).
    ProgramFolder,
    // The IDE configuration when it loads, else programFolder + "runtime.cfg" (the component
    // designer).
    IdeConfiguration,
};

// The component designer's option record, kept in its configuration file.
inline constexpr char kComponentDesignerOption[] = "kiv.pxlt.option";

// Fills `record` from `source`. When the IDE configuration (`ideUrl`) loads, `record` becomes a
// copy of its configure record, and the option record `optionRecord` is read, written back and
// `configuration` saved, so that the option record exists in the file (empty when it was
// absent); "runtime.cfg" is then not read. Answers whether the IDE configuration was used.
bool loadDesignerRuntimeConfig(RuntimeConfigSource source, const std::wstring& programFolder,
                               data::Record& record,
                               Configuration& configuration = Configuration::instance(),
                               const std::wstring& ideUrl = L":kiv/atelix.cfg",
                               const char* optionRecord = kComponentDesignerOption);

}  // namespace kiv::launcher
