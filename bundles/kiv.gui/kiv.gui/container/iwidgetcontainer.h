#pragma once
// kiv::gui::IWidgetContainer ("kiv.gui.IWidgetContainer"): the plain container widget, with a
// box layout, a background colour or image, an as-button look, and the page container that
// shows it as a page ("DesignPageContainer").

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IWidgetContainer : public IWidget {
public:
    KIV_INTERFACE(IWidgetContainer, "kiv.gui.IWidgetContainer")

    virtual RESULT setLayoutType(int type) = 0;
    virtual RESULT layoutType(int& out) = 0;
    virtual RESULT setAsButton(bool asButton, const std::string& hoverColor,
                               const std::string& borderColor, int borderWidth) = 0;
    virtual RESULT asButton(bool& asButton, std::string& hoverColor, std::string& borderColor,
                            int& borderWidth) = 0;
    virtual RESULT setSpacing(unsigned int spacing) = 0;
    virtual RESULT spacing(unsigned int& out) = 0;
    virtual RESULT setContentsMargins(int left, int top, int right, int bottom) = 0;
    virtual RESULT contentsMargins(int& left, int& top, int& right, int& bottom) = 0;
    virtual RESULT setBackgroundColor(const std::string& color) = 0;
    virtual RESULT backgroundColor(std::string& out) = 0;
    virtual RESULT setBackgroundImage(const std::wstring& url) = 0;
    virtual RESULT backgroundImage(std::wstring& out) = 0;
    virtual RESULT setLayoutDirection(int direction) = 0;
    virtual RESULT layoutDirection(int& out) = 0;
    // Plugs the page container into "DesignPageContainer" (only one that offers the feature).
    virtual bool setPageContainer(IComponent* container) = 0;
    virtual bool clearPageContainer() = 0;
    // The layout component, null when there is none.
    virtual RESULT layout(IComponent*& out) = 0;
};

}  // namespace kiv::gui
