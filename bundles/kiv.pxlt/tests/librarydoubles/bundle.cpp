// kiv.pxltlib: what the symbol library browser is tested with: a component editor that holds a
// drawing view and notes the palette commands it is asked to run, and a workbench that notes
// the documents it is asked to open; and what the component designer's application is tested
// with (designerdoubles.h).

// The runtime's headers come before Qt's: they have members named signals and slots.
#include "applicationdoubles.h"
#include "designerdoubles.h"
#include "kiv.pxlt/ipxleditor.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/kit/entry.h"
#include "pxleditorstub.h"
// Qt after.
#include <memory>

#include "kx/data/data.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/object/dbobject.h"
#include "kx/view/uiview.h"
#include "kx/view/viewhandles.h"
#include "kx/widget/qpxlview.h"

namespace pxltlib {

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

class DrawingEditorDouble final : public pxlttest::PXLEditorStub {
public:
    // Opens the drawing for editing in a shown view of the given size; 0 when unreadable.
    RESULT openDrawing(const std::wstring& path, int width, int height) {
        view_ = std::make_unique<QPxlView>();
        view_->resize(width, height);
        view_->show();
        kx::Data design;
        url_ = path;
        if (!view_->load(path, design, true)) return RESULT_NONE;
        // Edited, as inside a component editor's frame.
        view_->kxview().setOperateMode(kx::View::OM_EDIT);
        return RESULT_OK;
    }
    // The commands asked for, one child each in order.
    RESULT commands(Record& out) {
        out.copyFrom(commands_);
        return RESULT_OK;
    }
    RESULT undo() { return view_ && view_->kxmodel().undo() ? RESULT_OK : RESULT_NONE; }
    RESULT objectCount(int& out) {
        out = view_ ? static_cast<int>(view_->kxmodel().block().count()) : -1;
        return RESULT_OK;
    }

    // The class of the drawing's last object; empty without one.
    RESULT lastObjectClass(std::wstring& out) {
        out.clear();
        if (!view_) return RESULT_OK;
        kx::BlockRef& block = view_->kxmodel().block();
        if (block.count() == 0) return RESULT_OK;
        const std::string name = block.at(block.count() - 1)->className();
        out.assign(name.begin(), name.end());
        return RESULT_OK;
    }

    RESULT documentUrl(std::wstring& url, Record&) override {
        url = url_;
        return RESULT_OK;
    }
    RESULT runCommandLater(const std::string& command) override {
        commands_.push(command);
        return RESULT_OK;
    }
    RESULT view(unsigned long long& out) override {
        out = view_ ? kx::viewHandle(&view_->kxview()) : 0;
        return RESULT_OK;
    }

private:
    std::unique_ptr<QPxlView> view_;
    std::wstring url_;
    Record commands_{"commands"};
};

// The documents asked for: one child each with "type", "url" and "title".
class OpeningWorkbenchDouble final : public applicationdoubles::WorkbenchDouble {
public:
    RESULT openDocument(const std::wstring& type, const std::wstring& url,
                        const Record& parameters) override {
        Record& opened = opened_.push("open");
        opened.setValueByName("type", type);
        opened.setValueByName("url", url);
        std::wstring title;
        parameters.getValueByName("title", title);
        opened.setValueByName("title", title);
        return RESULT_OK;
    }
    RESULT opened(Record& out) {
        out.copyFrom(opened_);
        return RESULT_OK;
    }

private:
    Record opened_{"opened"};
};

void declareBundle(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.pxltlib");
    bundle.known({"kiv.IComponent", "kiv.pxlt.IPXLEditor", "kiv.workbench.IWorkbench"});
    bundle.component<DrawingEditorDouble>("kiv.pxltlib.Editor")
        .interface("kiv.pxlt.IPXLEditor")
        .procedure<&DrawingEditorDouble::openDrawing>("openDrawing", "#C !l !l")
        .procedure<&DrawingEditorDouble::commands>("commands", ")x")
        .procedure<&DrawingEditorDouble::objectCount>("objectCount", ")l")
        .procedure<&DrawingEditorDouble::lastObjectClass>("lastObjectClass", ")C")
        .procedure<&DrawingEditorDouble::undo>("undo", "");
    bundle.component<OpeningWorkbenchDouble>("kiv.pxltlib.Workbench")
        .interface("kiv.workbench.IWorkbench")
        .procedure<&OpeningWorkbenchDouble::opened>("opened", ")x")
        .singleton();
    designerdoubles::declareDesignerDoubles(bundle);
}

}  // namespace

}  // namespace pxltlib

KIV_BUNDLE(pxltlib::declareBundle)
