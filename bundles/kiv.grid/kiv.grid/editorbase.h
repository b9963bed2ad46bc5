#pragma once
// What every editor does unless its class says otherwise, this bundle's and the MVC bundle's:
// the status flags keep what was set (CellStatusBase), every other operation answers 3 and
// does nothing; the host's event handler sits in the "EditorEventHandler" feature slot and
// hears the editor's events by name.

#include <string>
#include <vector>

#include "kiv.grid/cellstatus.h"
#include "kiv.grid/gridids.h"
#include "kiv.grid/ieditor.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/procargs.h"
#include "kiv/component/typedfeature.h"
#include "kiv/kit/plugtable.h"

namespace kiv::grid {

using EditorEventHandler = TypedFeature<feature::kEditorEventHandler>;

template <class I>
class EditorBase : public CellStatusBase<I> {
public:
    static constexpr const char* kHandlerSlot = "EditorEventHandler";

    // The handler is plugged and emptied through the editor's own operations.
    EditorBase() : handler_(kHandlerSlot, this) {
        plugs_.featureSlot(handler_)
            .installedBy(
                [this](IComponent* plug) { return this->setEventHandler(plug) == RESULT_OK; })
            .removedBy([this](IComponent*) { this->clearEventHandler(); });
    }
    // The handler hears its removal before the runtime data goes.
    ~EditorBase() override {
        handler_.detach();
        this->runtimeData().release();
    }

    IComponent* getPlug(const std::string& name) override {
        if (name == "helper") return this->model();
        if (name == "widget") return this->widget();
        if (name == "validator") return this->validator();
        return nullptr;
    }
    bool getPlugs(const std::string& slot, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(slot, out);
    }
    bool installPlugToSlot(const std::string& slot, IComponent* plug) override {
        return plugs_.install(slot, plug);
    }
    // A removal naming the slot, or naming none, whatever the component.
    void uninstallPlugFromSlot(const std::string& slot, IComponent* plug) override {
        plugs_.uninstall(slot, plug);
    }

    RESULT location(RowHandle& row, std::string& field) override {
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
    RESULT create(IComponent*, RowHandle row, const std::string& field, IComponent*,
                  IComponent*) override {
        row_ = row;
        field_ = field;
        return RESULT_OK;
    }
    RESULT connectWidget() override { return RESULT_OK; }
    RESULT sizeHint(IComponent*, int&, int&) override { return RESULT_OK; }
    RESULT mouseMoveEvent(const MouseInfo*) override { return RESULT_OK; }
    RESULT mousePressEvent(const MouseInfo*) override { return RESULT_OK; }
    RESULT mouseReleaseEvent(const MouseInfo*) override { return RESULT_OK; }
    RESULT mouseDoubleClickEvent(const MouseInfo*) override { return RESULT_OK; }
    RESULT keyPressEvent(const KeyInfo*) override { return RESULT_OK; }
    RESULT showPopup(bool) override { return RESULT_OK; }
    RESULT editorReserved2() override { return RESULT_OK; }
    RESULT draw(const DrawContext*) override { return RESULT_OK; }
    RESULT editorReserved3() override { return RESULT_OK; }

    FeaturePlugSlotS<EditorEventHandler>& eventHandler() { return handler_; }

protected:
    // Calls the handler's procedure with this editor; 0 without a handler.
    RESULT tellHandler(const char* procedure) {
        IComponent* handler = handler_.component();
        if (handler == nullptr) return RESULT_NONE;
        IComponent* self = this;
        void* args[] = {ProcArgs::countSlot(1), &self};
        return handler->kpc(procedure, args);
    }
    void setLocation(RowHandle row, const std::string& field) {
        row_ = row;
        field_ = field;
    }

private:
    FeaturePlugSlotS<EditorEventHandler> handler_;
    kit::PlugTable plugs_;
    RowHandle row_ = 0;
    std::string field_;
};

}  // namespace kiv::grid
