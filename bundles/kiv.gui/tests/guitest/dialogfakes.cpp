/*
 * Builds the providers and modules that the dialog tests plug into dialogs, and registers them
 * with the test bundle. A provider writes the calls it gets into a journal and answers from
 * settings made beforehand, so a test sets the answers, drives the dialog and then reads the
 * journal. A module wraps a scene component, keeps the record handed to it and gives it back
 * extended. The module count and the pointer to the newest view module are function-local statics
 * shared by the instances, so they carry over from one test to the next.
 */
#include "dialogfakes.h"

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

// The same id as kSpyActionFeature in guitest.cpp, under which CheckableAction is declared. The
// "okAction" and "cancelAction" plugs are typed by it, so the two constants must stay equal.
constexpr const char* kActionFeature = "kiv.common.feature.Action";
constexpr const char* kDialogFeature = "kiv.gui.feature.DialogFeature";
constexpr const char* kTemplateDialogFeature = "kiv.gui.feature.TemplateDialogFeature";
constexpr const char* kDialogModuleFeature = "kiv.common.feature.Module";
constexpr const char* kDialogValueFeature = "kiv.common.feature.ModuleDialogInputOutput";

// Calls `procedure` on the component with the arguments' addresses.
void callOn(IComponent* component, const char* procedure, std::vector<void*> arguments) {
    // The size is taken before the insertion, so the count slot tells the real arguments only:
    // {&width, &height} becomes count 2, &width, &height.
    arguments.insert(arguments.begin(),
                     kiv::ProcArgs::countSlot(static_cast<int64_t>(arguments.size())));
    component->kpc(procedure, arguments.data());
}

// What both providers share: a content widget of 320 x 200 they own, a journal of the calls
// they get, and the dialog plugged into their "DialogWidget" slot.
class ProviderBase : public kiv::BasicComponent {
public:
    ProviderBase() : content_(kiv::createComponent(std::string("kiv.gui.Widget"), nullptr)) {
        // The call gets the addresses of these locals, so they must live until kpc returns.
        int width = 320;
        int height = 200;
        callOn(content_, "resize", {&width, &height});
    }
    ~ProviderBase() override { content_->release(); }

    IComponent* getPlug(const std::string& name) override {
        if (name == "contentWidget") return content_;
        if (name == "DialogWidget") return dialog_.get();
        return nullptr;
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        if (name != "DialogWidget") return false;
        dialog_.assign(plug);
        return true;
    }
    RESULT calls(std::vector<std::string>& out) {
        // Reading empties the journal, so an answer holds just the calls since the previous
        // reading.
        out = calls_;
        calls_.clear();
        return kiv::RESULT_OK;
    }
    RESULT onShow() { return note("onShow"); }

protected:
    RESULT note(const std::string& call) {
        calls_.push_back(call);
        return kiv::RESULT_OK;
    }

private:
    IComponent* content_;
    kiv::ComponentWeakHandle dialog_;
    std::vector<std::string> calls_;
};

// The dialog's provider: refuses the first `vetoes` closings, then allows them; its OK and
// Cancel actions are actions of the test bundle.
class DialogProvider : public ProviderBase {
public:
    DialogProvider()
        : ok_(kiv::createComponent(std::string("kiv.guitest.CheckableAction"), nullptr)),
          cancel_(kiv::createComponent(std::string("kiv.guitest.CheckableAction"), nullptr)) {}
    ~DialogProvider() override {
        ok_->release();
        cancel_->release();
    }
    IComponent* getPlug(const std::string& name) override {
        // Without actions the answer is null and does not fall through to the base class. The
        // actions themselves stay alive, so setWithActions(true) brings the same ones back.
        if (name == "okAction") return withActions_ ? ok_ : nullptr;
        if (name == "cancelAction") return withActions_ ? cancel_ : nullptr;
        return ProviderBase::getPlug(name);
    }
    RESULT setVetoes(int vetoes) {
        vetoes_ = vetoes;
        return kiv::RESULT_OK;
    }
    RESULT setWithActions(bool withActions) {
        withActions_ = withActions;
        return kiv::RESULT_OK;
    }
    RESULT accept(bool& close) { return decide("accept", close); }
    RESULT reject(bool& close) { return decide("reject", close); }

private:
    RESULT decide(const std::string& call, bool& close) {
        // The verdict is taken before the counter goes down; the other way round, one veto too few
        // would be given. After setVetoes(2), the calls reject, accept and accept are noted as
        // "reject refused", "accept refused" and "accept allowed", because both draw on one
        // counter. The RESULT is RESULT_OK either way, and close alone carries the verdict.
        close = vetoes_ <= 0;
        if (vetoes_ > 0) --vetoes_;
        return note(call + (close ? " allowed" : " refused"));
    }

    IComponent* ok_;
    IComponent* cancel_;
    int vetoes_ = 0;
    bool withActions_ = true;
};

// The template dialog's provider: "accept" and "reject" answer what was set (3 allows).
class TemplateProvider : public ProviderBase {
public:
    RESULT setAnswers(int accept, int reject) {
        accept_ = accept;
        reject_ = reject;
        return kiv::RESULT_OK;
    }
    RESULT accept() {
        // The call is noted whatever the answer is, and note's own result is dropped in favour of
        // the one the test set.
        note("accept");
        return static_cast<RESULT>(accept_);
    }
    RESULT reject() {
        note("reject");
        return static_cast<RESULT>(reject_);
    }

private:
    int accept_ = kiv::RESULT_OK;
    int reject_ = kiv::RESULT_OK;
};

// What both test modules share: a scene made by class id, the value handed in (given back with
// "answer" 42 added) and "liveCount", how many modules exist.
class ModuleBase : public kiv::BasicComponent {
public:
    explicit ModuleBase(const char* sceneClass)
        : scene_(kiv::createComponent(std::string(sceneClass), nullptr)) {
        ++live();
    }
    ~ModuleBase() override {
        --live();
        if (scene_ != nullptr) scene_->release();
    }
    // A copy would release the same scene a second time and lower the live count without having
    // raised it.
    ModuleBase(const ModuleBase&) = delete;
    ModuleBase& operator=(const ModuleBase&) = delete;
    RESULT liveCount(int& out) {
        // Counts both module kinds together, because live() belongs to ModuleBase: one
        // DialogModule and one ViewModule give 2 from either.
        out = live();
        return kiv::RESULT_OK;
    }
    IComponent* getPlug(const std::string& name) override {
        return name == "scene" ? scene_ : nullptr;
    }
    RESULT activeModule() { return kiv::RESULT_OK; }
    RESULT runModule() { return kiv::RESULT_OK; }
    RESULT setModuleDialogValue(const kiv::data::Record& value) {
        value_.clear();
        value_.copyFrom(value, true);
        return kiv::RESULT_OK;
    }
    RESULT getModuleDialogValue(kiv::data::Record& out) {
        out.clear();
        out.copyFrom(value_, true);
        // Set on the caller's record after the copy, so value_ stays as it was handed in and a
        // second reading gives the same result.
        out.setValueByName("answer", 42, true);
        return kiv::RESULT_OK;
    }

protected:
    IComponent* scene() const { return scene_; }

private:
    static int& live() {
        static int count = 0;
        return count;
    }

    IComponent* scene_;
    kiv::data::Record value_;
};

// A module whose scene (a widget of 3000 x 2000) is larger than any screen.
class DialogModule : public ModuleBase {
public:
    DialogModule() : ModuleBase("kiv.gui.Widget") {
        int width = 3000;
        int height = 2000;
        callOn(scene(), "resize", {&width, &height});
    }
};

// A module whose scene is a UI view in run mode, 300 x 200. "closeLatestView" ends the modal
// dialog of the view of the module made last, as the module's own script would.
class ViewModule : public ModuleBase {
public:
    ViewModule() : ModuleBase("kiv.gui.UiView") {
        // A new module takes this place from the one before, so closeLatestView can be called on
        // any ViewModule and still reaches the newest one's scene.
        latest() = this;
        kiv::data::Record mode;
        mode.setValueByName("_mode", 0);
        scene()->setProperty("Mode", mode, kiv::Order::nil());
        kiv::data::Record size;
        size.setValueByName("_width", 300).setValueByName("_height", 200);
        scene()->setProperty("SceneSize", size, kiv::Order::nil());
    }
    ~ViewModule() override {
        // An older module going away leaves the pointer alone. When the newest goes, no earlier
        // module moves up, so closeLatestView answers RESULT_NONE until another is made.
        if (latest() == this) latest() = nullptr;
    }
    RESULT closeLatestView(int result) {
        if (latest() == nullptr) return kiv::RESULT_NONE;
        void* args[] = {kiv::ProcArgs::countSlot(1), &result};
        return latest()->scene()->kpc("closeDialog", args);
    }

private:
    static ViewModule*& latest() {
        static ViewModule* made = nullptr;
        return made;
    }
};

// By value: the chain answers a reference to the temporary builder.
template <class Module>
auto declareModule(kiv::kit::BundleBuilder& bundle, const char* id, const char* interfaceId) {
    // Declares the interface, then the component with what both module kinds share. The caller can
    // go on with the returned builder, as ViewModule does for "closeLatestView". The "template"
    // keyword in the chain is needed because the builder's type depends on Module.
    bundle.interface(interfaceId);
    return bundle.component<Module>(id)
        .interface(interfaceId)
        .feature(kDialogModuleFeature)
        .feature(kDialogValueFeature)
        .template procedure<&Module::activeModule>("activeModule", "")
        .template procedure<&Module::runModule>("runModule", "")
        .template procedure<&Module::liveCount>("liveCount", ")l")
        .template procedure<&Module::setModuleDialogValue>("setModuleDialogValue", "#x")
        .template procedure<&Module::getModuleDialogValue>("getModuleDialogValue", ")x")
        .plug("scene", kiv::kit::componentType("kiv.gui.IWidget"));
}

}  // namespace

void declareDialogFakes(kiv::kit::BundleBuilder& bundle) {
    bundle.known({kDialogFeature, kTemplateDialogFeature, kDialogValueFeature, "kiv.gui.IDialog"});

    bundle.interface("kiv.guitest.IDialogProvider");
    // The signatures tell the two conventions apart: ")7" here is the bool the caller reads back,
    // while TemplateProvider's "accept" and "reject" take nothing and answer through their RESULT.
    bundle.component<DialogProvider>("kiv.guitest.DialogProvider")
        .interface("kiv.guitest.IDialogProvider")
        .feature(kDialogFeature)
        .procedure<&DialogProvider::calls>("calls", "+B")
        .procedure<&DialogProvider::setVetoes>("setVetoes", "!l")
        .procedure<&DialogProvider::setWithActions>("setWithActions", "!7")
        .procedure<&DialogProvider::accept>("accept", ")7")
        .procedure<&DialogProvider::reject>("reject", ")7")
        .procedure<&DialogProvider::onShow>("onShow", "")
        .plug("contentWidget", kiv::kit::componentType("kiv.gui.IWidget"))
        .plug("okAction", kiv::kit::featureType(kActionFeature))
        .plug("cancelAction", kiv::kit::featureType(kActionFeature))
        .plugSlot("DialogWidget", kiv::kit::componentType("kiv.gui.IDialog"), true);

    bundle.interface("kiv.guitest.ITemplateProvider");
    bundle.component<TemplateProvider>("kiv.guitest.TemplateProvider")
        .interface("kiv.guitest.ITemplateProvider")
        .feature(kTemplateDialogFeature)
        .procedure<&TemplateProvider::calls>("calls", "+B")
        .procedure<&TemplateProvider::setAnswers>("setAnswers", "!l !l")
        .procedure<&TemplateProvider::accept>("accept", "")
        .procedure<&TemplateProvider::reject>("reject", "")
        .procedure<&TemplateProvider::onShow>("onShow", "")
        .plug("contentWidget", kiv::kit::componentType("kiv.gui.IWidget"));

    declareModule<DialogModule>(bundle, "kiv.guitest.DialogModule", "kiv.guitest.IDialogModule");
    declareModule<ViewModule>(bundle, "kiv.guitest.ViewModule", "kiv.guitest.IViewModule")
        .procedure<&ViewModule::closeLatestView>("closeLatestView", "!l");
}

}  // namespace guitest
