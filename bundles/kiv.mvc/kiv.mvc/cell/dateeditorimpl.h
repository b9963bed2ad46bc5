#pragma once
// DateEditorImpl ("kiv.mvc.DateEditor"): a "kiv.gui.DateEdit" over the cell. Its value keeps
// the kind it came in (an int32 Julian day or a kiv::Date); before a date arrived it gives
// none, so that moving on never writes an empty date.

#include <QDate>
#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/cellwidget.h"
#include "kiv.mvc/icells.h"

namespace kiv::mvc {

class DateEditorImpl : public ReportingEditorBase<IDateEditor> {
public:
    DateEditorImpl() : dateEdit_("kiv.gui.DateEdit") {}

    IComponent* widget() override { return dateEdit_.component(); }
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& value) override;
    RESULT create(IComponent* host, grid::RowHandle row, const std::string& field,
                  IComponent* style, IComponent* parentWidget) override;
    RESULT connectWidget() override;
    RESULT keyPressEvent(const KeyInfo* key) override { return nextOnReturn(key); }
    RESULT draw(const DrawContext* context) override;
    RESULT openPopup(IComponent*) override { return RESULT_OK; }
    RESULT onDateChanged(int year, int month, int day) override;

private:
    void showDate();

    QDate date_;
    bool julianDay_ = false;  // the value came as an int32 Julian day
    CellWidget dateEdit_;
    bool loading_ = false;
};

}  // namespace kiv::mvc
