#pragma once
// WidgetAgentImpl ("kiv.gui.WidgetAgent"): the widget agent. Its native object is the foreign
// widget; a watcher object placed under that widget clears the agent when Qt destroys it. Only
// the style sheet reaches the widget; the other widget operations do nothing (the action's
// operations and the size hints answer 0, the rest 3).

#include <QObject>

#include "kiv.gui/widget/iwidgetagent.h"
#include "kiv/kit/accessors.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class WidgetAgentImpl : public kit::PropertiesByName<IWidgetAgent> {
public:
    // Lives under the foreign widget and tells the agent when the widget goes.
    class UiAgent : public QObject {
    public:
        UiAgent(QWidget* widget, WidgetAgentImpl* agent);
        ~UiAgent() override;
        void forgetAgent() { agent_ = nullptr; }

    private:
        WidgetAgentImpl* agent_;
    };

    WidgetAgentImpl(MetaObject* meta, IComponent* parent);
    ~WidgetAgentImpl() override;

    RESULT setWidget(QWidget* widget) override;

    // kiv::IComponent
    void onParentChanged() override {}
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(widget_); }
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string&, std::vector<IComponent*>&) override { return false; }
    bool installPlugToSlot(const std::string&, IComponent*) override { return false; }
    void uninstallPlugFromSlot(const std::string&, IComponent*) override {}
    bool isReady() override { return true; }
    RESULT onRunLater(const std::list<data::Variant>&) override { return RESULT_OK; }
    RESULT write(data::Record&) override { return RESULT_OK; }
    RESULT read(const data::Record&) override { return RESULT_OK; }
    void onInstallPlug(const std::string&, IComponent*) override {}
    void onUninstallPlug(const std::string&, IComponent*) override {}

    // kiv::gui::IWidget: the agent has no action.
    RESULT setId(const std::string&) override { return RESULT_NONE; }
    RESULT id(std::string&) override { return RESULT_NONE; }
    RESULT setLabel(const std::wstring&) override { return RESULT_NONE; }
    RESULT label(std::wstring&) override { return RESULT_NONE; }
    RESULT setIconId(const std::string&) override { return RESULT_NONE; }
    RESULT iconId(std::string&) override { return RESULT_NONE; }
    RESULT setToolTip(const std::wstring&) override { return RESULT_NONE; }
    RESULT toolTip(std::wstring&) override { return RESULT_NONE; }
    RESULT setEnabled(bool) override { return RESULT_NONE; }
    RESULT isEnabled(bool&) override { return RESULT_NONE; }
    RESULT setVisible(bool) override { return RESULT_NONE; }
    RESULT isVisible(bool&) override { return RESULT_NONE; }
    RESULT setRecord(const data::Record&) override { return RESULT_NONE; }
    RESULT record(data::Record&) override { return RESULT_NONE; }
    RESULT actionHandle(unsigned long long&) override { return RESULT_NONE; }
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
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setStyleSheet(const std::string& styleSheet) override;
    RESULT styleSheet(std::string& out) override;
    RESULT setFont(IComponent*) override { return RESULT_OK; }
    RESULT setLayout(IComponent*) override { return RESULT_OK; }
    RESULT setSizePolicy(int, int, unsigned int, unsigned int) override { return RESULT_OK; }
    RESULT sizePolicy(int&, int&, unsigned int&, unsigned int&) override { return RESULT_OK; }
    IComponent* designUiComponent() override { return this; }
    RESULT create(IComponent*) override { return RESULT_NONE; }
    RESULT ownsAction(const Feature&) override { return RESULT_NONE; }
    RESULT setActionFeature(const Feature&) override { return RESULT_NONE; }
    RESULT addChild(const Feature&) override { return RESULT_NONE; }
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
        return RESULT_NONE;
    }
    RESULT createForUiDesign(int, int, const data::Record&, bool, int, IComponent*& widget,
                             bool&) override {
        widget = nullptr;
        return RESULT_NONE;
    }

private:
    // The widget and its watcher are forgotten; the watcher goes, the widget stays.
    void letGo();

    QWidget* widget_ = nullptr;
    UiAgent* watcher_ = nullptr;
};

}  // namespace kiv::gui
