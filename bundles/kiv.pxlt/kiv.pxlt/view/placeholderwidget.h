/*
 * Gives a document interface a component that can be created, plugged and asked anything without
 * having a behaviour. The template stacks property and plug handling on an inert widget and
 * answers the document calls with constants, so a caller that opens a document here runs through
 * its whole sequence without an error. The two plug slots are the only state added here, and the
 * concrete classes at the end differ only in the interface they pass in.
 */
#pragma once
// PlaceholderWidget<Interface>: a document focus widget that is only a name. Every
// operation of its interfaces answers 3 and does nothing (those that give a component give
// null), it never makes a Qt widget; only its "FocusGroup" and "Application" slots are real.

#include <string>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/inertwidget.h"
#include "kiv.pxlt/idocumentwidget.h"
#include "kiv.workbench/iapplication.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::pxlt {

// Interface has to bring virtual functions matching the overrides below that the other bases do
// not declare; one that is missing or has another signature stops the instantiation from
// compiling.
template <class Interface>
class PlaceholderWidget
    : public kit::PlugsByTable<kit::PropertiesByName<gui::InertWidget<Interface>>> {
public:
    using OwnInterface = Interface;

    PlaceholderWidget(MetaObject* meta, IComponent* parent) {
        this->plugs_.slot(focusGroup_, gui::IFocusGroup::kInterfaceId)
            .slot(application_, workbench::IApplication::kInterfaceId);
        this->runtimeData().create(meta, this, parent, true);
    }
    ~PlaceholderWidget() override {
        // The slots are members of this class and are destroyed right after this body, before the
        // base that holds plugs_, so they are unplugged while they still exist.
        this->plugs_.unplugAll();
        this->runtimeData().release();
    }

    // kiv::gui::IWidget
    IComponent* designUiComponent() override { return nullptr; }

    // kiv::gui::IFocusWidget
    bool setFocusGroup(IComponent* group) override { return focusGroup_.plug(group); }
    bool clearFocusGroup() override { return focusGroup_.unplug(); }
    RESULT focusNotify() override { return RESULT_OK; }
    RESULT focusNotifyAlt() override { return RESULT_OK; }

    // The document widget list
    RESULT setStyleUrl(const std::string&) override { return RESULT_OK; }
    // The out parameters of this and the following queries are not written, so the caller keeps
    // what it passed in: a bool set to false before isCloseable() is still false after RESULT_OK.
    RESULT title(std::wstring&) override { return RESULT_OK; }
    RESULT documentType(std::wstring&) override { return RESULT_OK; }
    RESULT documentUrl(std::wstring&, data::Record&) override { return RESULT_OK; }
    // The url is dropped, so documentUrl() cannot give it back later.
    RESULT setDocumentUrl(const std::wstring&, const data::Record&) override { return RESULT_OK; }
    RESULT isChanged(bool&) override { return RESULT_OK; }
    RESULT isCloseable(bool&) override { return RESULT_OK; }
    RESULT tooltip(std::wstring&) override { return RESULT_OK; }
    IComponent* uiDefine() override { return nullptr; }
    IComponent* focusUnit() override { return nullptr; }
    // Null even while an application is plugged; pluggedApplication() reads the slot.
    IComponent* application() override { return nullptr; }
    bool plugApplication(IComponent* application) override {
        return application_.plug(application);
    }
    bool unplugApplication() override { return application_.unplug(); }
    RESULT createEditor() override { return RESULT_OK; }
    // RESULT_OK here does not mean that a document is shown, since nothing is read.
    RESULT loadDocument() override { return RESULT_OK; }
    RESULT canClose(bool&) override { return RESULT_OK; }
    RESULT reserved190() override { return RESULT_OK; }
    RESULT reserved191() override { return RESULT_OK; }
    RESULT reserved192() override { return RESULT_OK; }
    RESULT reserved193() override { return RESULT_OK; }
    RESULT reserved194(void*, void*) override { return RESULT_OK; }
    RESULT onWidgetEvent(int) override { return RESULT_OK; }
    RESULT onSearch(const std::wstring&, int) override { return RESULT_OK; }
    RESULT onWidgetNotify(void*, void*, bool) override { return RESULT_OK; }

    IComponent* focusGroup() const { return focusGroup_.component(); }
    IComponent* pluggedApplication() const { return application_.component(); }

private:
    PlugSlotS<gui::IFocusGroup> focusGroup_{"FocusGroup", this};
    PlugSlotS<workbench::IApplication> application_{"Application", this};
};

// The data editor and the image view: placeholders until they get a behaviour of their own.
class DataEditorImpl final : public PlaceholderWidget<IDataEditor> {
public:
    using PlaceholderWidget::PlaceholderWidget;
};

class ImageViewImpl final : public PlaceholderWidget<IImageView> {
public:
    using PlaceholderWidget::PlaceholderWidget;
};

}  // namespace kiv::pxlt
