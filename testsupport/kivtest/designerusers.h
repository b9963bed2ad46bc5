#pragma once
// What a designer's user has set up before a start: a private IDE configuration naming the run
// tree's bundles, the application designer's option record with its three locations, and the
// component designer's saved library folders.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivtest/privateuser.h"

namespace kivtest {

// "__kiv__/atelix.cfg", readable by the user alone, with the run tree's bundle folder.
inline void writeIdeConfiguration(const PrivateUser& user, const std::string& runFolder) {
    const std::string root = user.data().file("__kiv__");
    std::filesystem::create_directories(root);
    const std::string ide = root + "/atelix.cfg";
    std::ofstream(ide) << "cfg{ atelix='" << runFolder << "/bundles' }";
    ::chmod(ide.c_str(), 0600);
}

// The application designer's "kiv.designer.option" with existing folders for "ksln", "kprj"
// and "cprj": its start shows no options dialog.
inline void writeApplicationDesignerOptions(const PrivateUser& user) {
    for (const char* folder : {"ksln", "kprj", "cprj"}) {
        std::filesystem::create_directories(user.data().file(folder));
    }
    kiv::Configuration configuration(user.data().path());
    configuration.load("kivdesigner");
    kiv::data::Record option("kiv.designer.option");
    for (const char* key : {"ksln", "kprj", "cprj"}) {
        const std::string folder = user.data().file(key);
        option.setValueByName(key, std::wstring(folder.begin(), folder.end()));
    }
    configuration.write("kiv.designer.option", option);
    configuration.save();
}

// The component designer's "PxlSystem.ini" with library folders that exist: its start asks
// nothing.
inline void writeComponentDesignerLibraryFolders(const PrivateUser& user) {
    std::filesystem::create_directories(user.data().file("library/lib"));
    std::filesystem::create_directories(user.data().file("library/sys"));
    std::ofstream(user.data().file("PxlSystem.ini"))
        << "[General]\nlib=" << user.data().file("library/lib")
        << "\nsys=" << user.data().file("library/sys") << "\n";
}

}  // namespace kivtest
