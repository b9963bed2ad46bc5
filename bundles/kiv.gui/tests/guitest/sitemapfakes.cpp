/*
 * Registers site-map modules and an event callback that share one journal and one set of answers.
 * Modules and callback write each event as a line, so a test can check the order in which the
 * window spoke to them. The answers decide what the close and exit requests return, and hold for
 * every module and callback at once. The callback can also act by itself: it supplies a custom
 * menu, and can ask the window to close a module that has just been shown.
 */
#include "sitemapfakes.h"

#include <QWidget>
#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/feature.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kSitemapModuleFeature = "kiv.common.feature.Module";
constexpr const char* kSitemapSitemapModule = "kiv.gui.feature.SitemapModule";
constexpr const char* kCallbackFeature = "kiv.gui.feature.SitemapEventCallback";
constexpr const char* kCustomFeature = "kiv.gui.feature.SitemapCustom";

// Result codes kept as int, the form in which "setAnswers" receives them; each is cast back to
// RESULT where it is returned. With the defaults every request is granted.
struct Answers {
    int exit = kiv::RESULT_OK;
    int callbackClose = kiv::RESULT_OK;
    int moduleClose = kiv::RESULT_OK;
};

// Lasts as long as the process and isn't reset by "calls". A test that sets a refusal must set the
// answers back, or the next test meets it too.
Answers& answers() {
    static Answers kept;
    return kept;
}

std::vector<std::string>& sitemapJournal() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes the line before giving the result, so a refused request is in the journal like a granted
// one.
RESULT note(const std::string& call, RESULT result = kiv::RESULT_OK) {
    sitemapJournal().push_back(call);
    return result;
}

constexpr char kSitemapNameA[] = "A";
constexpr char kSitemapNameB[] = "B";
constexpr char kNameNoView[] = "NoView";

// WithView is fixed per class: with false no view is created and scene_ stays as constructed.
template <const char* Name, bool WithView>
class SiteModule : public kiv::BasicComponent {
public:
    SiteModule(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        if (WithView) {
            scene_.____attach(kiv::createComponent(std::string("kiv.gui.UiView"), nullptr));
            if (IComponent* scene = scene_.component()) {
                // The view's owner() is a number that carries the address of its QWidget, hence
                // the cast through uintptr_t. If there is no view or no widget, naming and sizing
                // are skipped and the module is still usable.
                auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(scene->owner()));
                if (widget != nullptr) {
                    widget->setObjectName(QString::fromLatin1(Name));
                    widget->resize(200, 120);
                }
            }
        }
    }
    ~SiteModule() override {
        // The line is written before the scene goes, so it stands ahead of anything that releasing
        // the view sets off.
        note(std::string("release ") + Name);
        scene_.release();
    }
    IComponent* getPlug(const std::string& name) override {
        return name == "scene" ? scene_.component() : nullptr;
    }
    RESULT activeModule() { return note(std::string("active ") + Name); }
    RESULT runModule() { return note(std::string("run ") + Name); }
    RESULT init(const std::string& id, const kiv::data::Record& param, IComponent* window) {
        std::string name;
        param.getValueByName("name", name);
        // The module's own name comes before the id: module A opened as "a" with name "x" and no
        // window gives "init A a x none".
        return note(std::string("init ") + Name + " " + id + " " + name +
                    (window != nullptr ? " window" : " none"));
    }
    RESULT onShow() { return note(std::string("show ") + Name); }
    RESULT onHide() { return note(std::string("hide ") + Name); }
    // The answer is shared, so a refusal set by a test makes A, B and NoView all refuse.
    RESULT onRequestClose() {
        return note(std::string("request close ") + Name,
                    static_cast<RESULT>(answers().moduleClose));
    }
    RESULT onClose() { return note(std::string("close ") + Name); }

private:
    kiv::Component scene_;
};

class SiteCallback : public kiv::BasicComponent {
public:
    RESULT calls(std::vector<std::string>& out) {
        out = sitemapJournal();
        // Emptied after the copy, so each reading has just the lines since the one before, from
        // all modules and callbacks.
        sitemapJournal().clear();
        return kiv::RESULT_OK;
    }
    RESULT setAnswers(int exit, int callbackClose, int moduleClose) {
        // All three are replaced together, in the order exit, callback, module. To change one, a
        // test has to pass the other two again.
        answers() = Answers{exit, callbackClose, moduleClose};
        return kiv::RESULT_OK;
    }
    RESULT onLoadSitemap(const kiv::data::Record& sitemap) {
        std::string name;
        sitemap.getValueByName("name", name);
        return note("onLoadSitemap " + name);
    }
    // The wide string isn't journaled; id "a" for a new module gives "onRequestShowModule a 1".
    RESULT onRequestShowModule(const std::string& id, const std::wstring&, bool isNew) {
        return note("onRequestShowModule " + id + (isNew ? " 1" : " 0"));
    }
    // Once told, the next "onShowModule" of the id asks the window to close that module.
    RESULT closeOnShow(IComponent* window, const std::string& id) {
        // A plain pointer with no reference taken, so the window must outlive the pending close.
        // There is room for one window and one id; a second call replaces the first.
        closer_ = window;
        closeId_ = id;
        return kiv::RESULT_OK;
    }
    RESULT onShowModule(const std::string& id, const kiv::Feature& module, bool isNew) {
        // Written before any closing, so lines caused by the close come after it. Id "a", not new
        // and with an invalid feature, gives "onShowModule a 0 unbound".
        note("onShowModule " + id + (isNew ? " 1" : " 0") + (module.isValid() ? "" : " unbound"));
        if (closer_ != nullptr && id == closeId_) {
            // The arguments go as untyped, writable pointers, which the const id can't supply;
            // hence the copy. Slot 0 holds the number of arguments and the arguments follow.
            std::string name = id;
            void* args[] = {kiv::ProcArgs::countSlot(1), &name};
            // Forgotten only after the close succeeded. If the window refuses, the request stands
            // and the next show of that id tries again.
            if (closer_->kpc("closeModule", args) == kiv::RESULT_OK) closer_ = nullptr;
        }
        return kiv::RESULT_OK;
    }
    // A menu of one group whose one item is named after the id and the parameter's "name";
    // "none" gets nothing.
    RESULT onGetCustomDefineById(const std::string& id, const kiv::data::Record& param,
                                 kiv::data::Record& out) {
        std::string name;
        param.getValueByName("name", name);
        // Journaled before the id is checked, so a test sees that "none" was asked for as well.
        note("onGetCustomDefineById " + id + " " + name);
        if (id == "none") return kiv::RESULT_NONE;
        out.setKeyword("define");
        // The record grows from outside in, and entry refers to the item inside out. Id "a" with
        // name "x" gives a "define" holding one group with one item, whose id is "a.x".
        kiv::data::Record& entry = out.push("group").push("item");
        entry.setValueByName("id", id + "." + name);
        entry.setValueByName("label", std::wstring(L"custom"));
        return kiv::RESULT_OK;
    }
    // Answers apart from the module's own close request: a test can let the callback agree while
    // the module refuses, or the other way round.
    RESULT onRequestCloseModule(const std::string& id, const kiv::Feature&, bool destroyed) {
        return note("onRequestCloseModule " + id + (destroyed ? " 1" : " 0"),
                    static_cast<RESULT>(answers().callbackClose));
    }
    RESULT onCloseModule(const std::string& id, bool destroyed) {
        return note("onCloseModule " + id + (destroyed ? " 1" : " 0"));
    }
    RESULT onCommand(const std::string& id, const kiv::data::Record& param) {
        std::string name;
        param.getValueByName("name", name);
        // An empty name adds no trailing space: "onCommand a" without a name, "onCommand a x" with
        // one.
        return note("onCommand " + id + (name.empty() ? "" : " " + name));
    }
    RESULT onRequestExit() { return note("onRequestExit", static_cast<RESULT>(answers().exit)); }

private:
    IComponent* closer_ = nullptr;
    std::string closeId_;
};

// All instances share one interface and one set of procedures; they differ in class id, in the
// name they journal and in having a view.
template <const char* Name, bool WithView>
void sitemapDeclareModule(kiv::kit::BundleBuilder& bundle, const char* classId) {
    using M = SiteModule<Name, WithView>;
    bundle.component<M>(classId)
        .interface("kiv.guitest.ISiteModule")
        .feature(kSitemapModuleFeature)
        .feature(kSitemapSitemapModule)
        .template procedure<&M::activeModule>("activeModule", "")
        .template procedure<&M::runModule>("runModule", "")
        .template procedure<&M::init>("initSitemapModule", "#B #x @ZEkiv.IComponent")
        .template procedure<&M::onShow>("onShowSitemapModule", "")
        .template procedure<&M::onHide>("onHideSitemapModule", "")
        .template procedure<&M::onRequestClose>("onRequestCloseSitemapModule", "")
        .template procedure<&M::onClose>("onCloseSitemapModule", "");
}

}  // namespace

void declareSiteMapFakes(kiv::kit::BundleBuilder& bundle) {
    bundle.known({kCallbackFeature, kCustomFeature});
    bundle.interface("kiv.guitest.ISiteModule");
    sitemapDeclareModule<kSitemapNameA, true>(bundle, "kiv.guitest.SiteModuleA");
    sitemapDeclareModule<kSitemapNameB, true>(bundle, "kiv.guitest.SiteModuleB");
    sitemapDeclareModule<kNameNoView, false>(bundle, "kiv.guitest.SiteModuleNoView");
    using C = SiteCallback;
    bundle.interface("kiv.guitest.ISiteCallback");
    bundle.component<C>("kiv.guitest.SiteCallback")
        .interface("kiv.guitest.ISiteCallback")
        .feature(kCallbackFeature)
        .feature(kCustomFeature)
        .procedure<&C::calls>("calls", "+B")
        .procedure<&C::setAnswers>("setAnswers", "!l !l !l")
        .procedure<&C::onLoadSitemap>("onLoadSitemap", "#x")
        .procedure<&C::onRequestShowModule>("onRequestShowModule", "#B #C !7")
        .procedure<&C::onShowModule>("onShowModule", "#B #ZCkiv.common.feature.Module !7")
        .procedure<&C::onRequestCloseModule>("onRequestCloseModule",
                                             "#B #ZCkiv.common.feature.Module !7")
        .procedure<&C::onCloseModule>("onCloseModule", "#B !7")
        .procedure<&C::onCommand>("onCommand", "#B #x")
        .procedure<&C::onRequestExit>("onRequestExit", "")
        .procedure<&C::closeOnShow>("closeOnShow", "@ZEkiv.IComponent #B")
        .procedure<&C::onGetCustomDefineById>("onGetCustomDefineById", "#B #x )x");
}

}  // namespace guitest
