/*
 * Starts the module behind a property view, feeds it definitions and rows, and relays plugs to it.
 * build() comes first, since it attaches viewModule_ and recordView_, which the other methods
 * read. Definitions travel from the record file through working_ into a copy for the record view.
 * Edits come back as signals connected to slots of the component passed to build().
 */
#include "kiv.pxlt/propertydock.h"

#include <QDebug>

#include "kiv.gui/container/ifocus.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv.pxlt/iapplication.h"
#include "kiv.pxlt/ids.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procedurecall.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"

namespace kiv::pxlt {

namespace {

constexpr int kDockSceneSize = 300;
constexpr const wchar_t* kNoRecordViewChannel = L"元件设计";
constexpr const wchar_t* kNoRecordViewText = L"属性视图没有记录视图。";
constexpr float kNoRecordViewLevel = 3;

}  // namespace

// The module and the focus unit become children of view, which must also offer the slots
// "onValueChanged" and "onPropertyEdit". A module that fails to start ends the build with no focus
// unit and no definitions.
void PropertyDockCore::build(IComponent* view) {
    IComponent* module = createModule(std::wstring(kModuleUrl), view);
    Feature running("kiv.common.feature.Module", module);
    if (!running.isValid()) {
        logWriteRecord(kNoRecordViewChannel, kNoRecordViewText, kNoRecordViewLevel);
        return;
    }
    callProcedure(running.component(), "activeModule");
    callProcedure(running.component(), "runModule");
    viewModule_.____attach("kiv.pxlt.feature.PropertyViewModule", module);
    IComponent* records = nullptr;
    if (viewModule_.isValid() && callProcedure(module, "getRecordView", records) == RESULT_OK &&
        records != nullptr) {
        recordView_.assign(records);
        connectSignal(records, EventId(kRequestExitEditSignal, "#B #C #x"), view, "onValueChanged",
                      false);
        connectSignal(records, EventId(kRequestEnterEditSignal, "#B #C"), view, "onPropertyEdit",
                      false);
    } else {
        logWriteRecord(kNoRecordViewChannel, kNoRecordViewText, kNoRecordViewLevel);
    }
    focusUnit_.____attach(createComponent(std::string("kiv.gui.FocusUnit"), view));
    auto* scene = gui::IFocusWidget::cast(module->getPlug("scene"));
    if (scene != nullptr) {
        scene->setSizeHint(kDockSceneSize, kDockSceneSize);
        if (auto* unit = gui::IFocusUnit::cast(focusUnit_.component())) {
            unit->setWidget(scene);
            unit->addWidget(scene);
        }
    }
    // Without a record view there is nothing to show definitions in, so the file is not even read.
    if (recordView_.get() == nullptr) return;
    working_.loadFromRecordFile(definitionsUrl_);
    PropertyTemplates::fillFontFamilies(working_);
    // Copied after the font families went in, so pristine_ already holds them.
    pristine_.copyFrom(working_, true);
    handDefinitions();
}

void PropertyDockCore::handDefinitions() {
    // given_ keeps what is handed over here, so a caller can later compare working_ with it.
    given_.copyFrom(working_, true);
    IComponent* records = recordView_.get();
    if (records == nullptr) return;
    data::Record definitions;
    definitions.copyFrom(working_, true);
    if (callProcedure(records, "setDefine", definitions) != RESULT_OK) {
        qDebug() << "加载属性绑定定义失败";
    }
}

// Passes a deep copy, so the caller's record is not the one given to the record view.
void PropertyDockCore::showRecord(const data::Record& record) {
    IComponent* records = recordView_.get();
    if (records == nullptr) return;
    data::Record shown;
    shown.copyFrom(record, true);
    bool flag = false;
    callProcedure(records, "setRecord", shown, flag);
}

void PropertyDockCore::showFailure(const std::wstring& text) const {
    // The inform hook may be unset, in which case the failure stays silent.
    if (editorDialogs().inform) editorDialogs().inform(L"错误", text);
}

// The plug is both held here and installed in the module; without a module it is only held. Other
// slot names are ignored.
void PropertyDockCore::relayInstall(const std::string& slotName, IComponent* plug) {
    IComponent* target = viewModule_.component();
    if (slotName == "PXLFolder") {
        heldBrowser_.assign(plug);
        if (target != nullptr) target->installPlugToSlot("PXLFolder", plug);
    } else if (slotName == "Application") {
        if (target != nullptr) target->installPlugToSlot("Application", plug);
        heldApplication_.assign(IApplication::cast(plug));
    }
}

void PropertyDockCore::relayUninstall(const std::string& slotName, IComponent* plug) {
    IComponent* target = viewModule_.component();
    if (slotName == "PXLFolder") {
        heldBrowser_.reset();
        if (target != nullptr) target->uninstallPlugFromSlot("PXLFolder", plug);
    } else if (slotName == "Application") {
        // The module gives the application up before the hold on it is released.
        if (target != nullptr) target->uninstallPlugFromSlot("Application", plug);
        heldApplication_.reset();
    }
}

}  // namespace kiv::pxlt
