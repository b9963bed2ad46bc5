/*
 * Registers a module component that writes a line for each lifecycle call and offers a scene
 * chosen by the test. The journal belongs to the instance, so two modules in one bar keep separate
 * records. A test passes the scene through "setScene", and whoever embeds the module then gets it
 * as the plug "scene".
 */
#include "navmodulefake.h"

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/record.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kNavModuleModuleFeature = "kiv.common.feature.Module";
constexpr const char* kSitemapModule = "kiv.gui.feature.SitemapModule";

class FakeNavModule : public kiv::BasicComponent {
public:
    IComponent* getPlug(const std::string& name) override {
        // Names other than "scene" get null.
        return name == "scene" ? scene_.get() : nullptr;
    }
    RESULT setScene(IComponent* scene) {
        scene_.assign(scene);
        return kiv::RESULT_OK;
    }
    RESULT calls(std::vector<std::string>& out) {
        // A copy that leaves the journal alone: after a show and a hide, every reading starts with
        // "show", "hide" again, and later calls are added behind them.
        out = journal_;
        return kiv::RESULT_OK;
    }
    RESULT activeModule() { return note("active"); }
    RESULT runModule() { return note("run"); }
    // "init <id> <param's "name"> <window or none>"
    RESULT initSitemapModule(const std::string& id, const kiv::data::Record& param,
                             IComponent* window) {
        std::string name;
        // The lookup's result isn't checked, so the call is journaled whether or not the record
        // has a "name". Id "m1" with name "x" and a window gives "init m1 x window".
        param.getValueByName("name", name);
        return note("init " + id + " " + name + (window != nullptr ? " window" : " none"));
    }
    RESULT onShow() { return note("show"); }
    RESULT onHide() { return note("hide"); }
    RESULT onRequestClose() { return note("request close"); }
    RESULT onClose() { return note("close"); }

private:
    // Returns RESULT_OK for every call, so this module can't refuse a request to close.
    RESULT note(const std::string& call) {
        journal_.push_back(call);
        return kiv::RESULT_OK;
    }

    std::vector<std::string> journal_;
    kiv::ComponentWeakHandle scene_;
};

}  // namespace

void declareNavModuleFake(kiv::kit::BundleBuilder& bundle) {
    bundle.known({kSitemapModule});
    bundle.interface("kiv.guitest.INavModule");
    // The site-map methods answer to longer names than their own: onShow is reached as
    // "onShowSitemapModule". A caller by name depends on these strings, not on the C++ names.
    bundle.component<FakeNavModule>("kiv.guitest.NavModule")
        .interface("kiv.guitest.INavModule")
        .feature(kNavModuleModuleFeature)
        .feature(kSitemapModule)
        .procedure<&FakeNavModule::setScene>("setScene", "@ZEkiv.gui.IWidget")
        .procedure<&FakeNavModule::calls>("calls", "+B")
        .procedure<&FakeNavModule::activeModule>("activeModule", "")
        .procedure<&FakeNavModule::runModule>("runModule", "")
        .procedure<&FakeNavModule::initSitemapModule>("initSitemapModule",
                                                      "#B #x @ZEkiv.IComponent")
        .procedure<&FakeNavModule::onShow>("onShowSitemapModule", "")
        .procedure<&FakeNavModule::onHide>("onHideSitemapModule", "")
        .procedure<&FakeNavModule::onRequestClose>("onRequestCloseSitemapModule", "")
        .procedure<&FakeNavModule::onClose>("onCloseSitemapModule", "")
        .plug("scene", kiv::kit::componentType("kiv.gui.IWidget"));
}

}  // namespace guitest
