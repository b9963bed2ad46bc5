/*
 * Connects a sheet model without a widget to the component system and prints it. The plug calls
 * are forwarded to one plug table, whose data view callbacks set and clear the sheet's DB view.
 * Reading, writing and printing all work on that same sheet.
 */
#include "kiv.grid3/view/printimpl.h"

#include "kiv.grid3/sheet/printloop.h"

namespace kiv::grid3 {

PrintImpl::PrintImpl(MetaObject* meta, IComponent* parent) {
    // The callbacks capture this and reach into sheet_, so they must not run once the sheet is
    // gone.
    plugs_
        .slot(
            dataView_, mvc3::IDataView::kInterfaceId,
            [this](IComponent* view) { sheet_.setDBView(dbViewOf(view)); },
            [this](IComponent*) { sheet_.setDBView(nullptr); })
        .featureSlot(sheetContext_);
    runtimeData().create(meta, this, parent, true);
    sheet_.setPageMode(true);
    sheet_.horiGridLine = false;
    sheet_.vertGridLine = false;
    sheet_.setDpi(96);
    sheet_.setZoom(1.0);
    sheet_.setOwnerComponent(this);
}

PrintImpl::~PrintImpl() {
    // The slots are emptied here in the body, while sheet_ and plugs_ still exist. The sheet then
    // drops its pointers to the DB view and to this component before the runtime data is released.
    dataView_.unplug();
    sheetContext_.unplug();
    sheet_.setDBView(nullptr);
    sheet_.setOwnerComponent(nullptr);
    runtimeData().release();
}

bool PrintImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out);
}

bool PrintImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.install(name, plug);
}

void PrintImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
}

void PrintImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeInstall(name, plug);
}

void PrintImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    plugs_.routeUninstall(name, plug);
}

RESULT PrintImpl::write(data::Record& out) {
    sheet_.write(out);
    return RESULT_OK;
}

RESULT PrintImpl::read(const data::Record& from) {
    // A refused record leaves the sheet as it was, and the answer says so.
    return sheet_.read(from) ? RESULT_OK : RESULT_NONE;
}

RESULT PrintImpl::horiLock(unsigned int& count) {
    // The count is written as 0 whatever was set, because the setter ignores its argument.
    count = 0;
    return RESULT_OK;
}

RESULT PrintImpl::vertLock(unsigned int& count) {
    count = 0;
    return RESULT_OK;
}

RESULT PrintImpl::print() {
    // The pages are read into the component's own sheet, which keeps the last one.
    return static_cast<RESULT>(G3::printSheet(this, sheet_, sheet_, nullptr));
}

}  // namespace kiv::grid3
