#pragma once
// The navigation widgets: kiv::gui::INavigationWidget ("kiv.gui.INavigationWidget", a status
// and a linked component), INavigationButton ("kiv.gui.INavigationButton", a self-painted
// entry), INavigationSpliter ("kiv.gui.INavigationSpliter", a thin separator line) and
// INavigationStyleManage ("kiv.gui.INavigationStyleManage", the process-wide navigation colours).
// Colours travel as colour texts "r,g,b" or "r,g,b,a".

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/basiccomponent.h"

namespace kiv::data {
class RecordRef;
}

namespace kiv::gui {

// Sent with a style record to restyle the navigation widgets.
inline constexpr const char* kNavigationStyleChanged = "kiv.gui.notify.navigation.stylechanged";
inline constexpr const char* kNavigationStyleChangedKey = "#x";

class INavigationWidget : public IWidget {
public:
    KIV_INTERFACE(INavigationWidget, "kiv.gui.INavigationWidget")

    virtual RESULT setNavigationStatus(int status) = 0;
    virtual RESULT navigationStatus(int& out) = 0;
    // Keeps a weak reference to the component (null forgets it).
    virtual RESULT setLinkedComponent(IComponent* component) = 0;
};

class INavigationButton : public INavigationWidget {
public:
    KIV_INTERFACE(INavigationButton, "kiv.gui.INavigationButton")

    virtual RESULT setImage(const std::wstring& url, int width, int height) = 0;
    virtual RESULT image(std::wstring& url, int& width, int& height) = 0;
    virtual RESULT setMargin(int margin) = 0;
    virtual RESULT margin(int& out) = 0;
    virtual RESULT setLabelFont(const std::wstring& family, int pointSize, int weight, bool bold,
                                bool italic) = 0;
    virtual RESULT labelFont(std::wstring& family, int& pointSize, int& weight, bool& bold,
                             bool& italic) = 0;
    virtual RESULT setLabelColor(const std::string& color) = 0;
    virtual RESULT labelColor(std::string& out) = 0;
    virtual RESULT setAsButton(bool asButton) = 0;
    virtual RESULT asButton(bool& out) = 0;
    virtual RESULT setHighlightColor(const std::string& color) = 0;
    virtual RESULT highlightColor(std::string& out) = 0;
    virtual RESULT setBorder(const std::string& color, int width) = 0;
    virtual RESULT border(std::string& color, int& width) = 0;
    virtual RESULT setBkColor(const std::string& color) = 0;
    virtual RESULT bkColor(std::string& out) = 0;

    // Without effect; named by their table position (each class gives the answer).
    virtual RESULT reserved1526() = 0;
    virtual RESULT reserved1527() = 0;
};

class INavigationSpliter : public IWidget {
public:
    KIV_INTERFACE(INavigationSpliter, "kiv.gui.INavigationSpliter")

    // Values above 1 are kept as 1.
    virtual RESULT setScale(float scale) = 0;
    virtual RESULT scale(float& out) = 0;
    virtual RESULT setMargin(int margin) = 0;
    virtual RESULT margin(int& out) = 0;
};

class INavigationStyleManage : public BasicComponent {
public:
    KIV_INTERFACE(INavigationStyleManage, "kiv.gui.INavigationStyleManage")

    // The empty name gives the "default" style; other names leave `out` as it is.
    virtual RESULT style(const std::string& name, data::RecordRef& out) = 0;
};

}  // namespace kiv::gui
