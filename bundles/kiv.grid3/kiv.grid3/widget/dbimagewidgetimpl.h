#pragma once
// DBImageWidgetImpl: the data-bound image widget. It has no Qt widget and keeps nothing but its
// "DataView" slot: every widget, image and data operation answers 3 without effect and leaves
// its outputs as they were, except the style sheet and "Antialias", which answer 0. It
// registers with no DB view.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "kiv.grid3/data/dataviewslot.h"
#include "kiv.grid3/idbimagewidget.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBImageWidgetImpl : public kit::PropertiesByName<IDBImageWidget> {
public:
    DBImageWidgetImpl(MetaObject* meta, IComponent* parent);
    ~DBImageWidgetImpl() override;

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return dataView_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return DataViewSlot::canInstall(name, plug) && installDataView(plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        if (DataViewSlot::canUninstall(name, plug)) uninstallDataView(plug);
    }
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

    // kiv::gui::IWidget, kiv::gui::ICustomWidget, kiv::gui::IImageWidget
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
    RESULT setStyleSheet(const std::string&) override { return RESULT_NONE; }
    RESULT styleSheet(std::string&) override { return RESULT_NONE; }
    RESULT setFont(IComponent*) override { return RESULT_OK; }
    RESULT setLayout(IComponent*) override { return RESULT_OK; }
    RESULT setSizePolicy(int, int, unsigned int, unsigned int) override { return RESULT_OK; }
    RESULT sizePolicy(int&, int&, unsigned int&, unsigned int&) override { return RESULT_OK; }
    IComponent* designUiComponent() override { return this; }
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
    RESULT renderToImage(int, int, const data::Record&, IComponent*&) override { return RESULT_OK; }
    RESULT createForUiDesign(int, int, const data::Record&, bool, int, IComponent*&,
           bool&) override { return RESULT_OK; }
    RESULT setFixedHeight(int) override { return RESULT_OK; }
    RESULT setFixedWidth(int) override { return RESULT_OK; }
    RESULT setFixedSize(int, int) override { return RESULT_OK; }
    RESULT setAntialias(bool) override { return RESULT_NONE; }
    RESULT antialias(bool&) override { return RESULT_NONE; }
    RESULT setImageURL(const std::string&) override { return RESULT_OK; }
    RESULT imageURL(std::string&) override { return RESULT_OK; }
    RESULT setDrawImageMode(int) override { return RESULT_OK; }
    RESULT drawImageMode(int&) override { return RESULT_OK; }
    RESULT setImageData(const std::vector<std::uint8_t>&, int, int,
           int) override { return RESULT_OK; }
    RESULT loadPreviewImage(const std::wstring&) override { return RESULT_OK; }

    // kiv::grid3::IDBImageWidget
    RESULT fieldName(std::wstring&) override { return RESULT_OK; }
    RESULT setFieldName(const std::wstring&) override { return RESULT_OK; }
    bool installDataView(IComponent* view) override { return dataView_.plug(view); }
    bool uninstallDataView(IComponent*) override { return dataView_.unplug(); }
    RESULT onDataViewCursorChange(const std::string&) override { return RESULT_OK; }
    RESULT onDataViewRedraw() override { return RESULT_OK; }
    RESULT onDataViewRegen() override { return RESULT_OK; }
    RESULT onDataViewValid() override { return RESULT_OK; }
    RESULT onDataViewInvalid() override { return RESULT_OK; }

private:
    DataViewSlot dataView_;
};

}  // namespace kiv::grid3
