#pragma once
// DrawingViewComponent<Interface, UiX>: what the two drawing view components (scene view and
// drawing widget) share: the Qt widget made at construction, the box layout over the drawing,
// the drawing's messages passed on as "kiv.dkmview1.signal.pxl.pxlMessage", and where their
// widget operations differ from the plain widget (tool tip kept by the action, enabled on the
// widget only, style sheets as UTF-8, children added to the layout, run mode for design
// samples). UiX is a drawing widget of the graphics library with kxmodel() and kxview().

#include <QString>
#include <list>
#include <string>

#include "kiv.dkmview1/drawing/drawinglayout.h"
#include "kiv.dkmview1/drawing/drawingmessages.h"
#include "kiv.dkmview1/pxl.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::dkmview1 {

template <class Interface, class UiX>
class DrawingViewComponent : public gui::WidgetComponent<Interface, UiX>,
                             public kx::IDbMessageReceiver {
public:
    DrawingViewComponent(MetaObject* meta, IComponent* parent) : layout_(*this), relay_(*this) {
        this->runtimeData().create(meta, this, parent, true);
        this->create(nullptr);
    }
    ~DrawingViewComponent() override { withdrawReceiver(); }

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override {
        relay_.deliverQueued(items);
        return RESULT_OK;
    }

    // kiv::gui::IWidget where the drawing views differ from the plain widget
    RESULT setToolTip(const std::wstring& text) override {
        return this->withUi([&](UiX& ui) { ui.setToolTip(gui::toQString(text)); });
    }
    RESULT toolTip(std::wstring& out) override {
        if (this->binder().widget() == nullptr) return RESULT_NONE;
        out = this->binder().tooltip();
        return RESULT_OK;
    }
    RESULT setEnabled(bool enabled) override {
        return this->withUi([&](UiX& ui) { ui.setEnabled(enabled); });
    }
    RESULT setStyleSheet(const std::string& styleSheet) override {
        return this->withUi([&](UiX& ui) { ui.setStyleSheet(QString::fromStdString(styleSheet)); });
    }
    RESULT styleSheet(std::string& out) override {
        return this->withUi([&](UiX& ui) { out = ui.styleSheet().toStdString(); });
    }
    RESULT setLayout(IComponent* layoutComponent) override {
        return layout_.install(this->binder().ui(), layoutComponent);
    }
    RESULT addChild(const Feature& child) override { return this->core().addChild(child, true); }
    RESULT createForUiDesign(int width, int height, const data::Record&, bool, int runFlag,
                             IComponent*& widget, bool& flag) override {
        widget = nullptr;
        if (this->binder().widget() == nullptr) this->create(nullptr);
        UiX* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_NONE;
        if (runFlag != 0 && !kx::runMode()) ui->kxview().setOperateMode(kx::View::OM_RUN);
        ui->resize(width, height);
        widget = this;
        flag = false;
        return RESULT_OK;
    }

    // The layout operations both drawing view interfaces have
    RESULT setLayoutType(int type) override { return layout_.setType(this->binder().ui(), type); }
    RESULT layoutType(int& out) override { return layout_.type(this->binder().ui(), out); }
    RESULT setSpacing(unsigned int spacing) override {
        return layout_.setSpacing(this->binder().ui(), spacing);
    }
    RESULT spacing(unsigned int& out) override { return layout_.spacing(this->binder().ui(), out); }
    RESULT setContentsMargins(int left, int top, int right, int bottom) override {
        return layout_.setContentsMargins(this->binder().ui(), left, top, right, bottom);
    }
    RESULT contentsMargins(int& left, int& top, int& right, int& bottom) override {
        return layout_.contentsMargins(this->binder().ui(), left, top, right, bottom);
    }
    RESULT setLayoutDirection(int direction) override {
        return this->withUi(
            [&](UiX& ui) { ui.setLayoutDirection(static_cast<Qt::LayoutDirection>(direction)); });
    }
    RESULT layoutDirection(int& out) override {
        return this->withUi([&](UiX& ui) { out = static_cast<int>(ui.layoutDirection()); });
    }
    RESULT layout(IComponent*& out) override { return layout_.layout(this->binder().ui(), out); }

    // kx::IDbMessageReceiver: on the GUI thread the signal goes at once; from another thread a
    // copy of the message is sent later on the GUI thread.
    void onMessage(const int& code, const kx::Data& data) override { relay_.onMessage(code, data); }

protected:
    // The message entity of the shown drawing takes this component as its receiver.
    void attachReceiver() {
        if (UiX* ui = this->binder().ui()) DrawingMessageRelay::attach(ui->kxmodel().block(), this);
    }
    // The message entity of the shown drawing lets go of this component.
    void withdrawReceiver() {
        if (UiX* ui = this->binder().ui())
            DrawingMessageRelay::withdraw(ui->kxmodel().block(), this);
    }

private:
    DrawingBoxLayout layout_;
    DrawingMessageRelay relay_;
};

}  // namespace kiv::dkmview1
