#pragma once
// NavigationButtonImpl ("kiv.gui.NavigationButton"): a self-painted navigation entry. Its
// drawing values live in the Qt button; every own operation answers 3, and without the Qt
// button a setter changes nothing and a getter supplies nothing.

#include <string>

#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/uinavgbutton.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class ComponentWeakRef;
class MetaObject;
}  // namespace kiv

namespace kiv::gui {

class NavigationButtonImpl : public WidgetComponent<INavigationButton, UiNavgButton> {
public:
    NavigationButtonImpl(MetaObject* meta, IComponent* parent);
    ~NavigationButtonImpl() override;

    // The text is the Qt button's window title; 0 without the Qt button.
    RESULT setLabel(const std::wstring& label) override;

    RESULT setNavigationStatus(int status) override;
    RESULT navigationStatus(int& out) override;
    RESULT setLinkedComponent(IComponent* component) override;
    // The linked component while it lives, else null.
    IComponent* linkedComponent() const;

    RESULT setImage(const std::wstring& url, int width, int height) override;
    RESULT image(std::wstring& url, int& width, int& height) override;
    RESULT setMargin(int margin) override;
    RESULT margin(int& out) override;
    RESULT setLabelFont(const std::wstring& family, int pointSize, int weight, bool bold,
                        bool italic) override;
    RESULT labelFont(std::wstring& family, int& pointSize, int& weight, bool& bold,
                     bool& italic) override;
    RESULT setLabelColor(const std::string& color) override;
    RESULT labelColor(std::string& out) override;
    RESULT setAsButton(bool asButton) override;
    RESULT asButton(bool& out) override;
    RESULT setHighlightColor(const std::string& color) override;
    RESULT highlightColor(std::string& out) override;
    RESULT setBorder(const std::string& color, int width) override;
    RESULT border(std::string& color, int& width) override;
    RESULT setBkColor(const std::string& color) override;
    RESULT bkColor(std::string& out) override;

    // "kiv.gui.notify.navigation.stylechanged": the style's "background" and "text" colours
    // become the button's background and label colour.
    RESULT onNavigationStyleChanged(const data::Record& style);

    // Without effect.
    RESULT reserved1526() override { return RESULT_OK; }
    RESULT reserved1527() override { return RESULT_OK; }

private:
    // Runs `work` on the Qt button when there is one; 3 either way.
    template <class Work>
    RESULT onButton(Work work) {
        withUi(work);
        return RESULT_OK;
    }

    ComponentWeakRef* linked_ = nullptr;
};

}  // namespace kiv::gui
