/*
 * Registers widget modules that write what happens to them into one journal, and a component that
 * hands that journal to the tests. The modules are instances of one template over a name, and the
 * name ends each line they write. Lines from different modules thus stand in one list in the order
 * they happened, and reading the list empties it.
 */
#include "navigationfakes.h"

#include <string>
#include <vector>

#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kNavigationModuleFeature = "kiv.common.feature.Module";
constexpr const char* kNavigationFeature = "kiv.gui.feature.Navigation";

// Built at first use and shared by every module instance and by NavJournal. Lines stay until
// "calls" is asked, so what an earlier test left unread shows up in the next reading.
std::vector<std::string>& navigationJournal() {
    static std::vector<std::string> calls;
    return calls;
}

// Named arrays rather than literals, because a string literal can't be a template argument.
constexpr char kNameA[] = "A";
constexpr char kNameB[] = "B";
constexpr char kNameBar[] = "Bar";
constexpr char kNamePlain[] = "Plain";

template <const char* Name>
class NavModule : public kiv::gui::WidgetComponent<kiv::gui::IWidget, kiv::gui::UiWidget> {
public:
    NavModule(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        create(nullptr);
        if (QWidget* widget = binder().widget()) {
            widget->resize(200, 120);
            widget->setObjectName(QString::fromLatin1(Name));
        }
    }
    ~NavModule() override {
        // Written by the destructor, so the line tells when the object is really destroyed.
        note("release");
        entry_.release();
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        // The slot's name serves as the call: a plug for slot "MainWindow" on module A gives
        // "MainWindow A". A null plug is refused and leaves no line.
        if (plug != nullptr) note(name.c_str());
        return plug != nullptr;
    }
    RESULT activeModule() { return note("activeModule"); }
    RESULT runModule() { return note("runModule"); }
    RESULT memberNames(std::vector<std::string>& out) {
        out.push_back("entry");
        return kiv::RESULT_OK;
    }
    RESULT memberByName(const std::string& name, IComponent*& out) {
        if (name != "entry") return kiv::RESULT_NONE;
        // The button is made at the first request and kept in entry_, so later requests reuse it
        // until the destructor lets it go.
        if (!entry_.isValid()) {
            entry_.____attach(
                kiv::createComponent(std::string("kiv.gui.NavigationButton"), nullptr));
        }
        out = entry_.component();
        return kiv::RESULT_OK;
    }

private:
    RESULT note(const char* call) {
        navigationJournal().push_back(std::string(call) + " " + Name);
        return kiv::RESULT_OK;
    }

    kiv::Component entry_;
};

class NavJournal : public kiv::BasicComponent {
public:
    RESULT calls(std::vector<std::string>& out) {
        // Copied before the clear; a second call with nothing in between gives an empty list.
        out = navigationJournal();
        navigationJournal().clear();
        return kiv::RESULT_OK;
    }
};

// Returns the component's builder so that a caller can add procedures of its own, as the bar does
// below. With module false the widget has the same procedures but neither feature.
template <const char* Name>
auto navigationDeclareModule(kiv::kit::BundleBuilder& bundle, const char* classId, bool module) {
    using M = NavModule<Name>;
    auto component = bundle.component<M>(classId);
    component.interface("kiv.guitest.INavWindowModule")
        .template procedure<&M::activeModule>("activeModule", "")
        .template procedure<&M::runModule>("runModule", "");
    if (module) component.feature(kNavigationModuleFeature).feature(kNavigationFeature);
    return component;
}

}  // namespace

void declareNavigationFakes(kiv::kit::BundleBuilder& bundle) {
    bundle.feature(kNavigationFeature);
    bundle.interface("kiv.guitest.INavJournal");
    bundle.component<NavJournal>("kiv.guitest.NavJournal")
        .interface("kiv.guitest.INavJournal")
        .procedure<&NavJournal::calls>("calls", "+B");
    bundle.interface("kiv.guitest.INavWindowModule", "kiv.gui.IWidget");
    navigationDeclareModule<kNameA>(bundle, "kiv.guitest.NavModuleA", true);
    navigationDeclareModule<kNameB>(bundle, "kiv.guitest.NavModuleB", true);
    navigationDeclareModule<kNamePlain>(bundle, "kiv.guitest.NavNotAModule", false);
    using Bar = NavModule<kNameBar>;
    // The template gives every module the member methods, but they are registered under their
    // procedure names just for the bar.
    navigationDeclareModule<kNameBar>(bundle, "kiv.guitest.NavBar", true)
        .template procedure<&Bar::memberNames>("getMemberNames", "+B")
        .template procedure<&Bar::memberByName>("getMemberByName", "#B )ZEkiv.IComponent");
}

}  // namespace guitest
