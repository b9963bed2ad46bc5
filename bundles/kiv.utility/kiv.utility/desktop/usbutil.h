#pragma once
// "kiv.utility.UsbUtil": tells of removable drives that arrive or go. A watcher thread of its
// own hands each notice to the bundle's current notice component, which queues it as a
// run-later item; the signal "kiv.utility.signal.usb.UsbHotPlugStatus" follows on the thread
// that serves the run-later queue, one per notice, in order. Releasing the component stops and
// joins the watcher before the bundle can go.

#include <memory>

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

namespace platform {
class DriveWatcher;
}

class UsbUtilImpl : public IUsbUtil {
public:
    UsbUtilImpl();
    ~UsbUtilImpl() override;

    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT notifyHotPlug(const data::Record& notice) override;
    RESULT removableDrive(std::wstring& drive) override;

    // Hands a notice to the current notice component; dropped when there is none.
    static void tellCurrent(int status, const std::string& drive);

private:
    std::unique_ptr<platform::DriveWatcher> watcher_;
};

}  // namespace kiv::utility
