#pragma once
// What every render and every editor of the bundle does unless its class says otherwise: the
// status flags keep what was set (the view grid's CellStatusBase), every other operation answers
// 3 and does nothing; editors hold the host's event handler in their "EditorEventHandler"
// feature slot.

#include <string>
#include <vector>

#include "kiv.grid/cellstatus.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/ieditor.h"
#include "kiv.grid/irender.h"
#include "kiv.grid/renderbase.h"
#include "kiv.mvc/plugnames.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/accessors.h"

namespace kiv::mvc {

using EditorEventHandler = TypedFeature<grid::feature::kEditorEventHandler>;

using grid::RenderBase;

// A render that keeps the formatter it is given (held weakly) and offers it as "formator".
template <class I>
class FormattingRenderBase : public RenderBase<I> {
public:
    IComponent* formator() override { return formator_.get(); }
    RESULT setFormator(IComponent* formator) override {
        formator_.assign(formator);
        return RESULT_OK;
    }

private:
    ComponentWeakHandle formator_;
};

template <class I>
class EditorBase : public grid::CellStatusBase<I> {
public:
    EditorBase() : handler_("EditorEventHandler", this) {}
    // The handler hears its removal before the runtime data goes.
    ~EditorBase() override {
        handler_.detach();
        this->runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override {
        if (name == "helper") return model();
        if (name == "widget") return widget();
        if (name == "validator") return validator();
        return nullptr;
    }
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override {
        if (!listsSlot(slot, "EditorEventHandler")) return false;
        appendPlug(out, handler_.component());
        return true;
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        if (plug == nullptr || !namesSlot(slot, "EditorEventHandler")) return false;
        return setEventHandler(plug) == RESULT_OK;
    }
    void uninstallPlugFromSlot(const std::string& slot, IComponent*) override {
        if (removalReaches(slot, "EditorEventHandler")) clearEventHandler();
    }

    RESULT location(grid::RowHandle& row, std::string& field) override {
        row = row_;
        field = field_;
        return RESULT_OK;
    }
    IComponent* model() override { return nullptr; }
    IComponent* widget() override { return nullptr; }
    IComponent* validator() override { return nullptr; }
    RESULT setEventHandler(IComponent* handler) override {
        return handler_.plug(handler) ? RESULT_OK : RESULT_NONE;
    }
    RESULT clearEventHandler() override { return handler_.unplug() ? RESULT_OK : RESULT_NONE; }
    RESULT setValidator(IComponent*) override { return RESULT_OK; }
    RESULT editorType(int& kind) override {
        kind = 1;
        return RESULT_OK;
    }
    RESULT editorReserved1() override { return RESULT_OK; }
    RESULT init(const std::string&, const data::Variant&) override { return RESULT_OK; }
    RESULT setValue(const std::string&, const data::Variant&) override { return RESULT_OK; }
    RESULT getValue(const std::string&, data::Variant&) override { return RESULT_OK; }
    // The row is the grid's opaque number for the edited record; it is kept, never read.
    RESULT create(IComponent*, grid::RowHandle row, const std::string& field, IComponent*,
                  IComponent*) override {
        row_ = row;
        field_ = field;
        return RESULT_OK;
    }
    RESULT connectWidget() override { return RESULT_OK; }
    RESULT sizeHint(IComponent*, int&, int&) override { return RESULT_OK; }
    RESULT mouseMoveEvent(const grid::MouseInfo*) override { return RESULT_OK; }
    RESULT mousePressEvent(const grid::MouseInfo*) override { return RESULT_OK; }
    RESULT mouseReleaseEvent(const grid::MouseInfo*) override { return RESULT_OK; }
    RESULT mouseDoubleClickEvent(const grid::MouseInfo*) override { return RESULT_OK; }
    RESULT keyPressEvent(const grid::KeyInfo*) override { return RESULT_OK; }
    RESULT showPopup(bool) override { return RESULT_OK; }
    RESULT editorReserved2() override { return RESULT_OK; }
    RESULT draw(const grid::DrawContext*) override { return RESULT_OK; }
    RESULT editorReserved3() override { return RESULT_OK; }

    FeaturePlugSlotS<EditorEventHandler>& eventHandler() { return handler_; }

private:
    FeaturePlugSlotS<EditorEventHandler> handler_;
    grid::RowHandle row_ = 0;
    std::string field_;
};

}  // namespace kiv::mvc
