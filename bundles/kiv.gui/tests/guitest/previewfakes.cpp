/*
 * Registers two kinds of previewer and a log component through which tests watch and drive them.
 * Both kinds enter themselves in a shared record when constructed, leave it when destroyed, and
 * add a line for each document opened. The log reads that record, and can send the loaded signal
 * in the name of the newest previewer, since the previewers send none on opening.
 */
#include "previewfakes.h"

#include <string>
#include <vector>

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/uiwidget.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/base/codepage.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/metaobject.h"
#include "kiv/kit/builder.h"

namespace guitest {

namespace {

using kiv::IComponent;
using kiv::RESULT;

constexpr const char* kPreviewFeature = "kiv.gui.feature.Preview";
constexpr const char* kPreviewModuleFeature = "kiv.common.feature.Module";
constexpr const char* kPreviewHelperFeature = "kiv.gui.feature.DesignHelper";

struct PreviewJournal {
    std::vector<std::string> calls;
    int made = 0;
    // A plain pointer that holds no reference. It stays valid because both previewer classes call
    // goingPreviewer from their destructors.
    IComponent* latest = nullptr;  // the previewer made last, while it lives
};

PreviewJournal& previewJournal() {
    static PreviewJournal journal;
    return journal;
}

// The path is narrowed so that the journal can be a list of plain strings. Nothing is loaded here;
// a test sends the loaded signal itself through "report".
RESULT noteOpened(const std::wstring& path) {
    std::string narrow;
    kiv::unicodeToAnsi(path, narrow);
    previewJournal().calls.push_back("openDocument " + narrow);
    return kiv::RESULT_OK;
}

void sendLoaded(IComponent* sender, const std::wstring& path, bool flag) {
    // The signal gets this local copy, so the caller's path isn't what its receivers are handed.
    std::wstring loaded = path;
    kiv::gui::sendSignal(sender, kiv::gui::kPreviewLoadedSignal, loaded, flag);
}

void madePreviewer(IComponent* previewer) {
    // Counts constructions and doesn't go down when a previewer dies: two made and one destroyed
    // still reads 2.
    ++previewJournal().made;
    previewJournal().latest = previewer;
}

void goingPreviewer(IComponent* previewer) {
    // Just the newest is forgotten. With P1 and then P2 made, destroying P1 leaves P2 in place,
    // while destroying P2 leaves null and doesn't go back to P1.
    if (previewJournal().latest == previewer) previewJournal().latest = nullptr;
}

// The journal's calls and the number of previewers made, read and cleared by the tests; the
// latest previewer reports a document loaded.
class PreviewLog : public kiv::BasicComponent {
public:
    // Both figures are reset once read, so each call covers the time since the one before. The
    // latest previewer is kept, because it tracks a living object and not a count.
    RESULT take(std::vector<std::string>& calls, int& made) {
        calls = previewJournal().calls;
        made = previewJournal().made;
        previewJournal().calls.clear();
        previewJournal().made = 0;
        return kiv::RESULT_OK;
    }
    RESULT report(const std::wstring& path, bool flag) {
        IComponent* latest = previewJournal().latest;
        // With no newest previewer alive there is no sender, so nothing is sent and the caller
        // gets RESULT_NONE.
        if (latest == nullptr) return kiv::RESULT_NONE;
        sendLoaded(latest, path, flag);
        return kiv::RESULT_OK;
    }
    // Gives RESULT_OK even when there is no previewer, so a caller must check the pointer for
    // null.
    RESULT latest(IComponent*& out) {
        out = previewJournal().latest;
        return kiv::RESULT_OK;
    }
};

class ModulePreviewer : public kiv::BasicComponent {
public:
    ModulePreviewer(kiv::MetaObject* meta, IComponent* parent) {
        // The runtime data is set up before the previewer is entered in the record, so the log
        // finds a component that is already bound to its meta object.
        runtimeData().create(meta, this, parent, true);
        madePreviewer(this);
        scene_ = kiv::createComponent(std::string("kiv.gui.UiView"), nullptr);
    }
    ~ModulePreviewer() override {
        // Taken out of the record before the scene is released, so nothing the release sets off
        // can reach this previewer through the log.
        goingPreviewer(this);
        if (scene_ != nullptr) scene_->release();
    }
    IComponent* getPlug(const std::string& name) override {
        return name == "scene" ? scene_ : nullptr;
    }
    RESULT openDocument(const std::wstring& path) { return noteOpened(path); }
    RESULT activeModule() { return kiv::RESULT_OK; }
    RESULT runModule() { return kiv::RESULT_OK; }

private:
    IComponent* scene_ = nullptr;
};

class WidgetPreviewer : public kiv::gui::WidgetComponent<kiv::gui::IWidget, kiv::gui::UiWidget> {
public:
    // Makes no widget of its own, unlike the navigation modules, which call create in their
    // constructors. The inherited "createForUiDesign" is registered below for callers.
    WidgetPreviewer(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
        madePreviewer(this);
    }
    ~WidgetPreviewer() override {
        goingPreviewer(this);
        binder().releaseWidget();
    }
    RESULT openDocument(const std::wstring& path) { return noteOpened(path); }
};

}  // namespace

void declarePreviewFakes(kiv::kit::BundleBuilder& bundle) {
    bundle.known({kPreviewFeature, kPreviewHelperFeature});
    // The same id and key that sendLoaded sends with, so the declared signal and the sent one
    // match.
    const auto loaded = kiv::gui::kPreviewLoadedSignal;
    bundle.interface("kiv.guitest.IPreviewLog");
    bundle.component<PreviewLog>("kiv.guitest.PreviewLog")
        .interface("kiv.guitest.IPreviewLog")
        .procedure<&PreviewLog::take>("take", "+B )l")
        .procedure<&PreviewLog::report>("report", "#C !7")
        .procedure<&PreviewLog::latest>("latest", ")ZEkiv.IComponent");
    bundle.interface("kiv.guitest.IModulePreviewer");
    bundle.component<ModulePreviewer>("kiv.guitest.ModulePreviewer")
        .interface("kiv.guitest.IModulePreviewer")
        .feature(kPreviewModuleFeature)
        .feature(kPreviewFeature)
        .procedure<&ModulePreviewer::openDocument>("openDocument", "#C")
        .procedure<&ModulePreviewer::activeModule>("activeModule", "")
        .procedure<&ModulePreviewer::runModule>("runModule", "")
        .signal(loaded.id, loaded.key)
        .plug("scene", kiv::kit::componentType("kiv.gui.IWidget"));
    bundle.interface("kiv.guitest.IWidgetPreviewer", "kiv.gui.IWidget");
    bundle.component<WidgetPreviewer>("kiv.guitest.WidgetPreviewer")
        .interface("kiv.guitest.IWidgetPreviewer")
        .feature(kPreviewFeature)
        .feature(kPreviewHelperFeature)
        .procedure<&WidgetPreviewer::openDocument>("openDocument", "#C")
        .procedure<&WidgetPreviewer::createForUiDesign>("createForUiDesign",
                                                        "!l !l #x !7 !l )ZEkiv.IComponent )7")
        .signal(loaded.id, loaded.key);
}

}  // namespace guitest
