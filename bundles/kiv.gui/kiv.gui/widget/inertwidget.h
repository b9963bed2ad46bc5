#pragma once
// InertWidget<Interface>: a widget component with no Qt widget whose every kiv::gui::IWidget
// operation does nothing and answers a fixed result, by group (InertAnswers, 3 unless told).
// Outputs are left as they were, except that the operations which give a component give null
// (and the design sample's flag false). Its component part keeps nothing: no parent reaction,
// owner 0, always ready, no plug slots ("designUiComponent" answers designUiComponent(), which
// is the widget itself), reading and writing records does nothing. A class overrides what it
// really does; properties by name are left to it (kit::PropertiesByName).

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

// What an inert widget's operations answer, by group.
struct InertAnswers {
    RESULT action = RESULT_OK;      // setId to actionHandle, create to addChild
    RESULT sizeHints = RESULT_OK;   // setSizeHint to minimumSizeHint
    RESULT styleSheet = RESULT_OK;  // setStyleSheet, styleSheet
    RESULT samples = RESULT_OK;     // renderToImage, createForUiDesign
    RESULT others = RESULT_OK;      // every other widget operation

    static InertAnswers all(RESULT answer) { return {answer, answer, answer, answer, answer}; }
};

template <class Interface>
class InertWidget : public Interface {
public:
    explicit InertWidget(const InertAnswers& answers = {}) : answers_(answers) {}

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return 0; }
    IComponent* getPlug(const std::string& name) override {
        return name == "designUiComponent" ? this->designUiComponent() : nullptr;
    }
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

    // kiv::gui::IWidget: the action's operations
    RESULT setId(const std::string&) override { return answers_.action; }
    RESULT id(std::string&) override { return answers_.action; }
    RESULT setLabel(const std::wstring&) override { return answers_.action; }
    RESULT label(std::wstring&) override { return answers_.action; }
    RESULT setIconId(const std::string&) override { return answers_.action; }
    RESULT iconId(std::string&) override { return answers_.action; }
    RESULT setToolTip(const std::wstring&) override { return answers_.action; }
    RESULT toolTip(std::wstring&) override { return answers_.action; }
    RESULT setEnabled(bool) override { return answers_.action; }
    RESULT isEnabled(bool&) override { return answers_.action; }
    RESULT setVisible(bool) override { return answers_.action; }
    RESULT isVisible(bool&) override { return answers_.action; }
    RESULT setRecord(const data::Record&) override { return answers_.action; }
    RESULT record(data::Record&) override { return answers_.action; }
    RESULT actionHandle(unsigned long long&) override { return answers_.action; }
    RESULT create(IComponent*) override { return answers_.action; }
    RESULT ownsAction(const Feature&) override { return answers_.action; }
    RESULT setActionFeature(const Feature&) override { return answers_.action; }
    RESULT addChild(const Feature&) override { return answers_.action; }

    // Size hints and style sheet
    RESULT setSizeHint(int, int) override { return answers_.sizeHints; }
    RESULT sizeHint(int&, int&) override { return answers_.sizeHints; }
    RESULT setMinimumSizeHint(int, int) override { return answers_.sizeHints; }
    RESULT minimumSizeHint(int&, int&) override { return answers_.sizeHints; }
    RESULT setStyleSheet(const std::string&) override { return answers_.styleSheet; }
    RESULT styleSheet(std::string&) override { return answers_.styleSheet; }

    // Samples for the form designer
    IComponent* designUiComponent() override { return this; }
    RESULT renderToImage(int, int, const data::Record&, IComponent*& image) override {
        image = nullptr;
        return answers_.samples;
    }
    RESULT createForUiDesign(int, int, const data::Record&, bool, int, IComponent*& widget,
                             bool& flag) override {
        widget = nullptr;
        flag = false;
        return answers_.samples;
    }

    // The others: focus, geometry, sizes, layout, timers, showing
    RESULT setAcceptDrops(bool) override { return answers_.others; }
    RESULT acceptDrops(bool&) override { return answers_.others; }
    RESULT hasFocus(bool&) override { return answers_.others; }
    RESULT frameSize(int&, int&) override { return answers_.others; }
    RESULT size(int&, int&) override { return answers_.others; }
    RESULT frameGeometry(int&, int&, int&, int&) override { return answers_.others; }
    RESULT setGeometry(int, int, int, int) override { return answers_.others; }
    RESULT geometry(int&, int&, int&, int&) override { return answers_.others; }
    RESULT setMinSize(int, int) override { return answers_.others; }
    RESULT minSize(int&, int&) override { return answers_.others; }
    RESULT setMaxSize(int, int) override { return answers_.others; }
    RESULT maxSize(int&, int&) override { return answers_.others; }
    RESULT isFullScreen(bool&) override { return answers_.others; }
    RESULT width(int&) override { return answers_.others; }
    RESULT height(int&) override { return answers_.others; }
    RESULT setFont(IComponent*) override { return answers_.others; }
    RESULT setLayout(IComponent*) override { return answers_.others; }
    RESULT setSizePolicy(int, int, unsigned int, unsigned int) override { return answers_.others; }
    RESULT sizePolicy(int&, int&, unsigned int&, unsigned int&) override { return answers_.others; }
    RESULT startTimer(int, int&) override { return answers_.others; }
    RESULT killTimer(int) override { return answers_.others; }
    RESULT move(int, int) override { return answers_.others; }
    RESULT update() override { return answers_.others; }
    RESULT updateGeometry() override { return answers_.others; }
    RESULT resize(int, int) override { return answers_.others; }
    RESULT setFocus() override { return answers_.others; }
    RESULT show() override { return answers_.others; }
    RESULT showFullScreen() override { return answers_.others; }
    RESULT showMaximized() override { return answers_.others; }
    RESULT showMinimized() override { return answers_.others; }
    RESULT showNormal() override { return answers_.others; }
    RESULT hide() override { return answers_.others; }
    RESULT createWidget(IComponent*) override { return answers_.others; }
    RESULT stackUnder(IComponent*) override { return answers_.others; }
    RESULT setMask(int, int, int, int) override { return answers_.others; }
    RESULT clearMask() override { return answers_.others; }
    RESULT setMouseFocus() override { return answers_.others; }

private:
    InertAnswers answers_;
};

}  // namespace kiv::gui
