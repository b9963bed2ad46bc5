/*
 * Forwards the navigation button's operations to its Qt button, which holds the drawing values, so
 * getters read back from there and nothing is mirrored here. Most calls go through onButton(),
 * which hides a missing Qt button from the caller; setLabel() uses withUi() and reports it. The
 * component itself keeps just a counted weak reference to the linked component. It listens for the
 * style notification from construction to destruction.
 */
#include "kiv.gui/navigation/navigationbuttonimpl.h"

#include <QFont>

#include "kiv.gui/navigation/navigationstylecolors.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/conversions.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

// The runtime data comes first, then the Qt button, and the notification last, so a style change
// finds a finished object. The handler is named by text, which has to match the name given to
// notifySlot in declareNavigationButtonClass().
NavigationButtonImpl::NavigationButtonImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectNotify(EventId(kNavigationStyleChanged, kNavigationStyleChangedKey), this,
                  "onNavigationStyleChanged", false);
}

// Runs against the constructor's order: the notification is cut first so that no style change
// arrives during the teardown, then the weak reference is given back, and the Qt button goes last.
NavigationButtonImpl::~NavigationButtonImpl() {
    disconnectNotify(EventId(kNavigationStyleChanged, kNavigationStyleChangedKey), this);
    setLinkedComponent(nullptr);
    binder().releaseWidget();
}

// The binder gets the label inside the same callback, so the Qt button and the binder change
// together or, without a Qt button, not at all.
RESULT NavigationButtonImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiNavgButton& ui) {
        ui.setLabel(toQString(label));
        binder().setLabel(label);
    });
}

RESULT NavigationButtonImpl::setNavigationStatus(int status) {
    return onButton([&](UiNavgButton& ui) { ui.setStatus(status); });
}

RESULT NavigationButtonImpl::navigationStatus(int& out) {
    return onButton([&](UiNavgButton& ui) { out = ui.status(); });
}

RESULT NavigationButtonImpl::setLinkedComponent(IComponent* component) {
    ComponentWeakRef* next = component != nullptr ? component->runtimeData().weakRef() : nullptr;
    // The new reference is taken before the old one is dropped. When the same component is set
    // again, our share of the count goes from 1 to 2 and back to 1; the other order would pass
    // through 0 and could end the reference while it is still needed.
    if (next != nullptr) next->incRef();
    if (linked_ != nullptr) linked_->decRef();
    linked_ = next;
    return RESULT_OK;
}

// Holding the weak reference does not keep the component alive, so callers have to test the result
// for null each time.
IComponent* NavigationButtonImpl::linkedComponent() const {
    return linked_ != nullptr ? linked_->component() : nullptr;
}

RESULT NavigationButtonImpl::setImage(const std::wstring& url, int width, int height) {
    return onButton([&](UiNavgButton& ui) {
        std::wstring path;
        // An empty url skips the lookup. The button receives the url as its image id even when no
        // path was found, with an empty path beside it, so image() gives back what the caller set
        // and not the resolved file.
        const bool resolved = !url.empty() && getResourceUrl(url, path, true);
        ui.setImage(url, QSize(width, height), resolved ? platform::fromWide(path) : QString());
    });
}

RESULT NavigationButtonImpl::image(std::wstring& url, int& width, int& height) {
    return onButton([&](UiNavgButton& ui) {
        url = ui.imageId();
        width = ui.imageSize().width();
        height = ui.imageSize().height();
    });
}

RESULT NavigationButtonImpl::setMargin(int margin) {
    return onButton([&](UiNavgButton& ui) { ui.setMargin(margin); });
}

RESULT NavigationButtonImpl::margin(int& out) {
    return onButton([&](UiNavgButton& ui) { out = ui.margin(); });
}

RESULT NavigationButtonImpl::setLabelFont(const std::wstring& family, int pointSize, int weight,
                                          bool bold, bool italic) {
    return onButton([&](UiNavgButton& ui) {
        QFont font(platform::fromWide(family), pointSize, weight, italic);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        ui.setLabelFont(font);
    });
}

// Weight and bold are read from one font value and cannot disagree: QFont::Bold lies above Medium
// and gives true, QFont::Normal lies below it and gives false. Oblique fonts count as italic too,
// since every style but StyleNormal does.
RESULT NavigationButtonImpl::labelFont(std::wstring& family, int& pointSize, int& weight,
                                       bool& bold, bool& italic) {
    return onButton([&](UiNavgButton& ui) {
        const QFont font = ui.font();
        family = platform::toWide(font.family());
        pointSize = font.pointSize();
        weight = font.weight();
        bold = weight > QFont::Medium;  // above medium reads as bold
        italic = font.style() != QFont::StyleNormal;
    });
}

RESULT NavigationButtonImpl::setLabelColor(const std::string& color) {
    return onButton([&](UiNavgButton& ui) { ui.setLabelColor(stringToColor(color)); });
}

// The text is rebuilt from the stored QColor, so it may be written differently from the one passed
// to setLabelColor(). The other colour getters work the same way.
RESULT NavigationButtonImpl::labelColor(std::string& out) {
    return onButton([&](UiNavgButton& ui) { out = colorToText(ui.labelColor()); });
}

RESULT NavigationButtonImpl::setAsButton(bool asButton) {
    return onButton([&](UiNavgButton& ui) { ui.setAsButton(asButton); });
}

RESULT NavigationButtonImpl::asButton(bool& out) {
    return onButton([&](UiNavgButton& ui) { out = ui.asButton(); });
}

RESULT NavigationButtonImpl::setHighlightColor(const std::string& color) {
    return onButton([&](UiNavgButton& ui) { ui.setHighlightColor(stringToColor(color)); });
}

RESULT NavigationButtonImpl::highlightColor(std::string& out) {
    return onButton([&](UiNavgButton& ui) { out = colorToText(ui.highlightColor()); });
}

RESULT NavigationButtonImpl::setBorder(const std::string& color, int width) {
    return onButton([&](UiNavgButton& ui) { ui.setBorder(stringToColor(color), width); });
}

RESULT NavigationButtonImpl::border(std::string& color, int& width) {
    return onButton([&](UiNavgButton& ui) {
        color = colorToText(ui.borderColor());
        width = ui.borderWidth();
    });
}

RESULT NavigationButtonImpl::setBkColor(const std::string& color) {
    return onButton([&](UiNavgButton& ui) { ui.setBackground(stringToColor(color)); });
}

RESULT NavigationButtonImpl::bkColor(std::string& out) {
    return onButton([&](UiNavgButton& ui) { out = colorToText(ui.background()); });
}

RESULT NavigationButtonImpl::onNavigationStyleChanged(const data::Record& style) {
    return onButton([&](UiNavgButton& ui) {
        // One variable serves both entries, which works because it is used only after
        // readStyleColor() has answered true. A style without one of the entries leaves that
        // colour of the button as it was.
        QColor color;
        if (readStyleColor(style, "background", color)) ui.setBackground(color);
        if (readStyleColor(style, "text", color)) {
            ui.setLabelColor(color);
            ui.update();
        }
    });
}

}  // namespace kiv::gui
