#pragma once
// DBLabelImpl: the data-bound label component; its Qt widget is a UiDbLabel, made with the
// component. The field name, meta-label mode and format live in the widget.

#include <string>

#include "kiv.grid3/idblabel.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/uidblabel.h"
#include "kiv.gui/container/framegroup.h"
#include "kiv.gui/display/labelgroup.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBLabelImpl
    : public gui::LabelGroup<gui::FrameGroup<DataBoundComponent<IDBLabel, UiDbLabel>>> {
public:
    DBLabelImpl(MetaObject* meta, IComponent* parent);
    ~DBLabelImpl() override;

    // kiv::gui::IWidget
    RESULT setMouseFocus() override;

    // kiv::gui::ILabel: a text of fewer than three parts answers 0 and keeps the colour.
    RESULT setFontColor(const std::string& color) override;

    // kiv::grid3::IDBLabel
    RESULT fieldName(std::wstring& out) override;
    RESULT setFieldName(const std::wstring& name) override;
    RESULT isMetaLabel(bool& out) override;
    RESULT setIsMetaLabel(bool metaLabel) override;
    RESULT format(std::wstring& out) override;
    RESULT setFormat(const std::wstring& format) override;
    RESULT onDataViewCursorChange(const std::string& key) override;
    RESULT onDataViewRedraw() override;
    RESULT onDataViewRegen() override;
    RESULT onDataViewValid() override;
    RESULT onDataViewInvalid() override;
    RESULT retranslateMetaLabel() override;

private:
    // The shown value again, unless the label shows the caption; 3 also without a widget.
    // `rebuilt` for the notices of a rebuilt or replaced data set.
    RESULT refreshUnlessCaption(bool rebuilt);
};

}  // namespace kiv::grid3
