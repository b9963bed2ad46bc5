#pragma once
// What the project types' tests share: the run tree's bundles, owned components, UTF-8 paths
// as wide texts, and waiting for the run-later queue and Qt's events.

#include <QString>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "kiv/component/componentinfo.h"
#include "kivtest/bundletesting.h"
#include "projecttool_pump.h"

namespace tmkprojectstest {

inline void useBundles() {
    kivtest::useRunTreeBundles(kivtest::TestBundles::Last);
    kivtest::testApplication();
}

inline kivtest::OwnedComponent makeOwned(const std::string& id) {
    return kivtest::OwnedComponent(kiv::createComponent(id, nullptr));
}

inline std::wstring wide(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdWString();
}

inline bool within2s(const std::function<bool()>& done) {
    return projecttooltest::pumpUntil(done, 2);
}

inline std::string contentOf(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tmkprojectstest
