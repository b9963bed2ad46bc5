// The declaration of kiv.log: the log sink into the database.

#include "kiv.log/logsink.h"
#include "kiv/kit/entry.h"

namespace kiv::log {

namespace {

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.log");
    bundle.interface<ILog>("kiv.log.ILog").procedure<&ILog::AddLog>("AddLog", "!I #C #C #C");
    bundle.component<LogImpl>("kiv.log.Log").implements<ILog>().singleton();
}

}  // namespace

}  // namespace kiv::log

KIV_BUNDLE(kiv::log::declareBundle)
