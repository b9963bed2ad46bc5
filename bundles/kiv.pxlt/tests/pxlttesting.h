#pragma once
// What the tests of kiv.pxlt share: the run tree's bundles, the bundle's declaration as the
// library holds it, a procedure's table position by its name, the application's deploy folder
// and a fixture for components made by id.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <QApplication>

#include <string>
#include <vector>

#include "kiv/data/record.h"
#include "kiv/kit/declaration.h"
#include "kiv/resources/resourcepath.h"
#include "kivtest/bundlecomponenttest.h"
#include "kivtest/bundletesting.h"
#include "kx/edit/command.h"
#include "libpxlent/commands/commands.h"
#include "libpxlent/libpxlent.h"

namespace pxlttest {

// The one Qt application of the test binary, made on first use.
inline QApplication& qtApplication() {
    return kivtest::testApplication();
}

// The test bundles first: the option manager's double bears the project tool's name.
inline void useBundles() {
    kivtest::useRunTreeBundles(kivtest::TestBundles::First);
}

// The declaration inside the bundle library (the runtime loads the same library by this path).
inline const kiv::kit::BundleDeclaration& declaration() {
    static const kiv::kit::BundleDeclaration* found = [] {
        const std::string library = std::string(KIV_BUNDLE_ROOT) + "kiv.pxlt/kiv.pxlt.so";
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle, nullptr) << dlerror();
        using Accessor = const kiv::kit::BundleDeclaration* (*)();
        auto accessor =
            handle ? reinterpret_cast<Accessor>(dlsym(handle, "kivBundleDeclaration")) : nullptr;
        return accessor ? accessor() : nullptr;
    }();
    return *found;
}

// The procedure entry of an interface or class by its procedure name ("getTitle" for a
// property's getter), or null.
inline const kiv::kit::ProcedureEntry* procedureOf(const std::string& owner,
                                                   const std::string& name) {
    const kiv::kit::BundleDeclaration& d = declaration();
    auto search = [&name](const std::vector<kiv::kit::ProcedureEntry>& procedures,
                          const std::vector<kiv::kit::PropertyEntry>& properties)
        -> const kiv::kit::ProcedureEntry* {
        for (const auto& procedure : procedures) {
            if (procedure.name == name) return &procedure;
        }
        for (const auto& property : properties) {
            if (property.get.name == name) return &property.get;
            if (property.set.name == name) return &property.set;
        }
        return nullptr;
    };
    if (const kiv::kit::InterfaceEntry* entry = d.findInterface(owner)) {
        return search(entry->procedures, entry->properties);
    }
    if (const kiv::kit::ClassEntry* entry = d.findClass(owner)) {
        return search(entry->procedures, entry->properties);
    }
    return nullptr;
}

// The "deployPath" of the application's deploy configuration.
template <class Application>
std::wstring deployPathOf(Application* app) {
    kiv::data::Record config;
    app->getDeployConfig(config);
    std::wstring path;
    config.getValueByName("deployPath", path);
    return path;
}

class PxltComponentTest : public kivtest::BundleComponentTest {
protected:
    void prepareBundles() override { useBundles(); }
};

// While it lives, a bundle of the run tree is found before a test double bearing its name (the
// order of the resource path is fixed by the first test of the process): the base folder, which
// is searched first, is the run tree's bundle folder.
class RunTreeBundlesFirst {
public:
    RunTreeBundlesFirst() : saved_(kiv::ResourcePathSet::instance().baseFolder()) {
        const std::string run = KIV_BUNDLE_ROOT;
        kiv::ResourcePathSet::instance().setBaseFolder(std::wstring(run.begin(), run.end()));
    }
    ~RunTreeBundlesFirst() { kiv::ResourcePathSet::instance().setBaseFolder(saved_); }
    RunTreeBundlesFirst(const RunTreeBundlesFirst&) = delete;
    RunTreeBundlesFirst& operator=(const RunTreeBundlesFirst&) = delete;

private:
    std::wstring saved_;
};

// While it lives, the entity library's commands are registered as the program's start does
// (their labels among them); those it added leave the table again.
class EntityCommands {
public:
    EntityCommands() {
        int count = 0;
        const kx::EntityCommand* commands = kx::entityCommands(count);
        for (int i = 0; i < count; ++i) {
            if (!kx::Command::has(commands[i].name)) added_.push_back(commands[i].name);
        }
        kx::initEntityLib();
    }
    ~EntityCommands() {
        for (const std::string& name : added_) kx::Command::unreg(name);
    }
    EntityCommands(const EntityCommands&) = delete;
    EntityCommands& operator=(const EntityCommands&) = delete;

private:
    std::vector<std::string> added_;
};

}  // namespace pxlttest
