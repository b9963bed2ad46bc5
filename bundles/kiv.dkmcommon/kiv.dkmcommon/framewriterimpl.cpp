/*
 * Holds one frame: a time stamp and a value, status and tag for each field of the plugged
 * definition. The field list is built on first need by buildFields and dropped when the definition
 * slot changes, so it follows the definition. Setters of all types meet in store, which converts
 * to the field's own kind and schedules the changed signal, and getters meet in fetch. Status 1
 * means that a field has a value, and the binary form written by writeTo and read by readFrom
 * carries a value only for that status.
 */
#include "kiv.dkmcommon/framewriterimpl.h"

#include "kiv.dkmcommon/dkmcommonids.h"
#include "kiv.dkmcommon/framejson.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/datetime.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/tasks/runlater.h"

namespace kiv::dkmcommon {

namespace {

constexpr const char* kDefineSlot = "define";

// A field value as it travels in the binary form: read into a slot of its kind.
bool readValue(const ByteArray& bytes, type::DATA_TYPE kind, data::Variant::Value& out) {
    // Each read must yield the full width of its kind; fewer bytes mean the data ended early and
    // count as failure.
    switch (kind) {
        case type::TYPE_UINT32:
            return bytes.read(&out.u32) == 4;
        case type::TYPE_INT32:
            return bytes.read(&out.i32) == 4;
        case type::TYPE_BOOL:
            return bytes.read(&out.bl) == 1;
        case type::TYPE_DOUBLE:
            return bytes.read(&out.d) == 8;
        default:
            return false;
    }
}

// The counterpart of readValue: kinds and widths have to match there, or every field after the
// first difference would be read from the wrong position.
bool writeValue(ByteArray& bytes, const data::Variant& value) {
    const data::Variant::Value& slot = value.const_value();
    switch (value.type()) {
        case type::TYPE_UINT32:
            return bytes.write(slot.u32) == 4;
        case type::TYPE_INT32:
            return bytes.write(slot.i32) == 4;
        case type::TYPE_BOOL:
            return bytes.write(slot.bl) == 1;
        case type::TYPE_DOUBLE:
            return bytes.write(slot.d) == 8;
        default:
            return false;
    }
}

// These must be the same four kinds that readValue and writeValue handle, so a new kind has to be
// added in all three.
bool travelsInFrames(type::DATA_TYPE kind) {
    return kind == type::TYPE_UINT32 || kind == type::TYPE_INT32 || kind == type::TYPE_BOOL ||
           kind == type::TYPE_DOUBLE;
}

}  // namespace

// The 16-bit types share the 32-bit kinds, so "uint16" is held and sent as a 4-byte TYPE_UINT32.
// Any other text leaves the field without a value kind, and store then refuses values for it.
type::DATA_TYPE frameValueKind(const std::string& typeText) {
    if (typeText == "bool") return type::TYPE_BOOL;
    if (typeText == "double") return type::TYPE_DOUBLE;
    if (typeText == "int16" || typeText == "int32") return type::TYPE_INT32;
    if (typeText == "uint16" || typeText == "uint32") return type::TYPE_UINT32;
    return type::TYPE_UNKNOW;
}

FrameWriterImpl::FrameWriterImpl() : define_(kDefineSlot, this) {
    // The same callback serves both slot events, so fields built from one definition do not stay
    // behind when another takes its place.
    const auto drop = [this](IComponent*) { dropFields(); };
    plugs_.slot(define_, kDataDefineId, drop, drop).emptiedByName();
}

FrameWriterImpl::~FrameWriterImpl() {
    dropFields();
    // Unplugging happens in the destructor body, while the members that the drop callback touches
    // still exist.
    define_.unplug();
}

bool FrameWriterImpl::isReady() {
    return define_.get() != nullptr;
}

// Runs later than the store that scheduled it, so receivers see the frame as it is at delivery.
// The arguments are ignored, and the signal goes out with an argument count of zero.
RESULT FrameWriterImpl::onRunLater(const std::list<data::Variant>&) {
    void* args[] = {ProcArgs::countSlot(0)};
    runtimeData().sendEvent(EventId(kFrameChangedSignal, ""), args);
    return RESULT_OK;
}

bool FrameWriterImpl::buildFields() {
    // Fields already built are kept with their values, which makes this cheap enough to call at
    // the start of each setter.
    if (!fields_.empty()) return true;
    IDataDefine* define = define_.get();
    if (define == nullptr) return false;
    int count = 0;
    // A definition without fields still succeeds and leaves the list empty, so the next call asks
    // the definition again. False is returned only when no definition is plugged.
    if (define->fieldCount(count) != RESULT_OK || count <= 0) return true;
    fields_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        FrameField& field = fields_[static_cast<std::size_t>(i)];
        std::string type;
        define->fieldAt(i, field.name, type);  // a field it cannot name holds no value
        const type::DATA_TYPE kind = frameValueKind(type);
        // The kind is fixed here for the life of the field: store converts into it, and readFrom
        // takes the width to read from it.
        field.value = kind == type::TYPE_UNKNOW ? data::Variant() : data::Variant(kind, true);
        field.index = i;
        // If two fields share a name, the later one is found by name; the earlier one can still be
        // reached by its index.
        byName_[field.name] = i;
    }
    return true;
}

// Both go together because byName_ holds positions in fields_.
void FrameWriterImpl::dropFields() {
    fields_.clear();
    byName_.clear();
}

// The pointer leads into the vector and is good only until the fields are dropped or rebuilt.
FrameField* FrameWriterImpl::fieldAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fields_.size()) return nullptr;
    return &fields_[static_cast<std::size_t>(index)];
}

FrameField* FrameWriterImpl::fieldNamed(const std::string& name) {
    auto found = byName_.find(name);
    return found != byName_.end() ? &fields_[static_cast<std::size_t>(found->second)] : nullptr;
}

RESULT FrameWriterImpl::timeStamp(long long& stamp) {
    stamp = timeStamp_;
    return RESULT_OK;
}

RESULT FrameWriterImpl::fieldCount(int& count) {
    if (!buildFields()) {
        count = 0;
        return RESULT_NONE;
    }
    return define_.get()->fieldCount(count);
}

IDataDefine* FrameWriterImpl::define() {
    return define_.get();
}

// For an existing field, status and tag are filled in even when no value is given. For a missing
// field the status becomes 0 and the tag is left as it was.
template <class T>
RESULT FrameWriterImpl::fetch(FrameField* field, T& value, int& status, int& tag) {
    if (field == nullptr) {
        status = 0;
        return RESULT_NONE;
    }
    status = field->status;
    tag = field->tag;
    // A value kept from before a reset or a status change is hidden here, since those steps clear
    // the status and not the value.
    if (field->status != 1) return RESULT_NONE;
    // With status 1 the result can still be RESULT_NONE, when the value does not convert to the
    // requested type.
    return field->value.get(value) ? RESULT_OK : RESULT_NONE;
}

// The getters do not build the fields, so on a frame that has not been set, read or assigned yet
// they find nothing and report status 0.
RESULT FrameWriterImpl::getBool(const std::string& name, bool& value, int& status, int& tag) {
    return fetch(fieldNamed(name), value, status, tag);
}

RESULT FrameWriterImpl::getBool(int index, bool& value, int& status, int& tag) {
    return fetch(fieldAt(index), value, status, tag);
}

RESULT FrameWriterImpl::getInt32(const std::string& name, int& value, int& status, int& tag) {
    return fetch(fieldNamed(name), value, status, tag);
}

RESULT FrameWriterImpl::getInt32(int index, int& value, int& status, int& tag) {
    return fetch(fieldAt(index), value, status, tag);
}

RESULT FrameWriterImpl::getUInt32(const std::string& name, unsigned int& value, int& status,
                                  int& tag) {
    return fetch(fieldNamed(name), value, status, tag);
}

RESULT FrameWriterImpl::getUInt32(int index, unsigned int& value, int& status, int& tag) {
    return fetch(fieldAt(index), value, status, tag);
}

RESULT FrameWriterImpl::getDouble(const std::string& name, double& value, int& status, int& tag) {
    return fetch(fieldNamed(name), value, status, tag);
}

RESULT FrameWriterImpl::getDouble(int index, double& value, int& status, int& tag) {
    return fetch(fieldAt(index), value, status, tag);
}

RESULT FrameWriterImpl::getString(const std::string& name, std::string& value, int& status,
                                  int& tag) {
    return fetch(fieldNamed(name), value, status, tag);
}

RESULT FrameWriterImpl::getString(int index, std::string& value, int& status, int& tag) {
    return fetch(fieldAt(index), value, status, tag);
}

RESULT FrameWriterImpl::reserved() {
    return RESULT_OK;
}

RESULT FrameWriterImpl::toJson(int precision, std::string& text) {
    // Before the fields are built the text holds the stamp alone.
    text = frameJson(DateTime(timeStamp_).value(), fields_, precision);
    return RESULT_OK;
}

// The layout is an 8-byte stamp, then for each field a status byte, followed by the value if that
// byte is 1. An int32 with a value and a bool without one take 8 + 1 + 4 + 1 = 14 bytes. The bytes
// name neither fields nor kinds, so reader and writer need matching definitions.
RESULT FrameWriterImpl::readFrom(const ByteArray& bytes, bool updateAllStatuses) {
    try {
        long long stamp = 0;
        if (bytes.read(&stamp) != 8) return RESULT_NONE;
        // The stamp is taken over at once; only the fields wait until the whole frame has been
        // read.
        timeStamp_ = stamp;
        if (!buildFields()) return RESULT_NONE;
        // Read the whole frame first: bytes that end early or carry a value of a kind that
        // cannot travel change no field.
        std::vector<FieldUpdate>& updates = updates_;
        // The list is a member so that its memory is reused from frame to frame.
        updates.resize(fields_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            FieldUpdate& update = updates[i];
            // Resizing keeps old entries, so each one is cleared before use.
            update = FieldUpdate{};
            if (bytes.read(&update.status) != 1) return RESULT_NONE;
            if (update.status == 1 && !readValue(bytes, fields_[i].value.type(), update.value)) {
                return RESULT_NONE;
            }
        }
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            FrameField& field = fields_[i];
            if (updates[i].status == 1) {
                field.status = 1;
                field.value.value() = updates[i].value;  // a scalar of the field's own kind
            } else if (updateAllStatuses) {
                field.status = updates[i].status;
            }
        }
        return RESULT_OK;
    } catch (...) {
        // Any exception from the reads or from building the fields is reported as an ordinary
        // failure.
        return RESULT_NONE;
    }
}

RESULT FrameWriterImpl::writeTo(ByteArray& bytes) {
    if (bytes.write(timeStamp_) != 8) return RESULT_NONE;
    // Fields are not built here, so a frame that has none yet is written as its 8-byte stamp.
    for (const FrameField& field : fields_) {
        // Only the low byte of the status travels: -1 is sent as 255 and comes back as 255.
        unsigned char status = static_cast<unsigned char>(field.status & 0xff);
        // A value that cannot travel goes as "no value" rather than ending the frame.
        const bool carried = status == 1 && travelsInFrames(field.value.type());
        if (status == 1 && !carried) status = 0;
        if (bytes.write(status) != 1) return RESULT_NONE;
        if (carried && !writeValue(bytes, field.value)) return RESULT_NONE;
    }
    return RESULT_OK;
}

// Plugging a new definition empties the field list through the drop callback; the next call that
// needs fields builds them anew.
bool FrameWriterImpl::setDefine(IDataDefine* define) {
    return define_.plug(define);
}

bool FrameWriterImpl::clearDefine() {
    return define_.unplug();
}

RESULT FrameWriterImpl::reset() {
    // Without a definition the stamp is left alone too.
    if (!buildFields()) return RESULT_OK;
    timeStamp_ = 0;
    for (FrameField& field : fields_) {
        // The values stay in memory and are merely hidden by status 0, so the built list can be
        // filled again without new allocations for its entries.
        field.status = 0;
        field.tag = 0;
    }
    return RESULT_OK;
}

RESULT FrameWriterImpl::setTimeStamp(long long stamp) {
    // The stamp is set whether or not there is a definition; the result only tells whether the
    // frame can hold fields.
    timeStamp_ = stamp;
    return buildFields() ? RESULT_OK : RESULT_NONE;
}

RESULT FrameWriterImpl::store(FrameField* field, type::DATA_TYPE kind, data::Variant::Value value,
                              int status, int tag) {
    if (field == nullptr) return RESULT_NONE;
    // The tag is stored before any check of the value, so it is updated even when the conversion
    // below fails.
    field->tag = tag;
    // Any other status is recorded without touching the value, and no changed signal is scheduled
    // for it.
    if (status != 1) {
        field->status = status;
        return RESULT_OK;
    }
    // The value is converted from the caller's kind straight into the field's slot: setDouble on
    // an int32 field passes TYPE_DOUBLE and ends up in i32. If this fails, the field keeps its
    // former status.
    if (!travelsInFrames(field->value.type()) ||
        !data::Variant::convertValueTo(kind, value, field->value.type(), field->value.value())) {
        return RESULT_NONE;
    }
    field->status = 1;
    const data::Variant changed(0u);
    // Delivery is left to onRunLater, so a setter returns before receivers of the signal run.
    add_runlater(this, &changed);
    return RESULT_OK;
}

namespace {

// Each overload clears the slot and fills the one member that belongs to its type. The setter must
// pass the matching kind to store, because the conversion picks the member to read by that kind.
data::Variant::Value slotOf(bool value) {
    data::Variant::Value slot{};
    slot.bl = value;
    return slot;
}

data::Variant::Value slotOf(int value) {
    data::Variant::Value slot{};
    slot.i32 = value;
    return slot;
}

data::Variant::Value slotOf(unsigned int value) {
    data::Variant::Value slot{};
    slot.u32 = value;
    return slot;
}

data::Variant::Value slotOf(double value) {
    data::Variant::Value slot{};
    slot.d = value;
    return slot;
}

data::Variant::Value slotOf(const std::string& value) {
    data::Variant::Value slot{};
    // The slot borrows the caller's string and does not own it, which works because store converts
    // it before the setter returns and keeps no pointer.
    slot.str = const_cast<std::string*>(&value);  // read only by the conversion
    return slot;
}

}  // namespace

// Every setter builds the fields first and then shares store with the others. An unknown name or
// an index out of range arrives there as null and answers RESULT_NONE.
RESULT FrameWriterImpl::setBool(const std::string& name, bool value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldNamed(name), type::TYPE_BOOL, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setBool(int index, bool value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldAt(index), type::TYPE_BOOL, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setInt32(const std::string& name, int value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldNamed(name), type::TYPE_INT32, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setInt32(int index, int value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldAt(index), type::TYPE_INT32, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setUInt32(const std::string& name, unsigned int value, int status,
                                  int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldNamed(name), type::TYPE_UINT32, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setUInt32(int index, unsigned int value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldAt(index), type::TYPE_UINT32, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setDouble(const std::string& name, double value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldNamed(name), type::TYPE_DOUBLE, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setDouble(int index, double value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldAt(index), type::TYPE_DOUBLE, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setString(const std::string& name, const std::string& value, int status,
                                  int tag) {
    // Text is only a way to pass a value in: the field keeps its own number or bool kind, and text
    // that does not convert is refused.
    if (!buildFields()) return RESULT_NONE;
    return store(fieldNamed(name), type::TYPE_STR, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::setString(int index, const std::string& value, int status, int tag) {
    if (!buildFields()) return RESULT_NONE;
    return store(fieldAt(index), type::TYPE_STR, slotOf(value), status, tag);
}

RESULT FrameWriterImpl::assign(IFrame* other) {
    // The source's private fields are read directly, so only another FrameWriterImpl will do; null
    // or a different implementation fails here.
    auto* source = dynamic_cast<FrameWriterImpl*>(other);
    if (source == nullptr || source->define_.get() == nullptr) return RESULT_NONE;
    IDataDefine* theirs = source->define_.get();
    // The own definition stays when the signatures agree, which spares dropping and rebuilding the
    // field list for each frame copied.
    if (define_.get() == nullptr || theirs->isSameDefine(define_.get()) != RESULT_OK) {
        setDefine(theirs);
    }
    if (!buildFields()) return RESULT_NONE;
    timeStamp_ = source->timeStamp_;
    // The counts also differ when the source has not built its fields yet, for instance 0 against
    // 4. The stamp has been copied by then.
    if (fields_.size() != source->fields_.size()) return RESULT_NONE;
    bool anyStatus = false;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const FrameField& from = source->fields_[i];
        FrameField& to = fields_[i];
        to.value = from.value;
        to.name = from.name;
        to.index = from.index;
        to.status = from.status;
        // RESULT_OK tells that at least one copied field has a status other than 0; a source that
        // was just reset is copied too but answers RESULT_NONE.
        anyStatus |= from.status != 0;
    }
    return anyStatus ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::dkmcommon
