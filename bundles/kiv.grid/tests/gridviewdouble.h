#pragma once
// A grid view for the engine's tests: every widget operation answers 0; it counts the updates,
// canvases, hover clearings and repaint reports asked of it, reports itself visible when told,
// hands out a canvas of its own image and holds an optional focus group.

#include <QImage>
#include <list>
#include <string>
#include <vector>

#include "kiv.grid/igridview.h"
#include "kiv/data/record.h"

namespace gridtest {

class GridViewDouble : public kiv::grid::IGridView {
public:
    int updates = 0;
    int canvases = 0;
    int hoverClears = 0;
    int repaintReports = 0;
    int focusRequests = 0;
    bool visible = true;
    kiv::IComponent* group = nullptr;
    QImage image{200, 200, QImage::Format_ARGB32};

    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    kiv::IComponent* getPlug(const std::string&) override { return nullptr; }
    bool getPlugs(const std::string&, std::vector<kiv::IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, kiv::IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, kiv::IComponent*) override {}
    bool isReady() override { return true; }
    kiv::RESULT onRunLater(const std::list<kiv::data::Variant>&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT write(kiv::data::Record&) override { return kiv::RESULT_OK; }
    kiv::RESULT read(const kiv::data::Record&) override { return kiv::RESULT_OK; }
    kiv::RESULT setProperty(const std::string&, const kiv::data::Record&,
                            const kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
    kiv::RESULT getProperty(const std::string&, kiv::data::Record&, kiv::Order&) override {
        return kiv::RESULT_NO_PROPERTY;
    }
    void onInstallPlug(const std::string&, kiv::IComponent*) override {}
    void onUninstallPlug(const std::string&, kiv::IComponent*) override {}

    kiv::RESULT update() override {
        ++updates;
        return kiv::RESULT_OK;
    }
    kiv::RESULT setFocus() override {
        ++focusRequests;
        return kiv::RESULT_OK;
    }
    kiv::RESULT isVisible(bool& out) override {
        out = visible;
        return kiv::RESULT_OK;
    }
    kiv::RESULT stackUnder(kiv::IComponent*) override { return kiv::RESULT_OK; }
    kiv::IComponent* focusGroup() override { return group; }
    kiv::RESULT canvas(int, int, int, int, bool, kiv::grid::GridCanvas& out) override {
        ++canvases;
        out.view = this;
        out.image = &image;
        out.width = image.width();
        out.height = image.height();
        return kiv::RESULT_OK;
    }

    kiv::RESULT setId(const std::string&) override { return kiv::RESULT_NONE; }
    kiv::RESULT id(std::string&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setLabel(const std::wstring&) override { return kiv::RESULT_NONE; }
    kiv::RESULT label(std::wstring&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setIconId(const std::string&) override { return kiv::RESULT_NONE; }
    kiv::RESULT iconId(std::string&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setToolTip(const std::wstring&) override { return kiv::RESULT_NONE; }
    kiv::RESULT toolTip(std::wstring&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setEnabled(bool) override { return kiv::RESULT_NONE; }
    kiv::RESULT isEnabled(bool&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setVisible(bool) override { return kiv::RESULT_NONE; }
    kiv::RESULT setRecord(const kiv::data::Record&) override { return kiv::RESULT_NONE; }
    kiv::RESULT record(kiv::data::Record&) override { return kiv::RESULT_NONE; }
    kiv::RESULT actionHandle(unsigned long long&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setAcceptDrops(bool) override { return kiv::RESULT_NONE; }
    kiv::RESULT acceptDrops(bool&) override { return kiv::RESULT_NONE; }
    kiv::RESULT hasFocus(bool&) override { return kiv::RESULT_NONE; }
    kiv::RESULT frameSize(int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT size(int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT frameGeometry(int&, int&, int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setGeometry(int, int, int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT geometry(int&, int&, int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setMinSize(int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT minSize(int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setMaxSize(int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT maxSize(int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT isFullScreen(bool&) override { return kiv::RESULT_NONE; }
    kiv::RESULT width(int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT height(int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setSizeHint(int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT sizeHint(int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setMinimumSizeHint(int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT minimumSizeHint(int&, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setStyleSheet(const std::string&) override { return kiv::RESULT_NONE; }
    kiv::RESULT styleSheet(std::string&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setFont(kiv::IComponent*) override { return kiv::RESULT_NONE; }
    kiv::RESULT setLayout(kiv::IComponent*) override { return kiv::RESULT_NONE; }
    kiv::RESULT setSizePolicy(int, int, unsigned int, unsigned int) override
        { return kiv::RESULT_NONE; }
    kiv::RESULT sizePolicy(int&, int&, unsigned int&, unsigned int&) override
        { return kiv::RESULT_NONE; }
    kiv::IComponent* designUiComponent() override { return nullptr; }
    kiv::RESULT create(kiv::IComponent*) override { return kiv::RESULT_NONE; }
    kiv::RESULT ownsAction(const kiv::Feature&) override { return kiv::RESULT_NONE; }
    kiv::RESULT setActionFeature(const kiv::Feature&) override { return kiv::RESULT_NONE; }
    kiv::RESULT addChild(const kiv::Feature&) override { return kiv::RESULT_NONE; }
    kiv::RESULT startTimer(int, int&) override { return kiv::RESULT_NONE; }
    kiv::RESULT killTimer(int) override { return kiv::RESULT_NONE; }
    kiv::RESULT move(int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT updateGeometry() override { return kiv::RESULT_NONE; }
    kiv::RESULT resize(int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT show() override { return kiv::RESULT_NONE; }
    kiv::RESULT showFullScreen() override { return kiv::RESULT_NONE; }
    kiv::RESULT showMaximized() override { return kiv::RESULT_NONE; }
    kiv::RESULT showMinimized() override { return kiv::RESULT_NONE; }
    kiv::RESULT showNormal() override { return kiv::RESULT_NONE; }
    kiv::RESULT hide() override { return kiv::RESULT_NONE; }
    kiv::RESULT createWidget(kiv::IComponent*) override { return kiv::RESULT_NONE; }
    kiv::RESULT setMask(int, int, int, int) override { return kiv::RESULT_NONE; }
    kiv::RESULT clearMask() override { return kiv::RESULT_NONE; }
    kiv::RESULT setMouseFocus() override { return kiv::RESULT_NONE; }
    kiv::RESULT renderToImage(int, int, const kiv::data::Record&, kiv::IComponent*&) override {
        return kiv::RESULT_NONE;
    }
    kiv::RESULT createForUiDesign(int, int, const kiv::data::Record&, bool, int,
                                  kiv::IComponent*&, bool&) override {
        return kiv::RESULT_NONE;
    }
    bool setFocusGroup(kiv::IComponent*) override { return false; }
    bool clearFocusGroup() override { return false; }
    kiv::RESULT focusNotify() override { return kiv::RESULT_NONE; }
    kiv::RESULT focusNotifyAlt() override { return kiv::RESULT_NONE; }
    kiv::RESULT setScale(float) override { return kiv::RESULT_NONE; }
    kiv::RESULT scale(float&) override { return kiv::RESULT_NONE; }
    kiv::IComponent* viewModel() override { return nullptr; }
    kiv::IComponent* background() override { return nullptr; }
    bool setViewModel(kiv::IComponent*) override { return false; }
    bool clearViewModel() override { return false; }
    kiv::RESULT nextId(unsigned long long&) override { return kiv::RESULT_NONE; }
    kiv::RESULT repaint() override { return kiv::RESULT_NONE; }
    kiv::RESULT relayout(unsigned long long) override { return kiv::RESULT_NONE; }
    kiv::RESULT reservedGridViewOperation1() override { return kiv::RESULT_NONE; }
    kiv::RESULT clearHover() override {
        ++hoverClears;
        return kiv::RESULT_OK;
    }
    kiv::RESULT isPainting() override { return kiv::RESULT_NONE; }
    kiv::RESULT gridRepainted(kiv::IComponent*) override {
        ++repaintReports;
        return kiv::RESULT_OK;
    }
};

}  // namespace gridtest
