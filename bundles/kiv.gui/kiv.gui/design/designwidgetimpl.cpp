#include "kiv.gui/design/designwidgetimpl.h"

#include "kiv.gui/container/imoduleview.h"

#include "kiv.gui/design/iuiview.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

DesignWidgetImpl::DesignWidgetImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DesignWidgetImpl::~DesignWidgetImpl() {
    focusGroup().unplug();
    if (uiView_ != nullptr) uiView_->uninstallPlugFromSlot("designWidget", this);
    if (moduleView_ != nullptr) moduleView_->uninstallPlugFromSlot("designWidget", this);
    scriptEditor_.release();
    if (uiView_ != nullptr) uiView_->release();
    if (moduleView_ != nullptr) moduleView_->release();
    binder().releaseWidget();
}

RESULT DesignWidgetImpl::createWidget(IComponent* parent) {
    const bool isNew = binder().widget() == nullptr;
    const RESULT made = FocusWidgetComponent::createWidget(parent);
    if (isNew && binder().ui() != nullptr) addPages(*binder().ui());
    return made;
}

void DesignWidgetImpl::addPages(UiDesignWidget& ui) {
    if (moduleView_ == nullptr)
        moduleView_ = createComponent(std::string("kiv.gui.ModuleView"), nullptr);
    if (QWidget* page = nativeWidget(moduleView_)) ui.addTab(page, QStringLiteral("Module View"));
    if (uiView_ == nullptr) uiView_ = createComponent(std::string("kiv.gui.UiView"), nullptr);
    uiViewArea_ = new UiDesignScrollArea(&ui);
    if (IUiView* view = IUiView::cast(uiView_)) {
        view->setMode(IUiView::kDesignMode);
        if (QWidget* surface = nativeWidget(uiView_)) uiViewArea_->setWidget(surface);
        uiView_->installPlugToSlot("designWidget", this);
    }
    ui.addTab(uiViewArea_, QStringLiteral("UI View"));
    // The module view's parts follow the UI view's nodes.
    if (IModuleView* modules = IModuleView::cast(moduleView_)) {
        moduleView_->installPlugToSlot("designWidget", this);
        data::RecordRef design;
        IUiView* view = IUiView::cast(uiView_);
        if (view != nullptr && view->designRecord(design) == RESULT_OK)
            modules->setUiDesignRecord(design);
        modules->refreshUiParts(uiView_);
    }
    addScriptPage(ui);
}

// The page exists only when the editor could be made, offers the feature and has a Qt widget.
void DesignWidgetImpl::addScriptPage(UiDesignWidget& ui) {
    IComponent* editor = createComponent(std::string(kScriptEditorClass), nullptr);
    if (editor == nullptr) return;
    QWidget* page = nativeWidget(editor);
    if (!scriptEditor_.____attach(kScriptEditorFeature, editor) || page == nullptr) {
        scriptEditor_.____attach(kScriptEditorFeature, nullptr);
        editor->release();
        return;
    }
    scriptPage_ = page;
    ui.addTab(page, QStringLiteral("Script"));
}

RESULT DesignWidgetImpl::setChanged(bool changed) {
    IUiView* view = IUiView::cast(uiView_);
    return view != nullptr ? view->setChanged(changed) : RESULT_OK;
}

RESULT DesignWidgetImpl::isChanged(bool& out) {
    IUiView* view = IUiView::cast(uiView_);
    if (view != nullptr) return view->isChanged(out);
    out = false;
    return RESULT_OK;
}

RESULT DesignWidgetImpl::setDesignViewType(int type) {
    designViewType_ = type;
    UiDesignWidget* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    QWidget* page = nativeWidget(moduleView_);
    if (type == kUiPage) page = uiViewArea_;
    if (type == kScriptPage && scriptPage_ != nullptr) page = scriptPage_;
    if (page != nullptr && ui->indexOf(page) >= 0) ui->setCurrentWidget(page);
    return RESULT_OK;
}

RESULT DesignWidgetImpl::designViewType(int& out) {
    out = designViewType_;
    return RESULT_OK;
}

}  // namespace kiv::gui
