#pragma once
// The site map of the site-map benchmarks: three bars of 50 items and 200 module definitions
// of which 10 are made in advance ("init_module"), written once to a record file.

#include <QTemporaryDir>
#include <string>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"

namespace kivbench {

constexpr int kSiteMapBarItems = 50;
constexpr int kSiteMapModules = 200;
constexpr int kSiteMapMadeInAdvance = 10;

inline void fillSiteMap(kiv::data::Record& map) {
    map.setValueByName("name", std::string("bench"));
    for (const char* bar : {"top", "left", "right"}) {
        kiv::data::Record& define = map.push(bar);
        for (int i = 0; i < kSiteMapBarItems; ++i) {
            const std::string id = std::string(bar) + std::to_string(i);
            kiv::data::Record& item = define.push(i % 10 == 9 ? "spliter" : "command");
            item.setValueByName("id", id);
            item.setValueByName("label", kiv::toWString(id));
        }
    }
    kiv::data::Record& modules = map.push("modules");
    kiv::data::Record& init = map.push("init_module");
    for (int i = 0; i < kSiteMapModules; ++i) {
        const std::string id = "module" + std::to_string(i);
        kiv::data::Record& module = modules.push("module");
        module.setValueByName("id", id);
        module.setValueByName("module", std::wstring(L"kiv.guitest.SiteModuleA"));
        module.setValueByName("cached", std::string("sitemap"));
        if (i < kSiteMapMadeInAdvance) init.push("item").setValueByName("id", id);
    }
}

// The folder of the record file "bench.sitemap", made once.
inline const QTemporaryDir& siteMapFolder() {
    static QTemporaryDir folder;
    return folder;
}

// The record file's path, written once; empty when it could not be written.
inline const std::wstring& siteMapFile() {
    static const std::wstring path = [] {
        const std::wstring file =
            siteMapFolder().filePath(QStringLiteral("bench.sitemap")).toStdWString();
        kiv::data::Record map("sitemap");
        fillSiteMap(map);
        return map.writeToRecordFile(file) ? file : std::wstring();
    }();
    return path;
}

}  // namespace kivbench
