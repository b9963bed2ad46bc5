#pragma once
// The operations of kiv::gui::IWidget as every widget class has them, over the component's
// binder and its Qt widget. WidgetComponent forwards to it; a class overrides an operation in
// its component class where it differs.

#include <QWidget>
#include <string>

#include "kiv.gui/widget/nativewidget.h"
#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {
class Feature;
class IComponent;
namespace data {
class Record;
}  // namespace data
}  // namespace kiv

namespace kiv::gui {

class IWidget;
class WidgetBinder;

class KIV_API WidgetCore {
public:
    WidgetCore(IWidget& self, WidgetBinder& binder) : self_(self), binder_(binder) {}

    QWidget* widget() const;

    RESULT setId(const std::string& id);
    RESULT id(std::string& out) const;
    RESULT setLabel(const std::wstring& label);
    RESULT label(std::wstring& out) const;
    RESULT setIconId(const std::string& iconId);
    RESULT iconId(std::string& out) const;
    RESULT setToolTip(const std::wstring& text);
    RESULT toolTip(std::wstring& out) const;
    RESULT setEnabled(bool enabled);
    RESULT isEnabled(bool& out) const;
    RESULT setVisible(bool visible);
    RESULT isVisible(bool& out) const;
    RESULT setRecord(const data::Record& record);
    RESULT record(data::Record& out) const;
    RESULT actionHandle(unsigned long long& out) const;
    RESULT setAcceptDrops(bool accept);
    RESULT acceptDrops(bool& out) const;
    RESULT hasFocus(bool& out) const;
    RESULT frameSize(int& width, int& height) const;
    RESULT size(int& width, int& height) const;
    RESULT frameGeometry(int& left, int& top, int& width, int& height) const;
    RESULT setGeometry(int left, int top, int width, int height);
    RESULT geometry(int& left, int& top, int& width, int& height) const;
    RESULT setMinSize(int width, int height);
    RESULT minSize(int& width, int& height) const;
    RESULT setMaxSize(int width, int height);
    RESULT maxSize(int& width, int& height) const;
    RESULT isFullScreen(bool& out) const;
    RESULT width(int& out) const;
    RESULT height(int& out) const;
    RESULT sizeHint(int& width, int& height) const;
    RESULT minimumSizeHint(int& width, int& height) const;
    RESULT setStyleSheet(const std::string& styleSheet);
    RESULT styleSheet(std::string& out) const;
    RESULT setFont(IComponent* font);
    RESULT setLayout(IComponent* layout);
    RESULT setSizePolicy(int horizontal, int vertical, unsigned int horizontalStretch,
                         unsigned int verticalStretch);
    RESULT sizePolicy(int& horizontal, int& vertical, unsigned int& horizontalStretch,
                      unsigned int& verticalStretch) const;
    RESULT ownsAction(const Feature& action) const;
    RESULT setActionFeature(const Feature& action);
    // Re-parents the child's Qt widget into this one; with `intoLayout` also adds it to this
    // widget's layout when it has one.
    RESULT addChild(const Feature& child, bool intoLayout);
    RESULT startTimer(int interval, int& timerId);
    RESULT killTimer(int timerId);
    RESULT move(int x, int y);
    RESULT update();
    RESULT updateGeometry();
    RESULT resize(int width, int height);
    RESULT setFocus();
    RESULT show();
    RESULT showFullScreen();
    RESULT showMaximized();
    RESULT showMinimized();
    RESULT showNormal();
    RESULT hide();
    RESULT stackUnder(IComponent* other);
    RESULT setMask(int left, int top, int right, int bottom);
    RESULT clearMask();
    RESULT setMouseFocus();
    // Asks the image component to take a picture of the widget.
    RESULT grabInto(IComponent* image);

    // The Qt widget that createWidget places the widget under: the given component's, else the
    // nearest widget ancestor's; null for a top-level widget.
    QWidget* parentWidgetFor(IComponent* parent) const;

private:
    // 0 without a Qt widget; else the work is done on it and the answer is 3.
    template <class Work>
    RESULT withWidget(Work work) const;

    IWidget& self_;
    WidgetBinder& binder_;
};

}  // namespace kiv::gui
