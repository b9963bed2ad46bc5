#pragma once
// EnumEditorImpl ("kiv.mvc.EnumEditor"): an enumeration painted as a row of radio buttons; a
// click picks the choice under the pointer as the last paint laid them out.

#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/enumchoice.h"
#include "kiv.mvc/cell/radiochoices.h"
#include "kiv.mvc/icells.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class EnumEditorImpl : public ReportingEditorBase<IEnumEditor> {
public:
    bool isReady() override { return definition_.defined(); }
    RESULT init(const std::string& name, const data::Variant& value) override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& value) override;
    RESULT create(IComponent* host, grid::RowHandle row, const std::string& field,
                  IComponent* style, IComponent* parentWidget) override;
    RESULT sizeHint(IComponent* style, int& width, int& height) override;
    RESULT mouseReleaseEvent(const MouseInfo* event) override;
    RESULT keyPressEvent(const KeyInfo* key) override { return nextOnReturn(key); }
    RESULT draw(const DrawContext* context) override;
    RESULT enumEditorReserved() override { return RESULT_OK; }

private:
    data::Variant value_;
    EnumDefinition definition_;
    RadioIcons icons_;
};

}  // namespace kiv::mvc
