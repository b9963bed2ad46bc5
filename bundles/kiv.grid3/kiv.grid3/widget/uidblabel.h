#pragma once
// UiDbLabel: the Qt label of the data-bound label. Bound to a DB view it shows one field of the
// cursor record (through its display format when one is set, "???" when the value cannot be
// read) or, as a meta label, the field's caption translated in the context of the record
// table's meta id. Unbound it keeps whatever it shows. It never writes.

#include <QLabel>
#include <memory>
#include <string>

#include "kiv.grid3/data/dbobject.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/store/bfield.h"
#include "kiv/store/tablefield.h"

namespace kiv {
class DisplayFormat;
}

namespace kiv::grid3 {

class UiDbLabel : public gui::SizeHinted<QLabel>, public gui::Wrapper, public G3::DBObject {
    Q_OBJECT

public:
    explicit UiDbLabel(QWidget* parent);
    ~UiDbLabel() override;

    const std::wstring& fieldName() const { return boundField_.name(); }
    // Stores the name, reads its caption anew and refreshes.
    void setFieldName(const std::wstring& name);
    bool isMetaLabel() const { return metaMode_; }
    // Refreshes only when the mode changes.
    void setMetaLabel(bool metaLabel);
    const std::wstring& formatText() const { return formatText_; }
    // Takes effect at the next refresh.
    void setFormatText(const std::wstring& text);
    // In meta-label mode, the caption translated again.
    void retranslate();

    // Shows the value (or caption) again from the shared tree; `rebuilt` first takes the tree the
    // view holds now (after a binding, a new field or a rebuilt data set).
    void refreshValue(bool rebuilt = false);

protected:
    void refreshBound() override;

private:
    void readCaption();
    // The cursor record's field as shown: formatted, or "???" when it cannot be read. Refers
    // into the field's cell or the label's own buffer until the next read.
    const std::wstring& readValueText();
    void showText(const std::wstring& text);

    std::wstring formatText_;
    std::unique_ptr<DisplayFormat> format_;
    // The field name, resolved in the cursor object's table at the first read there.
    kiv::TableField boundField_;
    std::wstring metaLabel_;
    std::string metaId_;
    bool metaMode_ = false;
    // Kept between refreshes so that they keep their buffers; the field refers into the table
    // only until the next read.
    kiv::BField field_;
    std::wstring valueText_;
    std::string cursorKey_;
};

}  // namespace kiv::grid3
