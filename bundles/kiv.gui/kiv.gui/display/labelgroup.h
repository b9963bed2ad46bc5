#pragma once
// LabelGroup<Base>: the ILabel operations (and the label's text and icon) of a class whose Qt
// widget is a QLabel; Base is its frame group over a WidgetComponent. Each answers 0 without
// the Qt widget. The font colour is the class's own.

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <string>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/data/record.h"

namespace kiv::gui {

template <class Base>
class LabelGroup : public Base {
public:
    // The label shows the text; the action keeps it as given.
    RESULT setLabel(const std::wstring& label) override {
        return withLabel([&](QLabel& ui) {
            ui.setText(toQString(label));
            this->binder().setLabel(label);
        });
    }
    RESULT label(std::wstring& out) override {
        return withLabel([&](QLabel& ui) { out = platform::toWide(ui.text()); });
    }
    // The id is kept; 3 only when it names a picture that becomes the window icon.
    RESULT setIconId(const std::string& iconId) override {
        this->binder().setIconId(iconId);
        QLabel* ui = this->binder().ui();
        std::wstring path;
        if (ui == nullptr || !getResourceDefine(iconId, path)) return RESULT_NONE;
        const QIcon icon(platform::fromWide(path));
        if (icon.isNull() || icon.availableSizes().isEmpty()) return RESULT_NONE;
        ui->setWindowIcon(icon);
        return RESULT_OK;
    }

    RESULT setWordWrap(bool wrap) override {
        return withLabel([&](QLabel& ui) { ui.setWordWrap(wrap); });
    }
    RESULT wordWrap(bool& out) override {
        return withLabel([&](QLabel& ui) { out = ui.wordWrap(); });
    }
    RESULT setMargin(int margin) override {
        return withLabel([&](QLabel& ui) { ui.setMargin(margin); });
    }
    RESULT margin(int& out) override {
        return withLabel([&](QLabel& ui) { out = ui.margin(); });
    }
    RESULT setFontInfo(const std::wstring& family, int pointSize, int weight,
                       bool italic) override {
        return withLabel([&](QLabel& ui) {
            ui.setFont(QFont(platform::fromWide(family), pointSize, weight, italic));
        });
    }
    RESULT fontInfo(std::wstring& family, int& pointSize, int& weight, bool& italic) override {
        return withLabel([&](QLabel& ui) {
            const QFont font = ui.font();
            family = platform::toWide(font.family());
            pointSize = font.pointSize();
            weight = font.weight();
            italic = font.style() != QFont::StyleNormal;
        });
    }
    RESULT setFontBold(bool bold) override {
        return withLabel([&](QLabel& ui) {
            QFont font = ui.font();
            font.setWeight(bold ? QFont::Bold : QFont::Normal);
            ui.setFont(font);
        });
    }
    // Bold above weight 57.
    RESULT fontBold(bool& out) override {
        return withLabel([&](QLabel& ui) { out = ui.font().weight() > QFont::Medium; });
    }
    // Empty for a fully transparent colour.
    RESULT fontColor(std::string& out) override {
        return withLabel([&](QLabel& ui) {
            out = colorToTextOrEmpty(ui.palette().color(QPalette::WindowText));
        });
    }
    RESULT setAlignment(int horizontal, int vertical) override {
        return withLabel([&](QLabel& ui) {
            ui.setAlignment(static_cast<Qt::Alignment>(horizontal | vertical));
        });
    }
    // The low four bits horizontal, the next four vertical.
    RESULT alignment(int& horizontal, int& vertical) override {
        return withLabel([&](QLabel& ui) {
            const int flags = static_cast<int>(ui.alignment());
            horizontal = flags & 0xf;
            vertical = flags & 0xf0;
        });
    }
    RESULT createWithText(IComponent* parent, const std::wstring& text) override {
        this->createWidget(parent);
        setLabel(text);
        return RESULT_OK;
    }

protected:
    // The sample's "text", else "Label".
    void applySample(const data::Record& sample) override {
        std::wstring text = L"Label";
        sample.getValueByName("text", text);
        setLabel(text);
    }
    // The colour as the label's window-text colour in every colour group.
    RESULT applyTextColor(const QColor& color) {
        return withLabel([&](QLabel& ui) {
            QPalette palette = ui.palette();
            palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(color));
            ui.setPalette(palette);
        });
    }

private:
    template <class Work>
    RESULT withLabel(Work work) {
        QLabel* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_NONE;
        work(*ui);
        return RESULT_OK;
    }
};

}  // namespace kiv::gui
