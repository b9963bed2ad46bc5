#pragma once
// WidgetRenderImpl ("kiv.grid.WidgetRender"): a snapshot of the widget of an editor made for
// the cell, taken again only when the cell's size changed, and drawn from then on. Never
// shared between cells.

#include <string>

#include "kiv.grid/griddefaults.h"
#include "kiv.grid/iwidgetrender.h"
#include "kiv.grid/renderbase.h"

namespace kiv::grid {

class WidgetRenderImpl : public GridDefaults<RenderBase<IWidgetRender>> {
public:
    WidgetRenderImpl();
    ~WidgetRenderImpl() override;

    RESULT renderType(int& type) override;
    RESULT reserved1() override { return RESULT_NONE; }
    RESULT setValue(const std::string&, const data::Variant&) override { return RESULT_NONE; }
    RESULT setRenderData(int width, int height, ComponentData* data) override;
    RESULT createRenderData(int width, int height, ComponentData*& data) override;
    RESULT beginRender(IComponent* helper, RowHandle row, const std::string& field,
                       IComponent* style, IComponent* view) override;
    RESULT isShared() override { return RESULT_NONE; }
    RESULT draw(const DrawContext* context) override;
    RESULT reserved8() override { return RESULT_NONE; }

    RESULT renderWidget(IComponent* widget) override;

private:
    bool snapshotFits(int width, int height) const;
    void takeSnapshot(int width, int height);

    IComponent* image_ = nullptr;  // owned "kiv.gui.Image"
    IComponent* helper_ = nullptr;
    RowHandle row_ = 0;
    std::string field_;
};

}  // namespace kiv::grid
