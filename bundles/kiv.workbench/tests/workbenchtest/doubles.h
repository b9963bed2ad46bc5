/*
 * Lets tests script how the workbench's partners behave and read back, in order, what the
 * workbench asked of them. Scripted holds the shared mechanism: an operation is noted in the
 * journal, may throw, and then returns its scripted result. When a new editor is reported,
 * TestApplication::onEditorCreated passes its script and journal on to the TestEditor, which
 * writes to the same list from then on. TestUi names editors and views in its entries by looking
 * into the doubles. The journal is borrowed, so it has to outlive every double that points to it.
 */
#pragma once
// Test doubles of the workbench's partners, made by id from the test bundle kiv.workbenchtest
// and scripted by the tests through their public fields: applications, a desktop user
// interface with its main window, editors with their focus units, views and a network server.
// Every double notes what it was asked in the journal it is given.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/iui.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/feature.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace workbenchtest {

using kiv::Feature;
using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;

using Journal = std::vector<std::string>;

// Converts character by character without an encoding, which is enough for ASCII urls such as
// L"a.pxl".
inline std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The id stays empty when the cast gives null, so an entry then ends in a space, as in
// "canEnterPerspective ".
inline std::string guidOf(IComponent* perspective) {
    std::string id;
    if (auto* typed = kiv::workbench::IPerspective::cast(perspective)) typed->getGuid(id);
    return id;
}

// What every double shares: a journal, scripted answers by operation (3 unless scripted) and
// operations that throw.
class Scripted {
public:
    Journal* journal = nullptr;
    std::string name;
    // Keyed by the whole operation text with its arguments but without the name: "canShareMenu
    // other", not "owner.canShareMenu other".
    std::map<std::string, RESULT> answers;
    std::vector<std::string> throwing;

    void note(const std::string& entry) {
        if (journal != nullptr) journal->push_back(name.empty() ? entry : name + "." + entry);
    }
    // Notes first, so the journal shows an operation even when it throws. An operation listed in
    // both throwing and answers throws.
    RESULT answer(const std::string& operation) {
        note(operation);
        for (const std::string& thrown : throwing) {
            if (thrown == operation) throw std::runtime_error(operation);
        }
        auto found = answers.find(operation);
        return found != answers.end() ? found->second : RESULT_OK;
    }
};

// How the editors an application creates behave.
struct EditorScript {
    bool changed = false;
    RESULT save = RESULT_OK;
    RESULT setDocumentUrl = RESULT_OK;
    RESULT createEditor = RESULT_OK;
    // False leaves the focus unit in place but with a null widget.
    bool hasWidget = true;
};

// onEditorCreated needs the full TestEditor, so its body follows that class further down.
class TestEditor;

class TestApplication : public kiv::workbench::IApplication, public Scripted {
public:
    std::string id = "app";
    // Consent is kept apart from answers: canShare and canShareEditor do not write to the journal
    // or throw scripted errors, and log to consentAsked as "requester:key" or "requester:url".
    std::map<std::string, RESULT> consent;         // canShare by key, 3 unless listed
    std::map<std::wstring, RESULT> editorConsent;  // canShareEditor by url, 3 unless listed
    std::vector<std::string> consentAsked;
    // When set, its result replaces the scripted one for createViews, which has still been noted
    // and may have thrown before.
    std::function<RESULT(IComponent* registry)> onCreateViews;
    // A template: each TestEditor gets a copy on creation, so changing it later affects only
    // editors created afterwards.
    EditorScript editorScript;
    // Weak handles in creation order, which do not keep an editor alive. Nothing here removes
    // entries, so an index keeps its meaning after earlier editors are closed.
    std::vector<kiv::ComponentWeakHandle> editors;
    bool allowEnter = true;
    bool allowLeave = true;

    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT getId(std::string& out) override {
        out = id;
        return RESULT_OK;
    }
    RESULT getTitle(std::wstring&) override { return RESULT_OK; }
    RESULT getViewCount(int&) override { return RESULT_OK; }
    RESULT setEditorCount(int) override { return RESULT_OK; }
    RESULT getEditorCount(int&) override { return RESULT_OK; }
    RESULT setOptionDefine(const std::string&) override { return RESULT_OK; }
    RESULT getOptionDefine(std::string&) override { return RESULT_OK; }
    IComponent* getResource() override { return nullptr; }
    RESULT load() override { return answer("load"); }
    RESULT createViews(IComponent* registry) override {
        const RESULT result = answer("createViews");
        if (onCreateViews) return onCreateViews(registry);
        return result;
    }
    // The missing ui changes the operation text, so answers scripted for "createActions" do not
    // apply to a call without one.
    RESULT createActions(IComponent*, IComponent* ui) override {
        return answer(ui != nullptr ? "createActions" : "createActions without ui");
    }
    RESULT unload() override { return answer("unload"); }
    RESULT canOpenDocument(const std::wstring&, const std::wstring&, bool& allow) override {
        const RESULT result = answer("canOpenDocument");
        // "allowOpen" is a key of its own that no operation uses: any value but RESULT_OK refuses
        // the document, while the returned result comes from "canOpenDocument". Without a refusal,
        // allow keeps the caller's value.
        auto refused = answers.find("allowOpen");
        if (refused != answers.end() && refused->second != RESULT_OK) allow = false;
        return result;
    }
    RESULT canShare(const std::string& requester, const std::string& key) override {
        consentAsked.push_back(requester + ":" + key);
        auto found = consent.find(key);
        return found != consent.end() ? found->second : RESULT_OK;
    }
    RESULT canShareEditor(const std::string& requester, const std::wstring&,
                          const std::wstring& url) override {
        consentAsked.push_back(requester + ":" + narrow(url));
        auto found = editorConsent.find(url);
        return found != editorConsent.end() ? found->second : RESULT_OK;
    }
    RESULT canShareMenu(const std::string& other) override {
        return answer("canShareMenu " + other);
    }
    RESULT canShareToolBar(const std::string& other) override {
        return answer("canShareToolBar " + other);
    }
    RESULT reserved19(int) override { return RESULT_OK; }
    RESULT reserved20(int) override { return RESULT_OK; }
    RESULT reserved21(int) override { return RESULT_OK; }
    // The verdict and the result are scripted separately, by allowEnter and by answers. allow is
    // written first, so it is set even if answer throws.
    RESULT canEnterPerspective(IComponent* perspective, bool& allow) override {
        allow = allowEnter;
        return answer("canEnterPerspective " + guidOf(perspective));
    }
    RESULT canLeavePerspective(IComponent* perspective, bool& allow) override {
        allow = allowLeave;
        return answer("canLeavePerspective " + guidOf(perspective));
    }
    RESULT onEditorCreated(const Feature& editor, const std::wstring& url,
                           const kiv::data::Record&) override;
    RESULT canCloseEditor(const Feature&, bool&) override { return RESULT_OK; }
    RESULT onEditorRemoved() override { return RESULT_OK; }
    RESULT layoutPerspective(const std::string& viewId, const Feature&) override {
        return answer("layoutPerspective " + viewId);
    }
    RESULT reserved28(const std::string&, const Feature&) override { return RESULT_OK; }
    RESULT onEditorActivated(const Feature&) override { return RESULT_OK; }
    RESULT onEditorClosed(const Feature&) override { return RESULT_OK; }
};

// A component that stands for any Qt widget: the focus units' widget.
class TestFocusUnit : public kiv::gui::IFocusUnit {
public:
    // Stored without taking a reference. TestEditor passes itself as the widget and also holds
    // this unit, so a counted reference would tie the two in a cycle.
    IComponent* shown = nullptr;

    RESULT setEventHandler(unsigned long long) override { return RESULT_OK; }
    RESULT eventHandler(unsigned long long&) override { return RESULT_OK; }
    IComponent* widget() override { return shown; }
    RESULT setWidget(IComponent* widget) override {
        shown = widget;
        return RESULT_OK;
    }
    RESULT setGroup(IComponent*) override { return RESULT_OK; }
    RESULT addWidget(IComponent*) override { return RESULT_OK; }
    RESULT notifyOthers(IComponent*) override { return RESULT_OK; }
    RESULT notifyOthersAlt(IComponent*) override { return RESULT_OK; }
    RESULT contains(IComponent*) override { return RESULT_OK; }
};

// An editor of one document; it takes its script and journal from its application.
class TestEditor : public kiv::BasicComponent, public Scripted {
public:
    TestEditor() : application_("Application", this) {}
    // Writes to the journal one last time, so the list must still exist when the editor is
    // destroyed.
    ~TestEditor() override {
        note("released");
        application_.unplug();
        if (unit_ != nullptr) unit_->release();
    }

    // Holds the defaults until onEditorCreated copies the application's script in; the journal is
    // null until then too, so earlier calls leave no entry.
    EditorScript script;
    std::wstring url;

    RESULT setDocumentUrl(const std::wstring& document, const kiv::data::Record&) {
        url = document;
        note("setDocumentUrl " + narrow(document));
        return script.setDocumentUrl;
    }
    RESULT createEditor() {
        note("createEditor");
        if (unit_ == nullptr) {
            unit_ = kiv::createComponent(std::string("kiv.workbenchtest.FocusUnit"), nullptr);
        }
        if (auto* typed = dynamic_cast<TestFocusUnit*>(unit_)) {
            // The editor stands in for its own widget, so no real Qt widget is needed.
            typed->setWidget(script.hasWidget ? this : nullptr);
        }
        // A scripted failure is reported only after the unit has been made, so
        // getPlug("focusUnit") still returns it.
        return script.createEditor;
    }
    RESULT getChanged(bool& out) {
        out = script.changed;
        return RESULT_OK;
    }
    RESULT getDocumentUrl(std::wstring& out, kiv::data::Record&) {
        out = url;
        return RESULT_OK;
    }
    RESULT save() {
        // The attempt is noted whatever its outcome. With script.save set to RESULT_NO_SERVICE for
        // b.pxl, "editor.save b.pxl" is in the journal and changed stays true, so the editor still
        // counts as unsaved.
        note("save " + narrow(url));
        if (script.save == RESULT_OK) script.changed = false;
        return script.save;
    }

    IComponent* getPlug(const std::string& name) override {
        // Null until createEditor has run. The unit is lent without an added reference here.
        if (name == "focusUnit") return unit_;
        if (name == "application") return application_.component();
        return nullptr;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        return slot == "Application" && application_.plug(plug);
    }

private:
    kiv::PlugSlotS<kiv::workbench::IApplication> application_;
    IComponent* unit_ = nullptr;
};

inline RESULT TestApplication::onEditorCreated(const Feature& editor, const std::wstring& url,
                                               const kiv::data::Record&) {
    note("onEditorCreated " + narrow(url));
    // An editor of another class, such as DesktopEditor, gets no script or journal but is still
    // listed in editors.
    if (auto* typed = dynamic_cast<TestEditor*>(editor.component())) {
        typed->script = editorScript;
        typed->journal = journal;
        typed->name = "editor";
    }
    editors.emplace_back(editor.component());
    return RESULT_OK;
}

// A view; its application is plugged by whoever places it.
class TestView : public kiv::BasicComponent {
public:
    TestView() : application_("Application", this) {}
    ~TestView() override { application_.unplug(); }

    // Set by TestUi::addView; showView and hideView use it to name the view, and it is empty for a
    // view that was never added.
    std::string placedAs;  // the view id the desktop placed it under

    IComponent* getPlug(const std::string& name) override {
        return name == "application" ? application_.component() : nullptr;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        return slot == "Application" && application_.plug(plug);
    }

private:
    kiv::PlugSlotS<kiv::workbench::IApplication> application_;
};

// The desktop's main window: notes "close" and "flashWindow".
class TestMainWindow : public kiv::BasicComponent, public Scripted {
public:
    RESULT close() { return answer("close"); }
    RESULT flashWindow() { return answer("flashWindow"); }
};

// A desktop user interface whose prepare queues the start item without running a loop: the
// tests pump the run-later queue by hand.
class TestUi : public kiv::workbench::IDesktopUi, public Scripted {
public:
    ~TestUi() override {
        if (window_ != nullptr) window_->release();
    }

    // Filled by setEditorTabVisible in call order; that call leaves no journal entry.
    std::vector<bool> tabVisibility;

    TestMainWindow* window() {
        // Made on first use and kept, so every caller gets the same window.
        if (window_ == nullptr) {
            window_ = kiv::createComponent(std::string("kiv.workbenchtest.MainWindow"), nullptr);
        }
        auto* typed = dynamic_cast<TestMainWindow*>(window_);
        if (typed != nullptr) {
            // Passed on at each call, so a journal given to the ui after the window was made
            // reaches it at the next call.
            typed->journal = journal;
            typed->name = "window";
        }
        return typed;
    }

    RESULT setTitle(const std::wstring&) override { return RESULT_OK; }
    RESULT getTitle(std::wstring&) override { return RESULT_OK; }
    RESULT setToolbarStyle(int) override { return RESULT_OK; }
    RESULT getToolbarStyle(int&) override { return RESULT_OK; }
    RESULT setGeometry(int, int, int, int) override { return RESULT_OK; }
    RESULT getGeometry(int&, int&, int&, int&) override { return RESULT_OK; }
    RESULT setCurrentPerspective(const std::string& id) override {
        return answer("setCurrentPerspective " + id);
    }
    RESULT getCurrentPerspective(std::string&) override { return RESULT_OK; }
    RESULT setEditorTabVisible(bool visible) override {
        tabVisibility.push_back(visible);
        return RESULT_OK;
    }
    RESULT getEditorTabVisible(bool&) override { return RESULT_OK; }
    IComponent* resource() override { return nullptr; }
    RESULT prepare(IComponent* starter) override {
        const kiv::data::Variant start(0);
        // Queued before the answer, so the start item is in the queue even when prepare is
        // scripted to fail or throw. It runs when a test pumps the queue.
        add_runlater(starter, &start);
        return answer("prepare");
    }
    RESULT run() override { return answer("run"); }
    RESULT setApplicationPerspective(IComponent*) override { return RESULT_OK; }
    RESULT addPerspective(IComponent*) override { return RESULT_OK; }
    RESULT isViewVisible(const Feature&, bool&) override { return RESULT_OK; }
    RESULT showView(const Feature& view) override { return answer("showView " + keyOf(view)); }
    RESULT hideView(const Feature& view) override { return answer("hideView " + keyOf(view)); }
    RESULT addEditor(const Feature& editor) override {
        return answer("addEditor " + urlOf(editor));
    }
    RESULT addView(const std::string& viewId, const Feature& view, int area) override {
        // Named before the entry is written, so a later showView entry carries the same id. With
        // id "list" and area 3 the entry here is "addView list 3".
        if (auto* typed = dynamic_cast<TestView*>(view.component())) typed->placedAs = viewId;
        return answer("addView " + viewId + " " + std::to_string(area));
    }
    RESULT addAction(kiv::Action*) override { return RESULT_OK; }
    RESULT activateEditor(const Feature& editor) override {
        return answer("activateEditor " + urlOf(editor));
    }
    RESULT editorChanged(const Feature&) override { return RESULT_OK; }
    RESULT getCurrentEditor(Feature&) override { return answer("getCurrentEditor"); }
    RESULT saveCurrentEditor(bool) override { return answer("saveCurrentEditor"); }
    RESULT saveAsCurrentEditor(bool) override { return answer("saveAsCurrentEditor"); }
    RESULT closeEditor(const Feature& editor, bool ask) override {
        // ask becomes part of the text: "closeEditor asking a.pxl" against "closeEditor a.pxl". A
        // test can therefore tell the two apart and script each on its own.
        return answer(std::string(ask ? "closeEditor asking " : "closeEditor ") + urlOf(editor));
    }
    RESULT closeCurrentEditor(bool) override { return answer("closeCurrentEditor"); }
    RESULT refresh() override { return RESULT_OK; }
    RESULT show() override { return RESULT_OK; }
    RESULT showFullScreen() override { return RESULT_OK; }
    RESULT showMaximized() override { return RESULT_OK; }
    RESULT showMinimized() override { return RESULT_OK; }
    RESULT showNormal() override { return RESULT_OK; }
    RESULT hide() override { return RESULT_OK; }

    IComponent* mainWindow() override {
        TestMainWindow* typed = window();
        return typed;
    }
    RESULT requestClose() override { return RESULT_OK; }
    RESULT onAddView(IComponent*, const Feature&) override { return RESULT_OK; }
    RESULT onRemoveView(IComponent*, const Feature&) override { return RESULT_OK; }
    RESULT onMenuChanged(IComponent*) override { return RESULT_OK; }
    RESULT onToolBarChanged(IComponent*) override { return RESULT_OK; }
    RESULT onActionChanged(IComponent*) override { return RESULT_OK; }
    RESULT onShutdown() override { return RESULT_OK; }
    RESULT onViewVisibilityChanged(IComponent*, bool) override { return RESULT_OK; }
    RESULT onEditorChanged(int) override { return RESULT_OK; }
    RESULT onRequestCloseEditor(int) override { return RESULT_OK; }
    RESULT onCurrentPerspectiveChanged(const std::string&) override { return RESULT_OK; }

private:
    // Reads the double directly instead of calling getDocumentUrl, and gives "?" for an editor of
    // another class, as in "addEditor ?".
    static std::string urlOf(const Feature& editor) {
        auto* typed = dynamic_cast<TestEditor*>(editor.component());
        return typed != nullptr ? narrow(typed->url) : std::string("?");
    }
    static std::string keyOf(const Feature& view) {
        auto* typed = dynamic_cast<TestView*>(view.component());
        return typed != nullptr ? typed->placedAs : std::string("?");
    }

    IComponent* window_ = nullptr;
};

// A network server: notes "start" and "stop".
class TestServer : public kiv::BasicComponent, public Scripted {
public:
    // Leaves an entry only once the test has set journal; the result is scripted under "start",
    // apart from "stop".
    RESULT start() { return answer("start"); }
    RESULT stop() { return answer("stop"); }
};

}  // namespace workbenchtest
