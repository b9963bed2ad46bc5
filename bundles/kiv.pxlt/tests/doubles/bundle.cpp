// kiv.pxltdoc: the owner a component document is tested with: an editor that holds a drawing
// view, notes the sections it is asked to show, counts its change calls and hears the
// document's file signal and the editor's preview signal.

// The runtime's headers come before Qt's: they have members named signals and slots.
#include "kiv.pxlt/ipxleditor.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
// Qt after.
#include <memory>

#include "kx/view/viewhandles.h"
#include "kx/widget/qpxlview.h"

namespace pxltdoc {

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

class EditorDouble final : public kiv::pxlt::IPXLEditor {
public:
    // Loads the drawing for editing into a new view; 0 when it cannot be read.
    RESULT openDrawing(const std::wstring& path) {
        view_ = std::make_unique<QPxlView>();
        kx::Data design;
        return view_->load(path, design, true) ? RESULT_OK : RESULT_NONE;
    }
    RESULT closeDrawing() {
        view_.reset();
        return RESULT_OK;
    }
    // Every section shown so far, one child each.
    RESULT shownSections(Record& out) {
        out.copyFrom(shown_);
        return RESULT_OK;
    }
    RESULT editorChanges(int& out) {
        out = changes_;
        return RESULT_OK;
    }
    RESULT fileUpdates(int& out) {
        out = updates_;
        return RESULT_OK;
    }
    RESULT viewNumber(unsigned long long& out) { return view(out); }
    RESULT onFileUpdate() {
        ++updates_;
        return RESULT_OK;
    }
    // The previews handed to the screen-project designer, one child each.
    RESULT onPxlRun(int kind, const std::wstring& path, bool antialias) {
        Record& run = runs_.push("run");
        run.setValueByName("kind", kind);
        run.setValueByName("path", path);
        run.setValueByName("antialias", antialias);
        return RESULT_OK;
    }
    RESULT pxlRuns(Record& out) {
        out.copyFrom(runs_);
        return RESULT_OK;
    }

    RESULT title(std::wstring&) override { return RESULT_OK; }
    RESULT documentType(std::wstring&) override { return RESULT_OK; }
    RESULT documentUrl(std::wstring&, Record&) override { return RESULT_OK; }
    RESULT setDocumentUrl(const std::wstring&, const Record&) override { return RESULT_OK; }
    RESULT iconId(std::string&) override { return RESULT_OK; }
    RESULT isChanged(bool&) override { return RESULT_OK; }
    RESULT isCloseable(bool&) override { return RESULT_OK; }
    RESULT tooltip(std::wstring&) override { return RESULT_OK; }
    IComponent* pxlFile() override { return nullptr; }
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return nullptr; }
    IComponent* application() override { return nullptr; }
    bool plugApplication(IComponent*) override { return false; }
    bool unplugApplication() override { return false; }
    RESULT runCommandLater(const std::string&) override { return RESULT_OK; }
    RESULT notifyEditorChanged() override {
        ++changes_;
        return RESULT_OK;
    }
    RESULT showScriptSection(const Record& section) override {
        shown_.push(section);
        return RESULT_OK;
    }
    RESULT setProjectPath(const std::wstring&) override { return RESULT_OK; }
    RESULT view(unsigned long long& out) override {
        out = view_ ? kx::viewHandle(&view_->kxview()) : 0;
        return RESULT_OK;
    }
    RESULT createEditor() override { return RESULT_OK; }
    RESULT reserved130() override { return RESULT_OK; }
    RESULT reserved131(void*) override { return RESULT_OK; }
    RESULT reserved132() override { return RESULT_OK; }
    RESULT reserved133() override { return RESULT_OK; }
    RESULT save() override { return RESULT_OK; }
    RESULT saveAs() override { return RESULT_OK; }
    RESULT setDocumentUrlAndTitle(const std::wstring&, const std::wstring&) override {
        return RESULT_OK;
    }
    RESULT onAction(kiv::Action*) override { return RESULT_OK; }
    RESULT onEditorEvent(int) override { return RESULT_OK; }

private:
    std::unique_ptr<QPxlView> view_;
    Record shown_{"shown"};
    Record runs_{"runs"};
    int changes_ = 0;
    int updates_ = 0;
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxltdoc");
    bundle.known({"kiv.IComponent", "kiv.pxlt.IPXLEditor", "kiv.pxlt.signal.file.update",
                  "kiv.pxlt.PxlAppType", "kiv.pxlt.signal.pxleditor.pxlRun"});
    bundle.component<EditorDouble>("kiv.pxltdoc.Editor")
        .interface("kiv.pxlt.IPXLEditor")
        .procedure<&EditorDouble::openDrawing>("openDrawing", "#C")
        .procedure<&EditorDouble::closeDrawing>("closeDrawing", "")
        .procedure<&EditorDouble::shownSections>("shownSections", ")x")
        .procedure<&EditorDouble::editorChanges>("editorChanges", ")l")
        .procedure<&EditorDouble::fileUpdates>("fileUpdates", ")l")
        .procedure<&EditorDouble::viewNumber>("viewNumber", ")o")
        .procedure<&EditorDouble::pxlRuns>("pxlRuns", ")x")
        .signalSlot<&EditorDouble::onFileUpdate>("onFileUpdate", "kiv.pxlt.signal.file.update", "")
        .signalSlot<&EditorDouble::onPxlRun>("onPxlRun", "kiv.pxlt.signal.pxleditor.pxlRun",
                                             "!ZAkiv.pxlt.PxlAppType #C !7");
}

}  // namespace

}  // namespace pxltdoc

KIV_BUNDLE(pxltdoc::declareBundle)
