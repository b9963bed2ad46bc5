// The chart bundle's declaration: buffers, chart views, warning style, data definition and
// frame writer with their interfaces, the frame signals and the features the data kernel and
// the chart views use. The classes are declared in their create-table order.

#include "kiv.dkmcommon/bundle.h"
#include "kiv.dkmcommon/datadefinedeclaration.h"
#include "kiv.dkmcommon/datadefineimpl.h"
#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/framewriterimpl.h"
#include "kiv/kit/entry.h"

namespace kiv::dkmcommon {

namespace {

using kit::BundleBuilder;

// Member pointers of the by-name and by-position forms of one typed read or write.
template <class T>
using ReadByName = RESULT (IFrame::*)(const std::string&, T&, int&, int&);
// IFrame overloads each read by name and by position, so a bare member pointer would be ambiguous
// as a template argument. Casting to one of these aliases selects the overload.
template <class T>
using ReadAt = RESULT (IFrame::*)(int, T&, int&, int&);
// Writes take T as it is given, while reads add a reference to it. That is why strings are written
// with T as const std::string& but read with T as std::string.
template <class T>
using WriteByName = RESULT (IFrameWriter::*)(const std::string&, T, int, int);
// Differs from the by-name form only in its first parameter, an int position in place of the name.
template <class T>
using WriteAt = RESULT (IFrameWriter::*)(int, T, int, int);

// C++ overloads share a name but published procedures need distinct ones, so the by-position forms
// get the suffix At. Each key mirrors the parameters in order: getBool(const std::string&, bool&,
// int&, int&) becomes "#B )7 )l )l", with # for a constant reference, ) for an out parameter and,
// in the At forms, ! for a value. Changing a signature in IFrame means changing its alias and its
// key together.
void declareFrame(kit::InterfaceBuilder<IFrame>& frame) {
    frame.procedure<&IFrame::timeStamp>("timeStamp", ")n")
        .procedure<&IFrame::fieldCount>("fieldCount", ")l")
        .procedure<static_cast<ReadByName<bool>>(&IFrame::getBool)>("getBool", "#B )7 )l )l")
        .procedure<static_cast<ReadAt<bool>>(&IFrame::getBool)>("getBoolAt", "!l )7 )l )l")
        .procedure<static_cast<ReadByName<int>>(&IFrame::getInt32)>("getInt32", "#B )l )l )l")
        .procedure<static_cast<ReadAt<int>>(&IFrame::getInt32)>("getInt32At", "!l )l )l )l")
        .procedure<static_cast<ReadByName<unsigned int>>(&IFrame::getUInt32)>("getUInt32",
                                                                              "#B )1 )l )l")
        .procedure<static_cast<ReadAt<unsigned int>>(&IFrame::getUInt32)>("getUInt32At",
                                                                          "!l )1 )l )l")
        .procedure<static_cast<ReadByName<double>>(&IFrame::getDouble)>("getDouble", "#B )r )l )l")
        .procedure<static_cast<ReadAt<double>>(&IFrame::getDouble)>("getDoubleAt", "!l )r )l )l")
        .procedure<static_cast<ReadByName<std::string>>(&IFrame::getString)>("getString",
                                                                             "#B )B )l )l")
        .procedure<static_cast<ReadAt<std::string>>(&IFrame::getString)>("getStringAt",
                                                                         "!l )B )l )l")
        .procedure<&IFrame::reserved>("reserved", "")
        .procedure<&IFrame::toJson>("toJson", "!l )B")
        .procedure<&IFrame::readFrom>("readFrom", "#A !7")
        .procedure<&IFrame::writeTo>("writeTo", ")A");
}

// The keys follow the same scheme as the reads, with the value passed in: setBool by name is "#B
// !7 !l !l". Strings are the exception, passed by constant reference and therefore written #B
// rather than with an exclamation mark. The key of assign contains the frame's interface id as
// text, which has to stay equal to the declared id.
void declareFrameWriter(kit::InterfaceBuilder<IFrameWriter>& writer) {
    writer.procedure<&IFrameWriter::reset>("reset", "")
        .procedure<&IFrameWriter::setTimeStamp>("setTimeStamp", "!n")
        .procedure<static_cast<WriteByName<bool>>(&IFrameWriter::setBool)>("setBool", "#B !7 !l !l")
        .procedure<static_cast<WriteAt<bool>>(&IFrameWriter::setBool)>("setBoolAt", "!l !7 !l !l")
        .procedure<static_cast<WriteByName<int>>(&IFrameWriter::setInt32)>("setInt32",
                                                                           "#B !l !l !l")
        .procedure<static_cast<WriteAt<int>>(&IFrameWriter::setInt32)>("setInt32At", "!l !l !l !l")
        .procedure<static_cast<WriteByName<unsigned int>>(&IFrameWriter::setUInt32)>("setUInt32",
                                                                                     "#B !1 !l !l")
        .procedure<static_cast<WriteAt<unsigned int>>(&IFrameWriter::setUInt32)>("setUInt32At",
                                                                                 "!l !1 !l !l")
        .procedure<static_cast<WriteByName<double>>(&IFrameWriter::setDouble)>("setDouble",
                                                                               "#B !r !l !l")
        .procedure<static_cast<WriteAt<double>>(&IFrameWriter::setDouble)>("setDoubleAt",
                                                                           "!l !r !l !l")
        .procedure<static_cast<WriteByName<const std::string&>>(&IFrameWriter::setString)>(
            "setString", "#B #B !l !l")
        .procedure<static_cast<WriteAt<const std::string&>>(&IFrameWriter::setString)>(
            "setStringAt", "!l #B !l !l")
        .procedure<&IFrameWriter::assign>("assign", "!ZEkiv.dkmcommon.IFrame");
}

// Runs in three stages: the interfaces, then the classes that implement them, then the bundle-wide
// signals and features. A new class needs its interface in the first stage and its own place in
// the second.
void declareBundle(BundleBuilder& bundle) {
    bundle.name(kBundleName);
    declareBufferInterfaces(bundle);
    declareChartViewInterfaces(bundle);
    // The builder is kept in a variable because declareFrame takes it by non-const reference,
    // which a temporary cannot bind to.
    auto frame = bundle.interface<IFrame>(kFrameId);
    declareFrame(frame);
    // Naming the frame as base gives the writer the frame's reads, so declareFrameWriter lists
    // only the writing side.
    auto writer = bundle.interface<IFrameWriter>(kFrameWriterId, kFrameId);
    declareFrameWriter(writer);
    // The procedures of the data definition are added by a helper from its own declaration header.
    auto define = bundle.interface<IDataDefine>(kDataDefineId);
    declareDataDefineProcedures(define);
    declareChartFeatures(bundle);

    // From here the order of the calls is the order of the classes, which is why the buffers are
    // not grouped together. Moving a line changes that order.
    declareDateTimeBuffer(bundle);
    declareFieldBuffer(bundle);
    declareSimpleChartView(bundle);
    declareWarningStyle(bundle);
    // The properties use getters of IFrame, which the writer interface extends. Neither has a
    // setter: the time stamp is changed through setTimeStamp. The define slot accepts a component
    // of the data definition interface.
    bundle.component<FrameWriterImpl>(kFrameWriterClass)
        .implements<IFrameWriter>()
        .property<&IFrame::timeStamp, nullptr>("DateTime", ")n", "", {"_datetime"},
                                               "the frame's time stamp")
        .property<&IFrame::fieldCount, nullptr>("FieldCount", ")l", "", {"_count"},
                                                "the number of fields")
        .signal(kFrameChangedSignal, "")
        .plugSlot("define", kit::componentType(kDataDefineId), true);
    // The remaining buffers are spread around the synchronous chart view and the data definition
    // to keep their places.
    declareUInt32Buffer(bundle);
    declareBoolBuffer(bundle);
    declareSyncChartView(bundle);
    declareInt32Buffer(bundle);
    // Both properties are readable only, so a client can compare the field count and signature of
    // a layout but cannot set them here.
    bundle.component<DataDefineImpl>(kDataDefineClass)
        .implements<IDataDefine>()
        .property<&IDataDefine::fieldCount, nullptr>("FieldCount", ")l", "", {"_count"},
                                                     "the number of fields")
        .property<&IDataDefine::md5, nullptr>("Md5", ")B", "", {"_md5"},
                                              "the signature of the field layout");
    declareDoubleBuffer(bundle);

    // The frame writer class above names this same signal as its own; here it is declared for the
    // bundle with its description. The other two signals are declared only at this level.
    bundle.signal(kFrameChangedSignal, "", "a frame writer's values changed");
    bundle.signal(kFrameDataChangedSignal, kFrameDataChangedKey, "a computed or received frame");
    bundle.signal(kDeviceStatusSignal, kDeviceStatusKey, "the device status of a model client");
    // Each feature offers one service, whose procedure name and key come as a pair of constants;
    // they have to be changed together.
    bundle.feature(kStorageFrameReceiverFeature).service(kAppendFrameProcedure, kAppendFrameKey);
    bundle.feature(kStorageServerFeature).service(kGetStorageListProcedure, kGetStorageListKey);
}

}  // namespace

}  // namespace kiv::dkmcommon

// The function sits in an unnamed namespace, yet the qualified name finds it because the macro is
// used in the same translation unit.
KIV_BUNDLE(kiv::dkmcommon::declareBundle)
