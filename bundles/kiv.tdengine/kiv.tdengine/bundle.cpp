// The storage bundle's declaration: the adapter class and its ten procedures, and the
// synchronisation client of the synchronised chart views. The bundle's stop releases the
// process-wide resources of a loaded client library, once.

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.tdengine/itdengine.h"
#include "kiv.tdengine/sync/isyncclient.h"
#include "kiv.tdengine/sync/syncclientimpl.h"
#include "kiv.tdengine/tdengineimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::tdengine {

namespace {

// Reached through the KIV_BUNDLE line at the end. It only fills in the builder: no adapter or
// client is made and no database is touched here.
void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.tdengine");
    // Handed over as a pointer, so nothing is released while the declaration runs.
    bundle.onStop(&cleanupClients);
    // Each published name is a string apart from its member pointer: renaming a method in
    // ITDEngine leaves the name callers use as it was, and a method added there is not published
    // until it is listed here.
    bundle.interface<ITDEngine>(kTDEngineId)
        .procedure<&ITDEngine::open>("open", "")
        .procedure<&ITDEngine::close>("close", "")
        .procedure<&ITDEngine::testConnection>("testConnection", "#x")
        .procedure<&ITDEngine::checkDatabase>("checkDatabase", "#x )7")
        .procedure<&ITDEngine::createDatabase>("createDatabase", "#x")
        .procedure<&ITDEngine::createTable>("createTable", "#x #x")
        .procedure<&ITDEngine::setConfig>("setConfig", "#x")
        .procedure<&ITDEngine::setDataDefine>("setDataDefine", "!ZEkiv.dkmcommon.IDataDefine")
        .procedure<&ITDEngine::insertFrame>("insertFrame", "!ZEkiv.dkmcommon.IFrame")
        .procedure<&ITDEngine::query>("query", "*B !n !n )x");
    bundle.component<TDEngineImpl>(kTDEngineClass).implements<ITDEngine>();
    // The first three procedures take name and key from dkmcommon's constants, so a change there
    // reaches this declaration by itself; the last three are spelled out here and must be edited
    // by hand.
    bundle.interface<ISyncClient>(kSyncClientId)
        .procedure<&ISyncClient::addSyncRequest>(dkmcommon::kAddSyncRequestProcedure,
                                                 dkmcommon::kAddSyncRequestKey)
        .procedure<&ISyncClient::removeSyncRequest>(dkmcommon::kRemoveSyncRequestProcedure,
                                                    dkmcommon::kRemoveSyncRequestKey)
        .procedure<&ISyncClient::sendCommand>(dkmcommon::kSendCommandProcedure,
                                              dkmcommon::kSendCommandKey)
        .procedure<&ISyncClient::setConfig>("setConfig", "#x")
        .procedure<&ISyncClient::setDataDefine>("setDataDefine", "!ZEkiv.dkmcommon.IDataDefine")
        .procedure<&ISyncClient::addFrame>("addFrame", "!ZEkiv.dkmcommon.IFrame");
    bundle.component<SyncClientImpl>(kSyncClientClass)
        .implements<ISyncClient>()
        .feature(dkmcommon::kSyncClientFeature)
        .plugSlot("define", kit::componentType("kiv.dkmcommon.IDataDefine"), true);
    // IDataDefine and IFrame appear in the procedures above by name only; no interface call of
    // this bundle declares them.
    bundle.known({"kiv.dkmcommon.IDataDefine", "kiv.dkmcommon.IFrame",
                  dkmcommon::kSyncClientFeature, dkmcommon::kSyncRequestFeature});
}

}  // namespace

}  // namespace kiv::tdengine

// Stands outside the namespaces, hence the qualified name. declareBundle has internal linkage, so
// this line must stay in the same source file.
KIV_BUNDLE(kiv::tdengine::declareBundle)
