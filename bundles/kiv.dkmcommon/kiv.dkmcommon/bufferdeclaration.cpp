// The value buffers and the field buffer as the bundle declares them.

#include "kiv.dkmcommon/bundle.h"
#include "kiv.dkmcommon/idatabuffer.h"
#include "kiv.dkmcommon/ifieldbuffer.h"
#include "kiv.dkmcommon/iframewriter.h"
#include "kiv.dkmcommon/iwarningstyle.h"
#include "kiv.dkmcommon/simplefieldbufferimpl.h"
#include "kiv.dkmcommon/valuebufferimpl.h"
#include "kiv.dkmcommon/warningstyleimpl.h"

namespace kiv::dkmcommon {

namespace {

// The four typed operations of a buffer of T, whose key letter is `letter`.
template <class Interface>
kit::InterfaceBuilder<Interface> declareTypedBuffer(kit::BundleBuilder& bundle, const char* id,
                                                    const std::string& letter) {
    // The shared buffer interface is named as the base, so only the typed operations are added
    // here. The letter is spliced into each key: "n" makes setAt "!l !n" and getAt "!l )n".
    auto typed = bundle.interface<Interface>(id, kDataBufferId);
    // The template keyword is needed because the builder's type depends on Interface; without it
    // the angle bracket would parse as a comparison.
    typed.template procedure<&Interface::setAt>("setAt", "!l !" + letter)
        .template procedure<&Interface::getAt>("getAt", "!l )" + letter)
        .template procedure<&Interface::append>("append", "!" + letter)
        .template procedure<&Interface::insertAt>("insertAt", "!l !" + letter);
    // Handed back so that a caller can chain further procedures, as the date-time buffer does.
    return typed;
}

// A buffer class with the three properties every buffer has.
template <class Impl, class Interface>
void declareBufferClass(kit::BundleBuilder& bundle, const char* classId) {
    // The properties are bound to the accessors of IDataBuffer, not to those of Impl, so one
    // template serves all five buffer classes. A null setter leaves Size readable only.
    bundle.component<Impl>(classId)
        .template implements<Interface>()
        .template property<&IDataBuffer::offset, &IDataBuffer::setOffset>(
            "Offset", ")r", "!r", {"_offset"}, "a base value kept for readers")
        .template property<&IDataBuffer::cacheSize, &IDataBuffer::setCacheSize>(
            "CacheSize", ")l", "!l", {"_size"}, "the most values kept; 0 unlimited")
        .template property<&IDataBuffer::size, nullptr>("Size", ")l", "", {"_size"},
                                                        "the number of values");
}

}  // namespace

// Only interfaces are declared here; the classes implementing them follow in the functions below,
// which the bundle calls one at a time.
void declareBufferInterfaces(kit::BundleBuilder& bundle) {
    // The untyped view works in doubles whatever the buffer holds: find takes a double and gives
    // an index, valueAt takes an index and gives a double.
    bundle.interface<IDataBuffer>(kDataBufferId)
        .procedure<&IDataBuffer::offset>("offset", ")r")
        .procedure<&IDataBuffer::setOffset>("setOffset", "!r")
        .procedure<&IDataBuffer::cacheSize>("cacheSize", ")l")
        .procedure<&IDataBuffer::setCacheSize>("setCacheSize", "!l")
        .procedure<&IDataBuffer::size>("size", ")l")
        .procedure<&IDataBuffer::find>("find", "!r )l")
        .procedure<&IDataBuffer::valueAt>("valueAt", "!l )r")
        .procedure<&IDataBuffer::repeatLast>("repeatLast", "")
        .procedure<&IDataBuffer::remove>("remove", "!l !l")
        .procedure<&IDataBuffer::clear>("clear", "");
    // Times get three operations beyond the typed four. removeBetween takes two times and returns
    // two integers through its out parameters.
    declareTypedBuffer<IDateTimeBuffer>(bundle, kDateTimeBufferId, "n")
        .procedure<&IDateTimeBuffer::setLast>("setLast", "!n")
        .procedure<&IDateTimeBuffer::setBaseTime>("setBaseTime", "!n")
        .procedure<&IDateTimeBuffer::removeBetween>("removeBetween", "!n !n )l )l");
    // The letter has to match the value type of the interface: 1 for unsigned int, 7 for bool, l
    // for int and r for double, the same letters the frame's typed reads use.
    declareTypedBuffer<IUInt32Buffer>(bundle, kUInt32BufferId, "1");
    declareTypedBuffer<IBoolBuffer>(bundle, kBoolBufferId, "7");
    declareTypedBuffer<IInt32Buffer>(bundle, kInt32BufferId, "l");
    declareTypedBuffer<IDoubleBuffer>(bundle, kDoubleBufferId, "r");

    // The key of writeValueAt spells out the interface id of the frame writer, so a change of that
    // id has to be repeated in this string. The writer's own interface is declared later, in the
    // bundle's main function.
    bundle.interface<IFieldBuffer>(kFieldBufferId)
        .procedure<&IFieldBuffer::fieldName>("fieldName", ")B")
        .procedure<&IFieldBuffer::setFieldName>("setFieldName", "#B")
        .procedure<&IFieldBuffer::count>("count", ")l")
        .procedure<&IFieldBuffer::setAxisType>("setAxisType", "!l")
        .procedure<&IFieldBuffer::setValueType>("setValueType", "!l")
        .procedure<&IFieldBuffer::writeValueAt>("writeValueAt",
                                                "!7 !n !ZEkiv.dkmcommon.IFrameWriter !1");
    // A colour travels as four separate integers, passed by value when set and through out
    // parameters when read.
    bundle.interface<IWarningStyle>(kWarningStyleId)
        .procedure<&IWarningStyle::setColor1>("setColor1", "!l !l !l !l")
        .procedure<&IWarningStyle::setColor2>("setColor2", "!l !l !l !l")
        .procedure<&IWarningStyle::setColor3>("setColor3", "!l !l !l !l")
        .procedure<&IWarningStyle::color1>("color1", ")l )l )l )l")
        .procedure<&IWarningStyle::color2>("color2", ")l )l )l )l")
        .procedure<&IWarningStyle::color3>("color3", ")l )l )l )l");
}

// Each buffer class has a function of its own because the bundle declares other classes between
// them; a single function for all five could not keep that order.
void declareDateTimeBuffer(kit::BundleBuilder& bundle) {
    declareBufferClass<DateTimeBufferImpl, IDateTimeBuffer>(bundle, kDateTimeBufferClass);
}

// Pairs the unsigned implementation with its typed interface; the three properties come from the
// template.
void declareUInt32Buffer(kit::BundleBuilder& bundle) {
    declareBufferClass<UInt32BufferImpl, IUInt32Buffer>(bundle, kUInt32BufferClass);
}

// The interface given here must be the one declared with the bool letter above.
void declareBoolBuffer(kit::BundleBuilder& bundle) {
    declareBufferClass<BoolBufferImpl, IBoolBuffer>(bundle, kBoolBufferClass);
}

// Signed counterpart of the unsigned buffer, with a separate class id and interface.
void declareInt32Buffer(kit::BundleBuilder& bundle) {
    declareBufferClass<Int32BufferImpl, IInt32Buffer>(bundle, kInt32BufferClass);
}

// Its typed getAt and the shared valueAt both deliver doubles, so here the two views use the same
// value type.
void declareDoubleBuffer(kit::BundleBuilder& bundle) {
    declareBufferClass<DoubleBufferImpl, IDoubleBuffer>(bundle, kDoubleBufferClass);
}

// The first plug asks for a date-time buffer, while the second asks only for the shared buffer
// interface, so a buffer of any of the five value types fits there. Count has no setter.
void declareFieldBuffer(kit::BundleBuilder& bundle) {
    bundle.component<SimpleFieldBufferImpl>(kSimpleFieldBufferClass)
        .implements<IFieldBuffer>()
        .property<&IFieldBuffer::fieldName, &IFieldBuffer::setFieldName>(
            "FieldName", ")B", "#B", {"_name"}, "the name of the recorded field")
        .property<&IFieldBuffer::count, nullptr>("Count", ")l", "", {"_count"},
                                                 "the number of recorded points")
        .plug("x", kit::componentType(kDateTimeBufferId))
        .plug("y", kit::componentType(kDataBufferId));
}

// No properties are declared, so the colours are reached through the interface's procedures alone.
void declareWarningStyle(kit::BundleBuilder& bundle) {
    bundle.component<WarningStyleImpl>(kWarningStyleClass).implements<IWarningStyle>();
}

}  // namespace kiv::dkmcommon
