#pragma once
// ButtonComponent<Interface, UiX>: what the four button components share over a
// QAbstractButton. The label is the button text, the icon id names a resource define, and
// checked and checkable are written into the action before the Qt button, so that holders of
// the same action follow even while there is no Qt button.

#include <QAbstractButton>
#include <QIcon>
#include <string>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/data/record.h"

namespace kiv::gui {

template <class Interface, class UiX>
class ButtonComponent : public WidgetComponent<Interface, UiX> {
public:
    explicit ButtonComponent(const wchar_t* sampleText) : sampleText_(sampleText) {}

    RESULT setLabel(const std::wstring& label) override {
        return this->withUi([&](UiX& ui) {
            ui.setText(platform::fromWide(label));
            this->binder().setLabel(label);
        });
    }
    RESULT label(std::wstring& out) override {
        return this->withUi([&](UiX& ui) { out = platform::toWide(ui.text()); });
    }
    // 3 only when the id names a resource whose icon could be loaded; the id is kept anyway.
    RESULT setIconId(const std::string& iconId) override {
        this->binder().setIconId(iconId);
        UiX* ui = this->binder().ui();
        std::wstring path;
        if (ui == nullptr || !getResourceDefine(iconId, path)) return RESULT_NONE;
        const QIcon icon(platform::fromWide(path));
        if (icon.pixmap(QSize(16, 16)).isNull()) return RESULT_NONE;
        ui->setIcon(icon);
        return RESULT_OK;
    }

    // A new Qt button takes the checked state kept in the action; a button checkable by nature
    // (check box, radio button) makes the action checkable.
    RESULT createWidget(IComponent* parent) override {
        const bool fresh = this->binder().ui() == nullptr;
        const RESULT result = WidgetComponent<Interface, UiX>::createWidget(parent);
        UiX* ui = this->binder().ui();
        if (!fresh || ui == nullptr) return result;
        if (this->binder().checkable()) {
            ui->setCheckable(true);
            ui->setChecked(this->binder().checked());
        } else if (ui->isCheckable()) {
            this->binder().setCheckable(true);
            this->binder().setChecked(ui->isChecked());
        }
        return result;
    }

    RESULT setChecked(bool checked) override {
        this->binder().setChecked(checked);
        return this->withUi([&](UiX& ui) { ui.setChecked(checked); });
    }
    RESULT isChecked(bool& out) override {
        return this->withUi([&](UiX& ui) { out = ui.isChecked(); });
    }
    RESULT setCheckable(bool checkable) override {
        this->binder().setCheckable(checkable);
        return this->withUi([&](UiX& ui) { ui.setCheckable(checkable); });
    }
    RESULT isCheckable(bool& out) override {
        return this->withUi([&](UiX& ui) { out = ui.isCheckable(); });
    }

protected:
    // The sample's "text", else the class's own sample text.
    void applySample(const data::Record& sample) override {
        UiX* ui = this->binder().ui();
        if (ui == nullptr) return;
        std::wstring text;
        if (!sample.getValueByName("text", text)) text = sampleText_;
        ui->setText(platform::fromWide(text));
    }

private:
    const wchar_t* sampleText_;
};

}  // namespace kiv::gui
