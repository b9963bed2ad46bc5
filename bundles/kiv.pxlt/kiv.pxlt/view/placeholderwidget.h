#pragma once
// PlaceholderWidget<Interface>: a document focus widget that is only a name for now. Every
// operation of its interfaces answers 3 and does nothing (those that give a component give
// null), it never makes a Qt widget; only its "FocusGroup" and "Application" slots are real.

#include <string>
#include <vector>

#include "kiv.gui/container/ifocus.h"
#include "kiv.pxlt/idocumentwidget.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::pxlt {

template <class Interface>
class PlaceholderWidget : public kit::PropertiesByName<Interface> {
public:
    using OwnInterface = Interface;

    PlaceholderWidget(MetaObject* meta, IComponent* parent) {
        this->runtimeData().create(meta, this, parent, true);
    }
    ~PlaceholderWidget() override {
        slots_.unplugAll();
        this->runtimeData().release();
    }

    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    bool isReady() override { return true; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    // Neither slot has a reaction of its own.
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}
    IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return slots_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* component) override {
        return slots_.install(name, component);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* component) override {
        slots_.uninstall(name, component);
    }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }

    // kiv::gui::IWidget
    RESULT setId(const std::string&) override { return RESULT_OK; }
    RESULT id(std::string&) override { return RESULT_OK; }
    RESULT setLabel(const std::wstring&) override { return RESULT_OK; }
    RESULT label(std::wstring&) override { return RESULT_OK; }
    RESULT setIconId(const std::string&) override { return RESULT_OK; }
    RESULT iconId(std::string&) override { return RESULT_OK; }
    RESULT setToolTip(const std::wstring&) override { return RESULT_OK; }
    RESULT toolTip(std::wstring&) override { return RESULT_OK; }
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT isEnabled(bool&) override { return RESULT_OK; }
    RESULT setVisible(bool) override { return RESULT_OK; }
    RESULT isVisible(bool&) override { return RESULT_OK; }
    RESULT setRecord(const data::Record&) override { return RESULT_OK; }
    RESULT record(data::Record&) override { return RESULT_OK; }
    RESULT actionHandle(unsigned long long&) override { return RESULT_OK; }
    RESULT setAcceptDrops(bool) override { return RESULT_OK; }
    RESULT acceptDrops(bool&) override { return RESULT_OK; }
    RESULT hasFocus(bool&) override { return RESULT_OK; }
    RESULT frameSize(int&, int&) override { return RESULT_OK; }
    RESULT size(int&, int&) override { return RESULT_OK; }
    RESULT frameGeometry(int&, int&, int&, int&) override { return RESULT_OK; }
    RESULT setGeometry(int, int, int, int) override { return RESULT_OK; }
    RESULT geometry(int&, int&, int&, int&) override { return RESULT_OK; }
    RESULT setMinSize(int, int) override { return RESULT_OK; }
    RESULT minSize(int&, int&) override { return RESULT_OK; }
    RESULT setMaxSize(int, int) override { return RESULT_OK; }
    RESULT maxSize(int&, int&) override { return RESULT_OK; }
    RESULT isFullScreen(bool&) override { return RESULT_OK; }
    RESULT width(int&) override { return RESULT_OK; }
    RESULT height(int&) override { return RESULT_OK; }
    RESULT setSizeHint(int, int) override { return RESULT_OK; }
    RESULT sizeHint(int&, int&) override { return RESULT_OK; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_OK; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_OK; }
    RESULT setStyleSheet(const std::string&) override { return RESULT_OK; }
    RESULT styleSheet(std::string&) override { return RESULT_OK; }
    RESULT setFont(IComponent*) override { return RESULT_OK; }
    RESULT setLayout(IComponent*) override { return RESULT_OK; }
    RESULT setSizePolicy(int, int, unsigned int, unsigned int) override { return RESULT_OK; }
    RESULT sizePolicy(int&, int&, unsigned int&, unsigned int&) override { return RESULT_OK; }
    IComponent* designUiComponent() override { return nullptr; }
    RESULT create(IComponent*) override { return RESULT_OK; }
    RESULT ownsAction(const Feature&) override { return RESULT_OK; }
    RESULT setActionFeature(const Feature&) override { return RESULT_OK; }
    RESULT addChild(const Feature&) override { return RESULT_OK; }
    RESULT startTimer(int, int&) override { return RESULT_OK; }
    RESULT killTimer(int) override { return RESULT_OK; }
    RESULT move(int, int) override { return RESULT_OK; }
    RESULT update() override { return RESULT_OK; }
    RESULT updateGeometry() override { return RESULT_OK; }
    RESULT resize(int, int) override { return RESULT_OK; }
    RESULT setFocus() override { return RESULT_OK; }
    RESULT show() override { return RESULT_OK; }
    RESULT showFullScreen() override { return RESULT_OK; }
    RESULT showMaximized() override { return RESULT_OK; }
    RESULT showMinimized() override { return RESULT_OK; }
    RESULT showNormal() override { return RESULT_OK; }
    RESULT hide() override { return RESULT_OK; }
    RESULT createWidget(IComponent*) override { return RESULT_OK; }
    RESULT stackUnder(IComponent*) override { return RESULT_OK; }
    RESULT setMask(int, int, int, int) override { return RESULT_OK; }
    RESULT clearMask() override { return RESULT_OK; }
    RESULT setMouseFocus() override { return RESULT_OK; }
    RESULT renderToImage(int, int, const data::Record&, IComponent*& image) override {
        image = nullptr;
        return RESULT_OK;
    }
    RESULT createForUiDesign(int, int, const data::Record&, bool, int, IComponent*& widget,
                             bool& flag) override {
        widget = nullptr;
        flag = false;
        return RESULT_OK;
    }

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    // The document widget list
    RESULT setStyleUrl(const std::string&) override { return RESULT_OK; }
    RESULT title(std::wstring&) override { return RESULT_OK; }
    RESULT documentType(std::wstring&) override { return RESULT_OK; }
    RESULT documentUrl(std::wstring&, data::Record&) override { return RESULT_OK; }
    RESULT setDocumentUrl(const std::wstring&, const data::Record&) override { return RESULT_OK; }
    RESULT isChanged(bool&) override { return RESULT_OK; }
    RESULT isCloseable(bool&) override { return RESULT_OK; }
    RESULT tooltip(std::wstring&) override { return RESULT_OK; }
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return nullptr; }
    IComponent* application() override { return nullptr; }
    bool plugApplication(IComponent* application) override {
        return application_.plug(application);
    }
    bool unplugApplication() override { return application_.unplug(); }
    RESULT createEditor() override { return RESULT_OK; }
    RESULT loadDocument() override { return RESULT_OK; }
    RESULT canClose(bool&) override { return RESULT_OK; }
    RESULT reserved190() override { return RESULT_OK; }
    RESULT reserved191() override { return RESULT_OK; }
    RESULT reserved192() override { return RESULT_OK; }
    RESULT reserved193() override { return RESULT_OK; }
    RESULT reserved194(void*, void*) override { return RESULT_OK; }
    RESULT onWidgetEvent(int) override { return RESULT_OK; }
    RESULT onSearch(const std::wstring&, int) override { return RESULT_OK; }
    RESULT onWidgetNotify(void*, void*, bool) override { return RESULT_OK; }

    IComponent* focusGroup() const { return focusGroup_.component(); }
    IComponent* pluggedApplication() const { return application_.component(); }

private:
    PlugSlotS<gui::IFocusGroup> focusGroup_{"FocusGroup", this};
    PlugSlotS<workbench::IApplication> application_{"Application", this};
    kit::PlugTable slots_ = kit::PlugTable()
                                .slot(focusGroup_, gui::IFocusGroup::kInterfaceId)
                                .slot(application_, workbench::IApplication::kInterfaceId);
};

// The data editor and the image view: placeholders until they get a behaviour of their own.
class DataEditorImpl final : public PlaceholderWidget<IDataEditor> {
public:
    using PlaceholderWidget::PlaceholderWidget;
};

class ImageViewImpl final : public PlaceholderWidget<IImageView> {
public:
    using PlaceholderWidget::PlaceholderWidget;
};

}  // namespace kiv::pxlt
