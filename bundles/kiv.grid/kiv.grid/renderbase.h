#pragma once
// What every render does unless its class says otherwise: the error and required flags keep
// what was set (CellStatusBase), the kind is 1 (text), the plugs "widget" and "formator"
// answer the render's widget and formatter, and every other operation answers 3 without
// effect.

#include <string>

#include "kiv.grid/cellstatus.h"
#include "kiv.grid/irender.h"

namespace kiv::grid {

template <class I>
class RenderBase : public CellStatusBase<I> {
public:
    IComponent* getPlug(const std::string& name) override {
        if (name == "widget") return this->widget();
        if (name == "formator") return this->formator();
        return nullptr;
    }
    IComponent* widget() override { return nullptr; }
    IComponent* formator() override { return nullptr; }
    RESULT setFormator(IComponent*) override { return RESULT_OK; }
    RESULT renderType(int& kind) override {
        kind = 1;
        return RESULT_OK;
    }
    RESULT reserved1() override { return RESULT_OK; }
    RESULT setValue(const std::string&, const data::Variant&) override { return RESULT_OK; }
    RESULT setAttribute(const std::string&, const data::Variant&) override { return RESULT_OK; }
    RESULT setRenderData(int, int, ComponentData*) override { return RESULT_OK; }
    RESULT createRenderData(int, int, ComponentData*&) override { return RESULT_OK; }
    RESULT beginRender(IComponent*, RowHandle, const std::string&, IComponent*,
                       IComponent*) override {
        return RESULT_OK;
    }
    RESULT endRender() override { return RESULT_OK; }
    RESULT isShared() override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT sizeHint(IComponent*, int&, int&, bool&) override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    RESULT reserved4() override { return RESULT_OK; }
    RESULT mouseReleaseEvent(const MouseInfo*) override { return RESULT_OK; }
    RESULT mouseDoubleClickEvent(const MouseInfo*) override { return RESULT_OK; }
    RESULT reserved5() override { return RESULT_OK; }
    RESULT reserved6() override { return RESULT_OK; }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT draw(const DrawContext*) override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
};

}  // namespace kiv::grid
