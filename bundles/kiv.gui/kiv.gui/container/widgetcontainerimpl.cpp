/*
 * Applies the container's properties to its Qt widget and, for label and tool tip, to the page
 * container it is plugged into. Methods that touch the widget directly fetch it from the binder
 * and answer RESULT_NONE once it is gone. Button mode, colours and image are kept in the widget's
 * look and read back from there. Layout direction is handed on to containerlayout.
 */
#include "kiv.gui/container/widgetcontainerimpl.h"

#include <QCursor>

#include "kiv.gui/widget/conversions.h"
#include "kiv/component/procargs.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

WidgetContainerImpl::WidgetContainerImpl(MetaObject* meta, IComponent* parent) {
    // The slot is entered in the plug table first, so it is already there when the runtime data is
    // set up.
    plugs_.featureSlot(pageContainer_);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

WidgetContainerImpl::~WidgetContainerImpl() {
    // Both steps belong in this body: pageContainer_ is destroyed before the base class
    // destructors run, so they would come too late to use it.
    binder().releaseWidget();
    pageContainer_.detach();
}

void WidgetContainerImpl::tellPageContainer(const char* procedure, const std::wstring& text) {
    // The arguments travel as addresses, so the page needs a variable of type IComponent* and the
    // text a copy that is not const. Both live until the call returns.
    IComponent* page = this;
    std::wstring value = text;
    void* args[] = {ProcArgs::countSlot(2), &page, &value};
    pageContainer_.feature().kpc(procedure, args);
}

RESULT WidgetContainerImpl::setLabel(const std::wstring& label) {
    QWidget* ui = binder().widget();
    if (ui == nullptr) return RESULT_NONE;
    // The title is set even when a page container shows the label as well. The tool tip below goes
    // to one place or the other.
    ui->setWindowTitle(QString::fromStdWString(label));
    if (pageContainer_.feature().isValid()) tellPageContainer("setPageLabel", label);
    binder().setLabel(label);
    return RESULT_OK;
}

RESULT WidgetContainerImpl::setToolTip(const std::wstring& text) {
    QWidget* ui = binder().widget();
    if (ui == nullptr) return RESULT_NONE;
    if (pageContainer_.feature().isValid()) {
        tellPageContainer("setPageToolTip", text);
    } else {
        ui->setToolTip(toQString(text));
    }
    // Stored on both paths, so toolTip() gives back the text wherever it is shown.
    binder().setTooltip(text);
    return RESULT_OK;
}

RESULT WidgetContainerImpl::toolTip(std::wstring& out) {
    if (binder().widget() == nullptr) return RESULT_NONE;
    out = binder().tooltip();
    return RESULT_OK;
}

RESULT WidgetContainerImpl::addChild(const Feature& child) {
    return core().addChild(child, true);
}

RESULT WidgetContainerImpl::setAsButton(bool asButton, const std::string& hoverColor,
                                        const std::string& borderColor, int borderWidth) {
    UiWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    ContainerLook& look = ui->look();
    look.asButton = asButton;
    // The arrow is set outright, not unset, so a container that is no button does not take over
    // its parent's cursor.
    ui->setCursor(asButton ? Qt::PointingHandCursor : Qt::ArrowCursor);
    look.hoverColor = stringToColor(hoverColor);
    look.borderColor = stringToColor(borderColor);
    look.borderWidth = borderWidth;
    return RESULT_OK;
}

RESULT WidgetContainerImpl::asButton(bool& asButton, std::string& hoverColor,
                                     std::string& borderColor, int& borderWidth) {
    UiWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    const ContainerLook& look = ui->look();
    asButton = look.asButton;
    hoverColor = colorToTextOrEmpty(look.hoverColor);
    borderColor = colorToTextOrEmpty(look.borderColor);
    borderWidth = look.borderWidth;
    return RESULT_OK;
}

RESULT WidgetContainerImpl::setBackgroundColor(const std::string& color) {
    UiWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    ui->look().background = stringToColor(color);
    ui->update();
    return RESULT_OK;
}

RESULT WidgetContainerImpl::backgroundColor(std::string& out) {
    UiWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    out = colorToText(ui->look().background);
    return RESULT_OK;
}

// An image that does not load changes nothing and answers 0; the empty URL clears the image.
RESULT WidgetContainerImpl::setBackgroundImage(const std::wstring& url) {
    UiWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    QImage image;
    std::wstring path;
    // The file is loaded into a local image, so a failure leaves the old look whole. An empty URL
    // skips both calls and passes on a null image, which clears the background.
    if (!url.empty() &&
        (!getResourceUrl(url, path, true) || !image.load(QString::fromStdWString(path)))) {
        return RESULT_NONE;
    }
    // The URL is kept as it was given, not as the resolved path, so backgroundImage() returns what
    // the caller set.
    ui->look().imageUrl = url;
    ui->look().image = image;
    ui->update();
    return RESULT_OK;
}

RESULT WidgetContainerImpl::backgroundImage(std::wstring& out) {
    UiWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    out = ui->look().imageUrl;
    return RESULT_OK;
}

RESULT WidgetContainerImpl::setLayoutDirection(int direction) {
    return containerlayout::setLayoutDirection(binder().widget(), direction);
}

RESULT WidgetContainerImpl::layoutDirection(int& out) {
    return containerlayout::layoutDirection(binder().widget(), out);
}

bool WidgetContainerImpl::setPageContainer(IComponent* container) {
    // From here on the slot's state decides which path setLabel and setToolTip take.
    return pageContainer_.plug(container);
}

bool WidgetContainerImpl::clearPageContainer() {
    return pageContainer_.unplug();
}

}  // namespace kiv::gui
