/*
 * Two fake components for tests of paged containers are defined here and registered with a bundle
 * by name. A page view holds a module and a module holds a scene, both reachable through getPlug,
 * so a container can go from view to module to scene. Module instances write their show, hide and
 * close calls to one shared journal, which a test takes and empties through the calls procedure.
 */
#include "containerfakes.h"

#include <string>
#include <vector>

#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kModuleFeature = "kiv.common.feature.Module";
constexpr const char* kTabPageModule = "kiv.gui.feature.TabPageModule";

// One list for the whole process, built on first use. Sharing it keeps the order of calls across
// modules visible, and entries stay until calls() takes them, even from one test to the next.
std::vector<std::string>& journal() {
    static std::vector<std::string> calls;
    return calls;
}

// A page's UI view: its "module" plug is what setModule gave.
class PageView : public kiv::gui::WidgetComponent<kiv::gui::IWidget, kiv::gui::UiWidget> {
public:
    // The runtime data is set up before the widget is created, so a view has both from
    // construction on.
    PageView(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        create(nullptr);
    }
    IComponent* getPlug(const std::string& name) override {
        return name == "module" ? module_.get() : WidgetComponent::getPlug(name);
    }
    RESULT setModule(IComponent* module) {
        module_.assign(module);
        return kiv::RESULT_OK;
    }

private:
    kiv::ComponentWeakHandle module_;
};

// A module: its calls are journaled as "<call> <name>"; a close request answers closeAnswer.
class PageModule : public kiv::BasicComponent {
public:
    // Unlike PageView, this answers null for other names and asks no base class.
    IComponent* getPlug(const std::string& name) override {
        return name == "scene" ? scene_.get() : nullptr;
    }
    RESULT setName(const std::string& name) {
        name_ = name;
        return kiv::RESULT_OK;
    }
    RESULT setScene(IComponent* scene) {
        scene_.assign(scene);
        return kiv::RESULT_OK;
    }
    // Chooses in advance what onRequestClose returns; until it is called the answer is RESULT_OK.
    RESULT setCloseAnswer(int answer) {
        closeAnswer_ = answer;
        return kiv::RESULT_OK;
    }
    // Hands over the entries of all modules, whichever instance is asked, and clears them, so the
    // next call gives only what came later.
    RESULT calls(std::vector<std::string>& out) {
        out = journal();
        journal().clear();
        return kiv::RESULT_OK;
    }
    RESULT onShow() { return note("show"); }
    RESULT onHide() { return note("hide"); }
    RESULT onRequestClose() {
        // Journaled before the answer is given, so a request counts even when closeAnswer_ is not
        // RESULT_OK.
        note("close");
        return static_cast<RESULT>(closeAnswer_);
    }
    // This and runModule succeed without a journal entry, so tests cannot see them in calls().
    RESULT activeModule() { return kiv::RESULT_OK; }
    RESULT runModule() { return kiv::RESULT_OK; }

private:
    // The name is read at the time of the call: after setName("a"), onShow adds "show a", while a
    // module not yet named adds "show " with nothing after it. The constant result lets callers
    // return it directly.
    RESULT note(const char* call) {
        journal().push_back(std::string(call) + " " + name_);
        return kiv::RESULT_OK;
    }

    std::string name_;
    kiv::ComponentWeakHandle scene_;
    int closeAnswer_ = kiv::RESULT_OK;
};

}  // namespace

void declareContainerFakes(kiv::kit::BundleBuilder& bundle) {
    // These names are used below as base interface, plug type and feature, but are not declared by
    // this function.
    bundle.known({"kiv.gui.IUiView", "kiv.gui.IWidget", kTabPageModule});
    // PageModule below registers procedures and a plug under these same names, to match the
    // feature it claims.
    bundle.feature(kModuleFeature)
        .service("activeModule", "")
        .service("runModule", "")
        .plug("scene", kiv::kit::componentType("kiv.gui.IWidget"));
    bundle.interface("kiv.guitest.IPageView", "kiv.gui.IUiView");
    // createWidget is not defined in PageView but inherited; it is registered here so that it can
    // be called by name.
    bundle.component<PageView>("kiv.guitest.PageView")
        .interface("kiv.guitest.IPageView")
        .procedure<&PageView::setModule>("setModule", "@ZEkiv.IComponent")
        .procedure<&PageView::createWidget>("createWidget", "@ZEkiv.IComponent")
        .plug("module", kiv::kit::componentType("kiv.IComponent"));
    bundle.interface("kiv.guitest.IPageModule");
    // The page callbacks are registered under longer names than their methods: a call to
    // onShowPageModule runs onShow and is journaled as "show".
    bundle.component<PageModule>("kiv.guitest.PageModule")
        .interface("kiv.guitest.IPageModule")
        .feature(kModuleFeature)
        .feature(kTabPageModule)
        .procedure<&PageModule::setName>("setName", "#B")
        .procedure<&PageModule::setScene>("setScene", "@ZEkiv.gui.IWidget")
        .procedure<&PageModule::setCloseAnswer>("setCloseAnswer", "!l")
        .procedure<&PageModule::calls>("calls", "+B")
        .procedure<&PageModule::activeModule>("activeModule", "")
        .procedure<&PageModule::runModule>("runModule", "")
        .procedure<&PageModule::onShow>("onShowPageModule", "")
        .procedure<&PageModule::onHide>("onHidePageModule", "")
        .procedure<&PageModule::onRequestClose>("onRequestClosePageModule", "")
        .plug("scene", kiv::kit::componentType("kiv.gui.IWidget"));
}

}  // namespace guitest
