// The data kernel's declaration: seven classes at create positions 0-6 and 114 procedure
// positions. Positions follow from the order below (classes first reach their interfaces from
// the root down) and must not move: the positions of the description are the kernel's
// interface with its callers.

#include "kiv.dkmcommon/datadefinedeclaration.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmkernel/device/modeldeviceimpl.h"
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"
#include "kiv.dkmkernel/device/webdatadeviceimpl.h"
#include "kiv.dkmkernel/io/variablereaderimpl.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/model/modelclientimpl.h"
#include "kiv.dkmkernel/model/modelimpl.h"
#include "kiv.dkmkernel/model/modelserverimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::dkmkernel {

namespace {

using kit::BundleBuilder;

// Positions 0-31.
void declareVariableInterfaces(BundleBuilder& bundle) {
    // The writer's 17 operations take 0 to 16 and the reader below continues from 17 to 31. One
    // more operation here would push each later procedure of the kernel up by one, so
    // getDeviceInfo would move from 32 to 33. A signature has one space-separated group per
    // parameter, in order: getRanges has four groups for the four doubles the simulated device
    // passes it, and isBound, which takes nothing, has an empty one.
    bundle.interface<IVariableWriter>(kVariableWriterId)
        .procedure<&IVariableWriter::getName>("getName", ")B")
        .procedure<&IVariableWriter::getIndex>("getIndex", ")l")
        .procedure<&IVariableWriter::getPeriod>("getPeriod", ")l")
        .procedure<&IVariableWriter::getType>("getType", ")l")
        .procedure<&IVariableWriter::isReadOnly>("isReadOnly", ")7")
        .procedure<&IVariableWriter::setBool>("setBool", "!7")
        .procedure<&IVariableWriter::setBoolAt>("setBoolAt", "!n !7")
        .procedure<&IVariableWriter::setInt>("setInt", "!l")
        .procedure<&IVariableWriter::setIntAt>("setIntAt", "!n !l")
        .procedure<&IVariableWriter::setUInt>("setUInt", "!1")
        .procedure<&IVariableWriter::setUIntAt>("setUIntAt", "!n !1")
        .procedure<&IVariableWriter::setString>("setString", "#B")
        .procedure<&IVariableWriter::setStringAt>("setStringAt", "!n #B")
        .procedure<&IVariableWriter::setDouble>("setDouble", "!r")
        .procedure<&IVariableWriter::setDoubleAt>("setDoubleAt", "!n !r")
        .procedure<&IVariableWriter::requestWrite>("requestWrite", "!7")
        .procedure<&IVariableWriter::clearWrites>("clearWrites", "");
    // The device getter is reached as the plug "device" only.
    bundle.interface<IVariableReader>(kVariableReaderId, kVariableWriterId)
        .procedure<&IVariableReader::getRanges>("getRanges", ")r )r )r )r")
        .procedure<&IVariableReader::beginRead>("beginRead", "")
        .procedure<&IVariableReader::endRead>("endRead", "")
        .procedure<&IVariableReader::pushBool>("pushBool", "!n !7 !l !l")
        .procedure<&IVariableReader::pushInt>("pushInt", "!n !l !l !l")
        .procedure<&IVariableReader::pushUInt>("pushUInt", "!n !1 !l !l")
        .procedure<&IVariableReader::pushString>("pushString", "!n #B !l !l")
        .procedure<&IVariableReader::pushDouble>("pushDouble", "!n !r !l !l")
        .procedure<&IVariableReader::getWriteCount>("getWriteCount", ")l")
        .procedure<&IVariableReader::isBound>("isBound", "")
        .procedure<&IVariableReader::getWriteBool>("getWriteBool", "!l )n )7")
        .procedure<&IVariableReader::getWriteInt>("getWriteInt", "!l )n )l")
        .procedure<&IVariableReader::getWriteUInt>("getWriteUInt", "!l )n )1")
        .procedure<&IVariableReader::getWriteString>("getWriteString", "!l )n )B")
        .procedure<&IVariableReader::getWriteDouble>("getWriteDouble", "!l )n )r");
}

// Positions 32-44; the first two operations of IDevice swap places.
void declareDeviceInterfaces(BundleBuilder& bundle) {
    // IDevice takes 32 to 43. The four groups of setup match the two narrow strings, the wide
    // string and the record it takes in DeviceComponent. The signature of addVariable names
    // IVariableReader although the C++ method takes a plain IComponent; the simulated device casts
    // it and answers RESULT_NONE when the cast fails. The list given to write holds variable
    // names, not values.
    bundle.interface<IDevice>(kDeviceId)
        .procedure<&IDevice::getDeviceInfo>("getDeviceInfo", ")x")
        .procedure<&IDevice::configure>("configure", "#x")
        .procedure<&IDevice::getName>("getName", ")B")
        .procedure<&IDevice::setup>("setup", "#B #B #C #x")
        .procedure<&IDevice::start>("start", "!ZEkiv.IComponent")
        .procedure<&IDevice::stop>("stop", "")
        .procedure<&IDevice::open>("open", "")
        .procedure<&IDevice::close>("close", "")
        .procedure<&IDevice::isOpen>("isOpen", ")7")
        .procedure<&IDevice::addVariable>("addVariable", "!ZEkiv.dkmkernel.IVariableReader #x")
        .procedure<&IDevice::clearVariables>("clearVariables", "")
        .procedure<&IDevice::write>("write", "*B");
    // IDevice is named as the parent, so its twelve operations are not declared again and only
    // setValue is added, at 44. The two device classes thus share positions 32 to 43.
    bundle.interface<IModelDevice>(kModelDeviceId, kDeviceId)
        .procedure<&IModelDevice::setValue>("setValue", "!n");
}

// Positions 45-57; the plug-slot operations are not procedures.
void declareServerInterface(BundleBuilder& bundle) {
    // Signatures name interfaces as text, so setModel (55) and login (56) can refer to IModel and
    // IModelClient before those are declared further down; renaming either interface has to reach
    // these strings too. The three device status posts take no argument, so each holds a position
    // of its own, 52 to 54, where the client's onDeviceStatus takes one parameter.
    bundle.interface<IModelServer>(kModelServerId)
        .procedure<&IModelServer::setLoginRequired>("setLoginRequired", "!l")
        .procedure<&IModelServer::onRequestData>("onRequestData", "#x")
        .procedure<&IModelServer::onSetData>("onSetData", "#x")
        .procedure<&IModelServer::onQueryData>("onQueryData", "!0 *B !n !n")
        .procedure<&IModelServer::appendFrame>("appendFrame", "!ZEkiv.dkmcommon.IFrame")
        .procedure<&IModelServer::onWriteData>("onWriteData", "#x")
        .procedure<&IModelServer::appendWarnings>("appendWarnings", "#x")
        .procedure<&IModelServer::postDeviceStatus1>("postDeviceStatus1", "")
        .procedure<&IModelServer::postDeviceStatus0>("postDeviceStatus0", "")
        .procedure<&IModelServer::postDeviceStatusMinus1>("postDeviceStatusMinus1", "")
        .procedure<&IModelServer::setModel>("setModel", "!ZEkiv.dkmkernel.IModel")
        .procedure<&IModelServer::login>("login", "#C #C #C #C !ZEkiv.dkmkernel.IModelClient")
        .procedure<&IModelServer::logout>("logout", "#C");
}

// Positions 58-101: the data definition's 26 operations (served by the model and the model
// client), then the client's and the model's own.
void declareModelInterfaces(BundleBuilder& bundle) {
    // The data definition belongs to kiv.dkmcommon and keeps its id from there, yet its operations
    // take up positions 58 to 83 in this kernel.
    auto define = bundle.foreignInterface<dkmcommon::IDataDefine>(dkmcommon::kDataDefineId);
    // The shared helper decides how many operations are declared and in what order. One more
    // operation there would move attachServer from 84 to 85, getState from 92 to 93 and the last
    // handler from 113 to 114.
    dkmcommon::declareDataDefineProcedures(define);
    // Takes 84 to 91. writeData and queryData have the same parameter groups as the server's
    // onWriteData and onQueryData, so a signature changed on one side has to be changed on the
    // other to keep the pairs alike.
    bundle.interface<IModelClient>(kModelClientId, dkmcommon::kDataDefineId)
        .procedure<&IModelClient::attachServer>("attachServer", "#ZCkiv.dkmkernel.IModelServer")
        .procedure<&IModelClient::onReceiveFrame>("onReceiveFrame", "#A")
        .procedure<&IModelClient::onReceiveLastFrameOnLogin>("onReceiveLastFrameOnLogin", "#A")
        .procedure<&IModelClient::onReceiveWarning>("onReceiveWarning", "#x")
        .procedure<&IModelClient::onDeviceStatus>("onDeviceStatus", "!l")
        .procedure<&IModelClient::writeData>("writeData", "#x")
        .procedure<&IModelClient::queryData>("queryData", "!0 *B !n !n")
        .procedure<&IModelClient::onQueryResult>("onQueryResult", "!0 #x");
    // Takes 92 to 101, with the data definition as parent again: it is declared once, so the model
    // and the client share 58 to 83. Position 100 is published as setStartTime but bound to
    // setStartTimeValue, so the C++ name and the published name can differ, and callers by name
    // depend on the string. Its parameter group is also not the one of getStartTime, which fills a
    // DateTime.
    bundle.interface<IModel>(kModelId, dkmcommon::kDataDefineId)
        .procedure<&IModel::getState>("getState", ")l")
        .procedure<&IModel::start>("start", "")
        .procedure<&IModel::pause>("pause", "")
        .procedure<&IModel::resume>("resume", "")
        .procedure<&IModel::stop>("stop", "")
        .procedure<&IModel::getVariableReader>("getVariableReader",
                                               "#B )ZEkiv.dkmkernel.IVariableReader")
        .procedure<&IModel::getDeviceNames>("getDeviceNames", "+B")
        .procedure<&IModel::getDevice>("getDevice", "#B )ZEkiv.dkmkernel.IDevice")
        .procedure<&IModel::setStartTimeValue>("setStartTime", "!n")
        .procedure<&IModel::getStartTime>("getStartTime", ")I");
}

// Positions 102-111.
void declareWebDataDeviceInterface(BundleBuilder& bundle) {
    // The parameterless spare holds position 110. Taking it out would move publishWarnings from
    // 111 to 110 and the two signal handlers from 112 and 113 to 111 and 112.
    bundle.interface<IWebDataDevice>(kWebDataDeviceId)
        .procedure<&IWebDataDevice::isOnline>("isOnline", ")7")
        .procedure<&IWebDataDevice::isDataSubscribed>("isDataSubscribed", ")7")
        .procedure<&IWebDataDevice::setReceiver>("setReceiver", "#B")
        .procedure<&IWebDataDevice::setSender>("setSender", "#B")
        .procedure<&IWebDataDevice::setSyncOptions>("setSyncOptions", "!7 !7")
        .procedure<&IWebDataDevice::setSavePath>("setSavePath", "#C")
        .procedure<&IWebDataDevice::setFtpAccount>("setFtpAccount", "#B #B #B")
        .procedure<&IWebDataDevice::publishFrame>("publishFrame", "!ZEkiv.dkmcommon.IFrame")
        .procedure<&IWebDataDevice::spare>("spare", "")
        .procedure<&IWebDataDevice::publishWarnings>("publishWarnings", "#x");
}

// The order of the component calls gives the create positions: VariableReaderImpl is 0,
// ModelDeviceImpl 1, ModelServerImpl 2, ModelClientImpl 3, SimulateDeviceImpl 4, ModelImpl 5 and
// WebDataDeviceImpl 6. The same order, taking each parent before its child, meets the interfaces
// in the sequence in which they are declared above, so moving a class disturbs that agreement as
// well as its own create position.
void declareClasses(BundleBuilder& bundle) {
    // Both slot types are built once and used by the server and the client, so the two accept the
    // same kind of view and the same kind of receiver. The view feature itself is declared only at
    // the end of declareBundle; its id is enough here.
    const kit::TypeRef viewType = kit::featureType(kViewFeature);
    const kit::TypeRef receiverType = kit::featureType(dkmcommon::kStorageFrameReceiverFeature);
    // Variable and Index read through getters of the parent interface IVariableWriter, which
    // IVariableReader brings along. With nullptr in the setter's place they have no way to be
    // written. The plug is the one route to the reader's device, since no procedure returns it.
    bundle.component<VariableReaderImpl>(kVariableReaderClass)
        .implements<IVariableReader>()
        .property<&IVariableWriter::getName, nullptr>("Variable", ")B", "", {"_name"},
                                                      "the bound variable's name")
        .property<&IVariableWriter::getIndex, nullptr>("Index", ")l", "", {"_idx"},
                                                       "the bound variable's index")
        .plug("device", kit::componentType(kDeviceId));
    // DeviceInfo has a getter and a setter, but ModelDeviceImpl takes both from DeviceComponent,
    // where they answer RESULT_OK and touch nothing: a record written here is not kept, and
    // reading leaves the caller's record as it was.
    bundle.component<ModelDeviceImpl>(kModelDeviceClass)
        .implements<IModelDevice>()
        .property<&IDevice::getDeviceInfo, &IDevice::configure>(
            "DeviceInfo", ")x", "#x", {"_deviceInfo"}, "the device's information")
        .property<&IDevice::getName, nullptr>("Name", ")B", "", {"_name"}, "the device's name");
    // Server and model are linked from both ends: this class has a plug typed by the model's id,
    // and ModelImpl has a slot typed by the server's id. Changing one of the types means changing
    // the other with it.
    bundle.component<ModelServerImpl>(kModelServerClass)
        .implements<IModelServer>()
        .signal(dkmcommon::kFrameDataChangedSignal, dkmcommon::kFrameDataChangedKey)
        .signal(kWarningMessageSignal, kWarningMessageKey)
        .plug("Model", kit::componentType(kModelId))
        .plugSlot("Views", viewType, false)
        .plugSlot("StorageFrameReceiver", receiverType, true)
        .plugSlot("WebDataDevice", kit::componentType(kWebDataDeviceId), true)
        .plugSlot("TDEngine", kit::componentType(kTDEngineId), true);
    // The client raises the same frame and warning signals as the server and adds the device
    // status signal, which the server does not declare. FieldCount and Md5 use getters of
    // IDataDefine, the parent interface, exactly as ModelImpl does below. FrameReceiver accepts
    // the type of the server's StorageFrameReceiver but passes the opposite flag, so the two lines
    // are not interchangeable.
    bundle.component<ModelClientImpl>(kModelClientClass)
        .implements<IModelClient>()
        .property<&dkmcommon::IDataDefine::fieldCount, nullptr>("FieldCount", ")l", "", {"_count"},
                                                                "the number of fields")
        .property<&dkmcommon::IDataDefine::md5, nullptr>("Md5", ")B", "", {"_md5"},
                                                         "the dictionary's signature")
        .signal(dkmcommon::kFrameDataChangedSignal, dkmcommon::kFrameDataChangedKey)
        .signal(dkmcommon::kDeviceStatusSignal, dkmcommon::kDeviceStatusKey)
        .signal(kWarningMessageSignal, kWarningMessageKey)
        .plugSlot("Views", viewType, false)
        .plugSlot("FrameReceiver", receiverType, false);
    // IDevice already came in with ModelDeviceImpl, so this class adds a create position and no
    // procedure position. Writing DeviceInfo runs SimulateDeviceImpl::configure and replaces the
    // whole set of waves; reading it reaches the DeviceComponent getter, which fills in nothing,
    // so the waves cannot be read back this way.
    bundle.component<SimulateDeviceImpl>(kSimulateDeviceClass)
        .implements<IDevice>()
        .property<&IDevice::getDeviceInfo, &IDevice::configure>(
            "DeviceInfo", ")x", "#x", {"_deviceInfo"}, "the device's information")
        .property<&IDevice::getName, nullptr>("Name", ")B", "", {"_name"}, "the device's name");
    // The load signal is declared with an empty key, here and again in declareBundle, while the
    // calculate signal carries kModelCalculateKey in both places; each pair has to stay equal.
    bundle.component<ModelImpl>(kModelClass)
        .implements<IModel>()
        .property<&dkmcommon::IDataDefine::fieldCount, nullptr>("FieldCount", ")l", "", {"_count"},
                                                                "the number of fields")
        .property<&dkmcommon::IDataDefine::md5, nullptr>("Md5", ")B", "", {"_md5"},
                                                         "the dictionary's signature")
        .signal(kModelLoadSignal, "")
        .signal(kModelCalculateSignal, kModelCalculateKey)
        .plugSlot("ModelServer", kit::componentType(kModelServerId), true);
    // Positions 112 and 113: the handlers of the websocket client's signals.
    bundle.component<WebDataDeviceImpl>(kWebDataDeviceClass)
        .implements<IWebDataDevice>()
        .signalSlot<&WebDataDeviceImpl::onReceive>("onReceive", kWebsocketReceiveSignal,
                                                   kWebsocketReceiveKey)
        .signalSlot<&WebDataDeviceImpl::onStatus>("onStatus", kWebsocketStatusSignal,
                                                  kWebsocketStatusKey)
        .plug("WebClient", kit::componentType(kWebsocketClientId))
        .plugSlot("websocket", kit::componentType(kWebsocketClientId), true)
        .plugSlot("StorageServer", kit::featureType(dkmcommon::kStorageServerFeature), true);
}

// The five interface calls produce positions 0 to 111 and declareClasses adds 112 and 113 through
// its two signal slots, so the order of these calls is part of the numbering. Swapping the
// server's 13 operations with the 44 of the model interfaces, for example, would put the data
// definition at 45 and the server at 89 to 101.
void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    declareVariableInterfaces(bundle);
    declareDeviceInterfaces(bundle);
    declareServerInterface(bundle);
    declareModelInterfaces(bundle);
    declareWebDataDeviceInterface(bundle);
    declareClasses(bundle);

    // Declares the feature that the Views slots of the server and the client ask for, with the one
    // service a view has to offer.
    bundle.feature(kViewFeature).service(kOnDataChangeProcedure, kOnDataChangeKey);
    // Only these three signals are the kernel's own. The frame and device status signals that its
    // classes also raise come from kiv.dkmcommon and are listed as known names below instead.
    bundle.signal(kModelLoadSignal, "", "a dictionary was loaded");
    bundle.signal(kModelCalculateSignal, kModelCalculateKey, "a frame was computed");
    bundle.signal(kWarningMessageSignal, kWarningMessageKey, "a batch of alarm events");
    // Names owned elsewhere that the declarations above lean on: the parent interface of model and
    // client, the signals and slot types taken from kiv.dkmcommon, and the websocket signals the
    // web data device handles. A new plug, slot or handler of foreign type brings its name into
    // this list.
    bundle.known({dkmcommon::kDataDefineId, dkmcommon::kFrameDataChangedSignal,
                  dkmcommon::kDeviceStatusSignal, dkmcommon::kStorageFrameReceiverFeature,
                  dkmcommon::kStorageServerFeature, kTDEngineId, kWebsocketClientId,
                  kWebsocketReceiveSignal, kWebsocketStatusSignal});
    // What may ever be called from other processes: the model server's and model client's
    // remote services, nothing else (no stop, no settings).
    bundle.remoteServices({kServerRequestDataService, kServerSetDataService,
                           kServerWriteDataService, kServerQueryDataService,
                           kClientReceiveFrameService, kClientLastFrameService,
                           kClientReceiveWarningService, kClientDeviceStatusService});
}

}  // namespace

}  // namespace kiv::dkmkernel

// Stands at global scope, hence the qualified name; declareBundle sits in an unnamed namespace and
// can be named from this source file only.
KIV_BUNDLE(kiv::dkmkernel::declareBundle)
