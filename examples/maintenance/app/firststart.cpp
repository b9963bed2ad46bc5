/*
 * Decides whether a first account is still needed, gets one through a modal dialog module, and
 * fills in a login server address. The account check and the dialog run share no variables: they
 * meet in the account file, which is read again after the dialog has closed. The server default
 * goes through the configuration instead and is saved at once.
 */
#include "firststart.h"

#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/config.h"
#include "platform/datafolder.h"

namespace maintlog {

namespace {

// The store's file as the context manager finds it: the configured "file", else the data
// folder's accounts.rec.
std::wstring accountStorePath() {
    kiv::data::Record section;
    std::wstring file;
    // A configured but empty "file" counts as not set and falls through to the default path.
    if (kiv::readConfig("kiv.system.accounts", section) && section.getValueByName("file", file) &&
        !file.empty()) {
        return file;
    }
    return kiv::toWString(kiv::platform::dataFolder() + "/accounts.rec");
}

void callWithoutArguments(kiv::IComponent* component, const char* name) {
    kiv::ProcArgs none;
    component->kpc(name, none.data());
}

}  // namespace

bool hasStoredAccount() {
    kiv::data::Record store;
    // A store that cannot be loaded counts as holding no account, just like one with zero entries.
    if (!store.loadFromRecordFile(accountStorePath())) return false;
    return store.countForKeyword("account") > 0;
}

bool runFirstStart(const std::wstring& moduleUrl) {
    std::wstring file;
    kiv::data::Record definition;
    if (!kiv::getResourceUrl(moduleUrl, file, true) || !kiv::loadModuleFile(file, definition)) {
        kiv::logWriteRecord(kLogChannel, L"未能找到模块 " + moduleUrl, 2);
        return false;
    }
    definition.setKeyword(kiv::toString(moduleUrl));
    kiv::Component module(kiv::createModule(definition, nullptr));
    if (!module.isValid()) {
        kiv::logWriteRecord(kLogChannel, L"未能创建模块 " + moduleUrl, 2);
        return false;
    }
    callWithoutArguments(module.component(), "activeModule");
    callWithoutArguments(module.component(), "runModule");
    kiv::IComponent* scene = module.component()->getPlug("scene");
    kiv::IComponent* view = scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
    // Stays 0 when the scene or its view is absent, so a dialog that never showed ends as false.
    int result = 0;
    if (view != nullptr) {
        kiv::ProcArgs args;
        args.push(&result);
        view->kpc("execDialog", args.data());
    }
    module.release();
    // A result of 1 is not enough: the file must also hold an account.
    return result == 1 && hasStoredAccount();
}

void useLocalLoginServer() {
    kiv::data::Record options;
    kiv::readConfig("kiv.system.option", options);
    std::wstring server;
    if (options.getValueByName("ip", server) && !server.empty()) return;
    // Changes only "ip" in the section read above, so its other options are written back with it.
    options.setValueByName("ip", std::wstring(L"127.0.0.1"));
    kiv::writeConfig("kiv.system.option", options);
    kiv::saveConfig();
}

}  // namespace maintlog
