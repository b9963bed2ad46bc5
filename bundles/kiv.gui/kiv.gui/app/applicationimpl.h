#pragma once
// ApplicationImpl ("kiv.gui.Application"): the singleton that owns the program's Qt
// application. Its start-up makes the Qt application (UTF-8 codec, application font), and
// installs the run-later bridge; its teardown, at the bundle's stop, announces the exit with
// "kiv.gui.feature.notify.application.exit" while the Qt application still exists, then
// deletes it (deferred deletions run first) and logs the timer tasks left on "Timer".

#include <list>
#include <string>
#include <vector>

#include "kiv.gui/app/iapplication.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

// Sent with no arguments when the application exits; the bundle defines it for its features.
inline constexpr char kApplicationExitNotification[] = "kiv.gui.feature.notify.application.exit";

class MyApp;

class ApplicationImpl : public IApplication {
public:
    ApplicationImpl(MetaObject* meta, IComponent* parent);
    ~ApplicationImpl() override;

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override;
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return app_ != nullptr; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    RESULT setProperty(const std::string& name, const data::Record& values,
                       const Order& order) override;
    RESULT getProperty(const std::string& name, data::Record& out, Order& order) override;
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

    // kiv::gui::IApplication
    RESULT setWindowIcon(IComponent* icon) override;
    RESULT setStyleSheet(const std::string& styleSheet) override;
    RESULT styleSheet(std::string& out) override;
    RESULT exec() override;
    RESULT beep() override;
    RESULT reserved(int& out) override;
    RESULT closeAllWindows() override;
    RESULT quit() override;

private:
    void startUp();
    void tearDown();

    MyApp* app_ = nullptr;
};

}  // namespace kiv::gui
