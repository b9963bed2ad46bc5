#pragma once
// BoolEditorImpl ("kiv.mvc.BoolEditor"): a painted check box with three states, -1 no value,
// 0 unchecked and 1 checked; Space and a click toggle it, Return moves on.

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/icells.h"

namespace kiv::mvc {

class BoolEditorImpl : public ReportingEditorBase<IBoolEditor> {
public:
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& value) override;
    RESULT sizeHint(IComponent* style, int& width, int& height) override;
    RESULT mouseReleaseEvent(const MouseInfo* event) override;
    RESULT keyPressEvent(const KeyInfo* key) override;
    RESULT draw(const DrawContext* context) override;

    RESULT setCheckValue(int) override { return RESULT_OK; }
    RESULT checkValue(int&) override { return RESULT_OK; }
    RESULT boolEditorReserved() override { return RESULT_OK; }

    int state() const { return state_; }

private:
    RESULT toggle();

    int state_ = -1;
};

}  // namespace kiv::mvc
