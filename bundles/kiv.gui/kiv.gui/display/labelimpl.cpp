#include "kiv.gui/display/labelimpl.h"

#include <QFont>
#include <QIcon>
#include <QPalette>
#include <vector>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/data/record.h"

namespace kiv::gui {

namespace {

constexpr int kHorizontalMask = 0xf;
constexpr int kVerticalMask = 0xf0;

}  // namespace

LabelImpl::LabelImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

LabelImpl::~LabelImpl() {
    binder().releaseWidget();
}

RESULT LabelImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiLabel& ui) {
        ui.setText(toQString(label));
        binder().setLabel(label);
    });
}

RESULT LabelImpl::label(std::wstring& out) {
    return withUi([&](UiLabel& ui) { out = platform::toWide(ui.text()); });
}

RESULT LabelImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    UiLabel* ui = binder().ui();
    std::wstring path;
    if (ui == nullptr || !getResourceDefine(iconId, path)) return RESULT_NONE;
    const QIcon icon(platform::fromWide(path));
    if (icon.isNull() || icon.availableSizes().isEmpty()) return RESULT_NONE;
    ui->setWindowIcon(icon);
    return RESULT_OK;
}

RESULT LabelImpl::setWordWrap(bool wrap) {
    return withUi([&](UiLabel& ui) { ui.setWordWrap(wrap); });
}

RESULT LabelImpl::wordWrap(bool& out) {
    return withUi([&](UiLabel& ui) { out = ui.wordWrap(); });
}

RESULT LabelImpl::setMargin(int margin) {
    return withUi([&](UiLabel& ui) { ui.setMargin(margin); });
}

RESULT LabelImpl::margin(int& out) {
    return withUi([&](UiLabel& ui) { out = ui.margin(); });
}

RESULT LabelImpl::setFontInfo(const std::wstring& family, int pointSize, int weight, bool italic) {
    return withUi([&](UiLabel& ui) {
        ui.setFont(QFont(platform::fromWide(family), pointSize, weight, italic));
    });
}

RESULT LabelImpl::fontInfo(std::wstring& family, int& pointSize, int& weight, bool& italic) {
    return withUi([&](UiLabel& ui) {
        const QFont font = ui.font();
        family = platform::toWide(font.family());
        pointSize = font.pointSize();
        weight = font.weight();
        italic = font.style() != QFont::StyleNormal;
    });
}

RESULT LabelImpl::setFontBold(bool bold) {
    return withUi([&](UiLabel& ui) {
        QFont font = ui.font();
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        ui.setFont(font);
    });
}

RESULT LabelImpl::fontBold(bool& out) {
    return withUi([&](UiLabel& ui) { out = ui.font().weight() > QFont::Medium; });
}

RESULT LabelImpl::setFontColor(const std::string& color) {
    return withUi([&](UiLabel& ui) {
        std::vector<std::string> parts;
        splitString(color, ',', parts);
        const QColor text = parts.size() < 3 ? QColor(0, 0, 0, 255) : stringToColor(color);
        QPalette palette = ui.palette();
        palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(text));
        ui.setPalette(palette);
    });
}

RESULT LabelImpl::fontColor(std::string& out) {
    return withUi(
        [&](UiLabel& ui) { out = colorToTextOrEmpty(ui.palette().color(QPalette::WindowText)); });
}

RESULT LabelImpl::setAlignment(int horizontal, int vertical) {
    return withUi(
        [&](UiLabel& ui) { ui.setAlignment(static_cast<Qt::Alignment>(horizontal | vertical)); });
}

RESULT LabelImpl::alignment(int& horizontal, int& vertical) {
    return withUi([&](UiLabel& ui) {
        const int flags = static_cast<int>(ui.alignment());
        horizontal = flags & kHorizontalMask;
        vertical = flags & kVerticalMask;
    });
}

RESULT LabelImpl::createWithText(IComponent* parent, const std::wstring& text) {
    createWidget(parent);
    setLabel(text);
    return RESULT_OK;
}

void LabelImpl::applySample(const data::Record& sample) {
    std::wstring text = L"Label";
    sample.getValueByName("text", text);
    setLabel(text);
}

}  // namespace kiv::gui
