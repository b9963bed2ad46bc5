/*
 * Picks the source of a designer's runtime configuration, trying the IDE configuration first when
 * asked and falling back to the program folder when it does not load.
 */
#include "launcher/designerconfig.h"

#include "kiv/data/record.h"
#include "launcher/runtimeconfig.h"
#include "launcher/vconfig.h"

namespace kiv::launcher {

bool loadDesignerRuntimeConfig(RuntimeConfigSource source, const std::wstring& programFolder,
                               data::Record& record, Configuration& configuration,
                               const std::wstring& ideUrl, const char* optionRecord) {
    if (source == RuntimeConfigSource::IdeConfiguration) {
        VConfig ide(ideUrl);
        if (ide.isLoaded()) {
            record.copyFrom(ide.configure(), true);
            // Reading before writing keeps the stored options; with nothing stored, an empty
            // record is what gets saved.
            data::Record option(optionRecord);
            configuration.read(optionRecord, option);
            configuration.write(optionRecord, option);
            configuration.save();
            return true;
        }
    }
    loadRuntimeConfig(programFolder, record);
    return false;
}

}  // namespace kiv::launcher
