#include "kiv/runtime/globals.h"

#include <string>

#include "kiv/base/bytearray.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/corecomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/component/featuredefine.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/notifyhub.h"
#include "kiv/component/notifymq.h"
#include "kiv/component/order.h"
#include "kiv/data/array.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/logfile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmi.h"
#include "kiv/runtime/autocompletecatalogue.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/language.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/runtime/runtime.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/custommetadefine.h"
#include "kiv/store/formatdefinefile.h"
#include "kiv/store/tablemetamanager.h"
#include "kiv/store/tablemodule.h"
#include "kiv/tasks/runlater.h"
#include "kiv/tasks/taskmanager.h"

namespace kiv {

namespace {

const EventId& moduleEvent(std::string_view name) {
    // Three fixed ids; each caller keeps its own function-local copy.
    return *new EventId(std::string(name), std::string());
}

}  // namespace

const EventId& moduleInitEvent() {
    static const EventId& id = moduleEvent(names::kModuleInitSignal);
    return id;
}

const EventId& moduleActiveEvent() {
    static const EventId& id = moduleEvent(names::kModuleActiveSignal);
    return id;
}

const EventId& moduleRunEvent() {
    static const EventId& id = moduleEvent(names::kModuleRunSignal);
    return id;
}

void createLoadTimeObjects() {
    static bool created = false;
    if (created) return;
    created = true;
    // Nil instances of the value and definition classes.
    data::Record::nil();
    data::Variant::nil();
    ByteArray::nil();
    ArrayCore::nil();
    MetaObject::nil();
    Order::nil();
    ComponentRuntimeData::nil();
    BTable::nil();
    BTree::nil();
    DisplayFormat::nil();
    BTableMetaMetaDefine::nil();
    BTableMetaMetaDefine::Unit::nil();
    BMetaDefine::nil();
    BMetaDefine::Field::nil();
    BFieldDefine::nil();
    BTableMetaDefine::nil();
    BField::nil();
    BCustomMetaDefine::nil();
    // Registries of the component model.
    ComponentFactory::instance();
    ClassRelationTable::instance();
    FeatureDefineRegistry::instance();
    FormatDefineRegistry::instance();
    getMetaManager();
    AutoCompleteCatalogue::instance();
    moduleInitEvent();
    moduleActiveEvent();
    moduleRunEvent();
    // Host services; the log and the run-later queue take this thread as their own.
    ResourcePathSet::instance();
    Configuration::instance();
    LogFile::instance();
    CoreComponentForRunlater::instance();
    Log::instance();
    ComponentManager::instance();
    RunLaterManager::instance();
    Language::instance();
    NotifyHub::instance();
    NotifyMessageQueue::instance();
    rmi::RMI::instance();
    TaskManager::background();
    TaskManager::userInterface();
    TaskManager::remoteCalls();
    BundleManager::instance();
    Runtime::instance();
}

namespace {

// Creates the load-time objects when the library loads, and runs the stop sequence at unload
// for a host that never called kiv_runtime_exit. Created after the objects it uses, so it is
// destroyed before them.
struct LibraryLifetime {
    LibraryLifetime() { createLoadTimeObjects(); }
    ~LibraryLifetime() {
        Runtime::instance().stopAtUnload();
        NotifyHub::instance().disable();
        logTableModuleQuit();
    }
} libraryLifetime;

}  // namespace

}  // namespace kiv
