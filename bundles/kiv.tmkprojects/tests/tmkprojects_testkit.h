#pragma once
// What the project types' tests share: the run tree's bundles, owned components, UTF-8 paths
// as wide texts, and waiting for the run-later queue and Qt's events.

#include <QApplication>
#include <QMainWindow>
#include <QString>
#include <QTabWidget>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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

// The editor tabs of the desktop's main window.
inline int editorTabs() {
    int tabs = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) == nullptr) continue;
        for (QTabWidget* tab : widget->findChildren<QTabWidget*>()) tabs += tab->count();
    }
    return tabs;
}

// Settings of the desktop stay in a temporary home for the test.
class HomeFor {
public:
    explicit HomeFor(const std::string& folder) {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? value : "");
        }
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
    }
    ~HomeFor() {
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

}  // namespace tmkprojectstest
