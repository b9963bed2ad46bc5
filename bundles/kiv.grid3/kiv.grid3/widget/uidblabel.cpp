#include "kiv.grid3/widget/uidblabel.h"

#include "kiv.grid3/widget/shownwidetexts.h"
#include "kiv.mvc3/idbview.h"
#include "kiv/base/textutils.h"
#include "kiv/runtime/language.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/displayformat.h"
#include "kiv/store/metadefine.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv::grid3 {

namespace {

constexpr const wchar_t* kUnreadable = L"???";

// The field's stored wide text when its value type shows it as it stands (a plain text type
// without its own format, of a field that renders no text of its own); null otherwise.
const std::wstring* shownAsStored(const BField& field) {
    const BTableMetaMetaDefine& kind = field.metameta();
    const bool plain = kind.isValid() && kind.type() == BTableMetaMetaDefine::TEXT &&
                       kind.storageType() == type::TYPE_WSTR && !kind.format().isValid() &&
                       field.realDefine().fieldType() != BFIELD_DYNAMIC;
    return plain ? field.value().wstr : nullptr;
}

}  // namespace

UiDbLabel::UiDbLabel(QWidget* parent) : gui::SizeHinted<QLabel>(parent) {}

UiDbLabel::~UiDbLabel() = default;

void UiDbLabel::setFieldName(const std::wstring& name) {
    boundField_.setName(name);
    readCaption();
    refreshValue(true);
}

void UiDbLabel::setMetaLabel(bool metaLabel) {
    if (metaLabel == metaMode_) return;
    metaMode_ = metaLabel;
    refreshValue();
}

void UiDbLabel::setFormatText(const std::wstring& text) {
    formatText_ = text;
    format_.reset();
    if (!text.empty()) format_ = std::make_unique<DisplayFormat>(std::wstring(), text);
}

void UiDbLabel::retranslate() {
    if (metaMode_) showText(kiv::tr(metaId_, metaLabel_));
}

void UiDbLabel::refreshBound() {
    readCaption();
    refreshValue(true);
}

// The caption and meta id of the field in the cursor record's table; no caption unbound.
void UiDbLabel::readCaption() {
    BTree record;
    if (fieldName().empty() || getRecord(std::string(), record) != RESULT_OK || !isBound()) {
        metaLabel_.clear();
        return;
    }
    const BTableMetaDefine& meta = record.metaDefine();
    metaId_ = kiv::toString(meta.id());
    metaLabel_ = meta.findWithRef(fieldName()).define().label();
}

void UiDbLabel::refreshValue(bool rebuilt) {
    if (!isBound()) return;
    if (rebuilt) updateTree();
    if (metaMode_) {
        showText(kiv::tr(metaId_, metaLabel_));
        return;
    }
    showText(readValueText());
}

const std::wstring& UiDbLabel::readValueText() {
    std::wstring& out = valueText_;
    out.clear();
    if (!readBoundField(boundField_, field_, cursorKey_) || !field_.isValueValid()) {
        out = kUnreadable;
    } else if (format_ != nullptr) {
        DisplayFormat::Job job(*format_, out);
        job.begin(true);
        job.add(field_.metameta().storageType(), field_.value());
        job.end();
    } else if (const std::wstring* stored = shownAsStored(field_)) {
        // The stored text itself, without a copy.
        return *stored;
    } else if (!field_.metameta().toString(field_, out)) {
        out = kUnreadable;
    }
    return out;
}

// Labels showing the same text share its conversion; setText itself skips a text equal to the
// one shown.
void UiDbLabel::showText(const std::wstring& text) {
    setText(shownWideTexts().of(text));
}

}  // namespace kiv::grid3
