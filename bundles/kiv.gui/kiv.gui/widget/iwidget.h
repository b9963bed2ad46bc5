#pragma once
// kiv::gui::IWidget ("kiv.gui.IWidget"): the interface of every widget component. Its
// operations follow those of kiv::IComponent in this order; widget interfaces append theirs
// after it. Each answers 3 when done and 0 when nothing was done, in particular while the
// component has no Qt widget; outputs are written only with 3.

#include <string>

#include "kiv.gui/widget/interfacehandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv {
class Feature;
}  // namespace kiv

namespace kiv::gui {

class IWidget : public IComponent {
public:
    KIV_INTERFACE(IWidget, "kiv.gui.IWidget")

    // The action keeps id, icon id and data record: these work without a Qt widget.
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT id(std::string& out) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT label(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& iconId) = 0;
    virtual RESULT iconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& text) = 0;
    virtual RESULT toolTip(std::wstring& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT isEnabled(bool& out) = 0;
    virtual RESULT setVisible(bool visible) = 0;
    virtual RESULT isVisible(bool& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT record(data::Record& out) = 0;
    // The number of the widget's action among the live action handles (kiv::findActionHandle).
    virtual RESULT actionHandle(unsigned long long& out) = 0;
    virtual RESULT setAcceptDrops(bool accept) = 0;
    virtual RESULT acceptDrops(bool& out) = 0;
    virtual RESULT hasFocus(bool& out) = 0;
    virtual RESULT frameSize(int& width, int& height) = 0;
    virtual RESULT size(int& width, int& height) = 0;
    virtual RESULT frameGeometry(int& left, int& top, int& width, int& height) = 0;
    virtual RESULT setGeometry(int left, int top, int width, int height) = 0;
    virtual RESULT geometry(int& left, int& top, int& width, int& height) = 0;
    virtual RESULT setMinSize(int width, int height) = 0;
    virtual RESULT minSize(int& width, int& height) = 0;
    virtual RESULT setMaxSize(int width, int height) = 0;
    virtual RESULT maxSize(int& width, int& height) = 0;
    virtual RESULT isFullScreen(bool& out) = 0;
    virtual RESULT width(int& out) = 0;
    virtual RESULT height(int& out) = 0;
    virtual RESULT setSizeHint(int width, int height) = 0;
    virtual RESULT sizeHint(int& width, int& height) = 0;
    virtual RESULT setMinimumSizeHint(int width, int height) = 0;
    virtual RESULT minimumSizeHint(int& width, int& height) = 0;
    virtual RESULT setStyleSheet(const std::string& styleSheet) = 0;
    virtual RESULT styleSheet(std::string& out) = 0;
    virtual RESULT setFont(IComponent* font) = 0;
    virtual RESULT setLayout(IComponent* layout) = 0;
    virtual RESULT setSizePolicy(int horizontal, int vertical, unsigned int horizontalStretch,
                                 unsigned int verticalStretch) = 0;
    virtual RESULT sizePolicy(int& horizontal, int& vertical, unsigned int& horizontalStretch,
                              unsigned int& verticalStretch) = 0;
    // The component the form designer edits for this widget.
    virtual IComponent* designUiComponent() = 0;
    virtual RESULT create(IComponent* parent) = 0;
    virtual RESULT ownsAction(const Feature& action) = 0;
    virtual RESULT setActionFeature(const Feature& action) = 0;
    virtual RESULT addChild(const Feature& child) = 0;
    virtual RESULT startTimer(int interval, int& timerId) = 0;
    virtual RESULT killTimer(int timerId) = 0;
    virtual RESULT move(int x, int y) = 0;
    virtual RESULT update() = 0;
    virtual RESULT updateGeometry() = 0;
    virtual RESULT resize(int width, int height) = 0;
    virtual RESULT setFocus() = 0;
    virtual RESULT show() = 0;
    virtual RESULT showFullScreen() = 0;
    virtual RESULT showMaximized() = 0;
    virtual RESULT showMinimized() = 0;
    virtual RESULT showNormal() = 0;
    virtual RESULT hide() = 0;
    virtual RESULT createWidget(IComponent* parent) = 0;
    virtual RESULT stackUnder(IComponent* other) = 0;
    virtual RESULT setMask(int left, int top, int right, int bottom) = 0;
    virtual RESULT clearMask() = 0;
    virtual RESULT setMouseFocus() = 0;
    virtual RESULT renderToImage(int width, int height, const data::Record& sample,
                                 IComponent*& image) = 0;
    // The widget itself sized as a live sample for the form designer.
    virtual RESULT createForUiDesign(int width, int height, const data::Record& sample,
                                     bool applySample, int reserved, IComponent*& widget,
                                     bool& flag) = 0;
};

// The typed handle of a widget component.
using Widget = InterfaceHandle<IWidget>;

}  // namespace kiv::gui
