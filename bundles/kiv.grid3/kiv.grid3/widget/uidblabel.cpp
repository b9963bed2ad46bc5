#include "kiv.grid3/widget/uidblabel.h"

#include "kiv.gui/platform/text.h"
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

}  // namespace

UiDbLabel::UiDbLabel(QWidget* parent) : gui::SizeHinted<QLabel>(parent) {}

UiDbLabel::~UiDbLabel() = default;

void UiDbLabel::setFieldName(const std::wstring& name) {
    fieldName_ = name;
    readCaption();
    refreshValue();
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
    refreshValue();
}

// The caption and meta id of the field in the cursor record's table; no caption unbound.
void UiDbLabel::readCaption() {
    BTree record;
    if (fieldName_.empty() || getRecord(std::string(), record) != RESULT_OK || !isBound()) {
        metaLabel_.clear();
        return;
    }
    const BTableMetaDefine& meta = record.metaDefine();
    metaId_ = kiv::toString(meta.id());
    metaLabel_ = meta.findWithRef(fieldName_).define().label();
}

void UiDbLabel::refreshValue() {
    if (!isBound()) return;
    updateTree();
    showText(metaMode_ ? kiv::tr(metaId_, metaLabel_) : valueText());
}

std::wstring UiDbLabel::valueText() {
    BField field;
    std::string key;
    if (!readBoundField(fieldName_, field, key) || !field.isValueValid()) return kUnreadable;
    std::wstring text;
    if (format_ != nullptr) {
        DisplayFormat::Job job(*format_, text);
        job.begin(true);
        job.add(field.metameta().storageType(), field.value());
        job.end();
    } else if (!field.metameta().toString(field, text)) {
        return kUnreadable;
    }
    return text;
}

void UiDbLabel::showText(const std::wstring& text) {
    const QString shown = gui::platform::fromWide(text);
    if (shown != QLabel::text()) setText(shown);
}

}  // namespace kiv::grid3
