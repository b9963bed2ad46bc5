#include "kiv.utility/desktop/usbutil.h"

#include <QString>
#include <mutex>

#include "kiv.utility/platform/blockdevices.h"
#include "kiv.utility/platform/drivewatcher.h"
#include "kiv.utility/signals.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"

namespace kiv::utility {

namespace {

std::mutex currentLock;
UsbUtilImpl* currentNotice = nullptr;

}  // namespace

UsbUtilImpl::UsbUtilImpl() {
    {
        std::lock_guard<std::mutex> hold(currentLock);
        currentNotice = this;
    }
    watcher_ = std::make_unique<platform::DriveWatcher>(
        platform::openBlockEvents(), platform::openProcessMounts(), &UsbUtilImpl::tellCurrent);
}

UsbUtilImpl::~UsbUtilImpl() {
    watcher_.reset();
    {
        std::lock_guard<std::mutex> hold(currentLock);
        if (currentNotice == this) currentNotice = nullptr;
    }
    runtimeData().release();
}

void UsbUtilImpl::tellCurrent(int status, const std::string& drive) {
    data::Record notice;
    notice.setValueByName("status", status, true);
    notice.setValueByName("drive", drive, true);
    std::lock_guard<std::mutex> hold(currentLock);
    if (currentNotice != nullptr) currentNotice->notifyHotPlug(notice);
}

RESULT UsbUtilImpl::notifyHotPlug(const data::Record& notice) {
    const data::Variant item(notice);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT UsbUtilImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        if (item.type() != type::TYPE_RECORD) continue;
        data::Record* notice = item.toRecord();
        if (notice == nullptr) continue;
        void* args[] = {ProcArgs::countSlot(1), notice};
        runtimeData().sendEvent(hotPlugEvent(), args);
    }
    return RESULT_OK;
}

RESULT UsbUtilImpl::removableDrive(std::wstring& drive) {
    const std::string found =
        platform::lastRemovableMount(platform::mountedVolumes(), &platform::isRemovableDevice);
    if (!found.empty()) drive = QString::fromStdString(found).toStdWString();
    drive = replaceWString(drive, L'\\', L'/');
    return RESULT_OK;
}

}  // namespace kiv::utility
