#pragma once
// WidgetComponent<Interface, UiX>: a widget component class whose interface is Interface (IWidget
// or a widget interface derived from it) and whose Qt widget is a UiX. It holds the binder
// TWidget<UiX>, answers every IWidget operation as the plain widget does (WidgetCore) and the
// kiv::IComponent operations as widgets do; properties are set and read by name through the
// accessor rows of its declaration. A class overrides what differs.
//
// The class's constructor registers the runtime data and then calls create(nullptr) when the
// class makes its Qt widget at once. Teardown: the Qt widget is let go (deleted by the event
// loop), then the runtime data is released, then the members go.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv/component/componentinfo.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

template <class Interface, class UiX>
class WidgetComponent : public kit::PropertiesByName<Interface> {
public:
    WidgetComponent() : binder_(this), core_(*this, binder_) {}
    ~WidgetComponent() override {
        binder_.releaseWidget();
        this->runtimeData().release();
    }

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(binder_.widget()); }
    IComponent* getPlug(const std::string& name) override {
        return name == "designUiComponent" ? this->designUiComponent() : nullptr;
    }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return binder_.widget() != nullptr; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

    // kiv::gui::IWidget
    RESULT setId(const std::string& id) override { return core_.setId(id); }
    RESULT id(std::string& out) override { return core_.id(out); }
    RESULT setLabel(const std::wstring& label) override { return core_.setLabel(label); }
    RESULT label(std::wstring& out) override { return core_.label(out); }
    RESULT setIconId(const std::string& iconId) override { return core_.setIconId(iconId); }
    RESULT iconId(std::string& out) override { return core_.iconId(out); }
    RESULT setToolTip(const std::wstring& text) override { return core_.setToolTip(text); }
    RESULT toolTip(std::wstring& out) override { return core_.toolTip(out); }
    RESULT setEnabled(bool enabled) override { return core_.setEnabled(enabled); }
    RESULT isEnabled(bool& out) override { return core_.isEnabled(out); }
    RESULT setVisible(bool visible) override { return core_.setVisible(visible); }
    RESULT isVisible(bool& out) override { return core_.isVisible(out); }
    RESULT setRecord(const data::Record& record) override { return core_.setRecord(record); }
    RESULT record(data::Record& out) override { return core_.record(out); }
    RESULT actionHandle(unsigned long long& out) override { return core_.actionHandle(out); }
    RESULT setAcceptDrops(bool accept) override { return core_.setAcceptDrops(accept); }
    RESULT acceptDrops(bool& out) override { return core_.acceptDrops(out); }
    RESULT hasFocus(bool& out) override { return core_.hasFocus(out); }
    RESULT frameSize(int& width, int& height) override { return core_.frameSize(width, height); }
    RESULT size(int& width, int& height) override { return core_.size(width, height); }
    RESULT frameGeometry(int& left, int& top, int& width, int& height) override {
        return core_.frameGeometry(left, top, width, height);
    }
    RESULT setGeometry(int left, int top, int width, int height) override {
        return core_.setGeometry(left, top, width, height);
    }
    RESULT geometry(int& left, int& top, int& width, int& height) override {
        return core_.geometry(left, top, width, height);
    }
    RESULT setMinSize(int width, int height) override { return core_.setMinSize(width, height); }
    RESULT minSize(int& width, int& height) override { return core_.minSize(width, height); }
    RESULT setMaxSize(int width, int height) override { return core_.setMaxSize(width, height); }
    RESULT maxSize(int& width, int& height) override { return core_.maxSize(width, height); }
    RESULT isFullScreen(bool& out) override { return core_.isFullScreen(out); }
    RESULT width(int& out) override { return core_.width(out); }
    RESULT height(int& out) override { return core_.height(out); }
    RESULT setSizeHint(int width, int height) override {
        UiX* ui = binder_.ui();
        if (ui == nullptr) return RESULT_NONE;
        ui->setSizeHintOverride(QSize(width, height));
        ui->updateGeometry();
        return RESULT_OK;
    }
    RESULT sizeHint(int& width, int& height) override { return core_.sizeHint(width, height); }
    RESULT setMinimumSizeHint(int width, int height) override {
        UiX* ui = binder_.ui();
        if (ui == nullptr) return RESULT_NONE;
        ui->setMinimumSizeHintOverride(QSize(width, height));
        ui->updateGeometry();
        return RESULT_OK;
    }
    RESULT minimumSizeHint(int& width, int& height) override {
        return core_.minimumSizeHint(width, height);
    }
    RESULT setStyleSheet(const std::string& styleSheet) override {
        return core_.setStyleSheet(styleSheet);
    }
    RESULT styleSheet(std::string& out) override { return core_.styleSheet(out); }
    RESULT setFont(IComponent* font) override { return core_.setFont(font); }
    RESULT setLayout(IComponent* layout) override { return core_.setLayout(layout); }
    RESULT setSizePolicy(int horizontal, int vertical, unsigned int horizontalStretch,
                         unsigned int verticalStretch) override {
        return core_.setSizePolicy(horizontal, vertical, horizontalStretch, verticalStretch);
    }
    RESULT sizePolicy(int& horizontal, int& vertical, unsigned int& horizontalStretch,
                      unsigned int& verticalStretch) override {
        return core_.sizePolicy(horizontal, vertical, horizontalStretch, verticalStretch);
    }
    IComponent* designUiComponent() override { return this; }
    RESULT create(IComponent* parent) override { return this->createWidget(parent); }
    RESULT ownsAction(const Feature& action) override { return core_.ownsAction(action); }
    RESULT setActionFeature(const Feature& action) override {
        return core_.setActionFeature(action);
    }
    RESULT addChild(const Feature& child) override { return core_.addChild(child, false); }
    RESULT startTimer(int interval, int& timerId) override {
        return core_.startTimer(interval, timerId);
    }
    RESULT killTimer(int timerId) override { return core_.killTimer(timerId); }
    RESULT move(int x, int y) override { return core_.move(x, y); }
    RESULT update() override { return core_.update(); }
    RESULT updateGeometry() override { return core_.updateGeometry(); }
    RESULT resize(int width, int height) override { return core_.resize(width, height); }
    RESULT setFocus() override { return core_.setFocus(); }
    RESULT show() override { return core_.show(); }
    RESULT showFullScreen() override { return core_.showFullScreen(); }
    RESULT showMaximized() override { return core_.showMaximized(); }
    RESULT showMinimized() override { return core_.showMinimized(); }
    RESULT showNormal() override { return core_.showNormal(); }
    RESULT hide() override { return core_.hide(); }
    // Builds the Qt widget under the parent's (or the nearest widget ancestor's) when there is
    // none, else moves the existing one there.
    RESULT createWidget(IComponent* parent) override {
        QWidget* parentWidget = core_.parentWidgetFor(parent);
        if (binder_.widget() == nullptr) {
            binder_.attach(new UiX(parentWidget));
        } else if (parentWidget != binder_.widget()) {
            binder_.widget()->setParent(parentWidget);
        }
        return binder_.widget() != nullptr ? RESULT_OK : RESULT_NONE;
    }
    RESULT stackUnder(IComponent* other) override { return core_.stackUnder(other); }
    RESULT setMask(int left, int top, int right, int bottom) override {
        return core_.setMask(left, top, right, bottom);
    }
    RESULT clearMask() override { return core_.clearMask(); }
    RESULT setMouseFocus() override { return core_.setMouseFocus(); }
    // A picture of the widget in a new "kiv.gui.Image" component, handed out even when no
    // picture could be taken.
    RESULT renderToImage(int width, int height, const data::Record& sample,
                         IComponent*& image) override {
        image = createComponent(std::string("kiv.gui.Image"), nullptr);
        if (binder_.widget() == nullptr) {
            this->create(nullptr);
            if (binder_.widget() == nullptr) return RESULT_NONE;
            binder_.widget()->setGeometry(0, 0, width, height);
        }
        applySample(sample);
        binder_.widget()->resize(width, height);
        return core_.grabInto(image);
    }
    RESULT createForUiDesign(int width, int height, const data::Record& sample, bool applySample,
                             int, IComponent*& widget, bool& flag) override {
        widget = nullptr;
        if (binder_.widget() == nullptr) this->create(nullptr);
        if (binder_.widget() == nullptr) return RESULT_NONE;
        binder_.widget()->resize(width, height);
        widget = this;
        flag = false;
        if (applySample) this->applySample(sample);
        return RESULT_OK;
    }

protected:
    // A class that shows a sample text in palette pictures sets it from the record here.
    virtual void applySample(const data::Record&) {}

    TWidget<UiX>& binder() { return binder_; }
    WidgetCore& core() { return core_; }
    // 0 without the Qt widget; else the work is done on it and the answer is 3.
    template <class Work>
    RESULT withUi(Work work) {
        UiX* ui = binder_.ui();
        if (ui == nullptr) return RESULT_NONE;
        work(*ui);
        return RESULT_OK;
    }

private:
    TWidget<UiX> binder_;
    WidgetCore core_;
};

}  // namespace kiv::gui
