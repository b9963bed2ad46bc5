/*
 * Bridges kernel data frames to the graphics library's data source interface. setDataDefine
 * declares the fields and registers the source; from then on updateFromFrame reads the subscribed
 * fields of each frame and passes them on, directly on the GUI thread or as a queued record that
 * onRunLater unpacks. Writes and history queries go the other way, to the model server or else the
 * model client, and query rows come back through onQueryResult. The subscription set and the cache
 * of field positions are shared between threads under subscribedLock_.
 */
#include "kiv.dkmview1/source/pxldatasourceimpl.h"

#include <climits>
#include <cstdint>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv/base/datetime.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/kitlog.h"
#include "kiv/tasks/runlater.h"
#include "kx/base/encoding.h"
#include "kx/data/data.h"
#include "kx/source/datasourcemanager.h"
#include "kx/value/variable.h"

namespace kiv::dkmview1 {

namespace {

constexpr const wchar_t* kLogChannel = L"PxlDataSource";

// The graphics library's value types (kx::ParameterTable::Type).
enum FieldType : long long { kNone = 0, kInt = 1, kReal = 2, kBool = 3, kString = 4 };

// How a kernel type name is read from a frame and handed to the drawings.
enum class Reader { None, Double, Int32, UInt32, Bool };

struct TypeRule {
    const char* name;
    FieldType type;
    Reader reader;
};

// "float" and "string" have a field type but no reader: such fields are declared to the drawings,
// yet a frame gives them no value. The 16-bit types share the readers of the 32-bit ones, so
// "int16" is read with getInt32.
const TypeRule kTypeRules[] = {
    {"double", kReal, Reader::Double}, {"float", kReal, Reader::None},
    {"int32", kInt, Reader::Int32},    {"int16", kInt, Reader::Int32},
    {"uint32", kInt, Reader::UInt32},  {"uint16", kInt, Reader::UInt32},
    {"bool", kBool, Reader::Bool},     {"string", kString, Reader::None},
};

// A type name that is not in the table gives kNone and no reader. The fallback is static because
// the function returns a reference.
const TypeRule& ruleFor(const std::string& typeName) {
    static const TypeRule unknown{"", kNone, Reader::None};
    for (const TypeRule& rule : kTypeRules) {
        if (typeName == rule.name) return rule;
    }
    return unknown;
}

// Reads the field at `index` with the reader; the value is set only when the read succeeded
// with status 1. `extra` keeps -1 when the type has no reader.
void readField(dkmcommon::IFrame& frame, int index, Reader reader, kx::Variable& value,
               int& extra) {
    // A result of RESULT_OK alone is not enough: with any status but 1 the value stays unset,
    // while whatever the frame reported in `extra` is still passed on.
    int status = 0;
    RESULT result = RESULT_NONE;
    switch (reader) {
        case Reader::Double: {
            double number = 0;
            result = frame.getDouble(index, number, status, extra);
            if (result == RESULT_OK && status == 1) value = kx::Variable(number);
            break;
        }
        case Reader::Int32: {
            int number = 0;
            result = frame.getInt32(index, number, status, extra);
            if (result == RESULT_OK && status == 1)
                value = kx::Variable(static_cast<long long>(number));
            break;
        }
        case Reader::UInt32: {
            // The number is widened from unsigned, so 4294967295 stays positive in the 64-bit
            // value.
            unsigned int number = 0;
            result = frame.getUInt32(index, number, status, extra);
            if (result == RESULT_OK && status == 1)
                value = kx::Variable(static_cast<long long>(number));
            break;
        }
        case Reader::Bool: {
            bool flag = false;
            result = frame.getBool(index, flag, status, extra);
            if (result == RESULT_OK && status == 1) value = kx::Variable(flag);
            break;
        }
        case Reader::None:
            break;
    }
}

// The queued form of a value: double, 64-bit integer or bool; nothing for an empty one.
void storeValue(const kx::Variable& value, data::Record& out) {
    double real = 0;
    long long number = 0;
    bool flag = false;
    switch (static_cast<long long>(value.type())) {
        case kReal:
            if (value.get(real)) out.setValueByName("value", real, true);
            break;
        case kInt:
            if (value.get(number)) out.setValueByName("value", number, true);
            break;
        case kBool:
            if (value.get(flag)) out.setValueByName("value", flag, true);
            break;
        default:
            break;
    }
}

// The reverse of storeValue, covering the same three types; anything else becomes an empty
// variable. A type added to one has to be added to the other, or it is lost on the way through the
// queue.
kx::Variable variableOf(const data::Variant& value) {
    switch (value.type()) {
        case type::TYPE_DOUBLE:
            return kx::Variable(value.toDouble());
        case type::TYPE_INT64:
            return kx::Variable(value.toInt64());
        case type::TYPE_BOOL:
            return kx::Variable(value.toBool());
        default:
            return kx::Variable();
    }
}

// A frame read on another thread, queued for the GUI thread.
constexpr const char* kQueuedFrame = "frame";

void logRefusal(const std::string& text) {
    kit::logText(kLogChannel, 1, text);
}

}  // namespace

// The constructing thread is remembered as the GUI thread, and updateFromFrame compares against it
// to decide whether to queue.
PxlDataSourceImpl::PxlDataSourceImpl(MetaObject* meta, IComponent* parent)
    : guiThread_(std::this_thread::get_id()) {
    runtimeData().create(meta, this, parent, true);
}

PxlDataSourceImpl::~PxlDataSourceImpl() {
    runtimeData().release();
}

RESULT PxlDataSourceImpl::setModelServer(IComponent* server) {
    modelServer_.assign(server);
    return RESULT_OK;
}

RESULT PxlDataSourceImpl::setModelClient(IComponent* client) {
    modelClient_.assign(client);
    return RESULT_OK;
}

RESULT PxlDataSourceImpl::setDataDefine(IComponent* component) {
    dkmcommon::IDataDefine* define = dkmcommon::IDataDefine::cast(component);
    // After registration the field table is fixed: a further definition is ignored and still
    // answered with RESULT_OK, as is a component that is not a definition.
    if (define == nullptr || registered_) return RESULT_OK;
    int count = 0;
    if (define->fieldCount(count) != RESULT_OK) count = 0;
    for (int index = 0; index < count; ++index) {
        std::string name;
        std::string typeName;
        if (define->fieldAt(index, name, typeName) != RESULT_OK || name.empty()) continue;
        Field field;
        field.name = name;
        std::wstring label;
        if (define->fieldLabel(index, label) == RESULT_OK) field.label = kx::toString(label);
        // An unknown type name still gives a field, with type kNone, which writableField later
        // refuses for writing.
        field.type = ruleFor(typeName).type;
        // A field without a range keeps 0 to 0, never the range of the field before it.
        double low = 0;
        double high = 0;
        if (define->fieldRange(index, low, high) == RESULT_OK) {
            field.minValue = low;
            field.maxValue = high;
        }
        addField(field);
    }
    std::wstring sourceName;
    // Registration comes after all fields are added, so the library gets a source with its
    // complete table. Without a name the source stays unregistered, and updateFromFrame and
    // requestSet then turn calls away.
    if (define->name(sourceName) == RESULT_OK) {
        setName(kx::toString(sourceName));
        registered_ = kx::registerDataSource(name(), this);
    }
    return RESULT_OK;
}

// Frames may be announced on the kernel's thread: their values are read there, while the frame
// is valid, and handed to the library on the GUI thread.
RESULT PxlDataSourceImpl::updateFromFrame(IComponent* component) {
    if (!registered_) return RESULT_NONE;
    dkmcommon::IFrame* frame = dkmcommon::IFrame::cast(component);
    dkmcommon::IDataDefine* define = frame != nullptr ? frame->define() : nullptr;
    if (define == nullptr) return RESULT_OK;
    long long time = 0;
    frame->timeStamp(time);
    std::vector<Reading> readings;
    readFrame(*frame, *define, readings);
    if (std::this_thread::get_id() == guiThread_) {
        handOver(readings, time);
        return RESULT_OK;
    }
    // The queued record carries "time" and one child per reading, whose keyword is the field name
    // and which holds "extra" and, unless the value is empty, "value". onRunLater relies on this
    // layout, so both have to change together.
    data::Record queued(kQueuedFrame);
    queued.setValueByName("time", time, true);
    for (const Reading& reading : readings) {
        data::Record& field = queued.push(reading.field);
        field.setValueByName("extra", reading.extra, true);
        storeValue(reading.value, field);
    }
    RunLaterManager::instance().add(this, data::Variant(queued));
    return RESULT_OK;
}

void PxlDataSourceImpl::readFrame(dkmcommon::IFrame& frame, dkmcommon::IDataDefine& define,
                                  std::vector<Reading>& out) {
    // The lock is held for the whole read, since it guards the cached positions as well as the
    // subscriptions. A subscribe or unsubscribe from another thread waits until the frame has been
    // read.
    std::lock_guard<std::mutex> hold(subscribedLock_);
    std::string signature;
    define.md5(signature);
    // Cached positions hold for one definition only. The signature is compared besides the pointer
    // because the same object may change its content, or a new definition may take the address of
    // an old one; either would leave wrong indexes in the cache.
    if (positionsDefine_ != &define || positionsSignature_ != signature) {
        positions_.clear();
        positionsDefine_ = &define;
        positionsSignature_ = signature;
    }
    out.reserve(subscribedFields_.size());
    for (const std::string& field : subscribedFields_) {
        const Position& position = positionOf(define, field);
        // A subscribed field that the frame's definition lacks is left out. One that exists but
        // cannot be read still gets a reading with an empty value, so the drawing is told of it.
        if (position.index < 0) continue;
        Reading& reading = out.emplace_back();
        reading.field = field;
        readField(frame, position.index, static_cast<Reader>(position.reader), reading.value,
                  reading.extra);
    }
}

// Looks a field up once per definition and caches the answer. Misses are cached too, as index -1,
// so an unknown field does not cost a search on every frame. The caller must hold subscribedLock_.
const PxlDataSourceImpl::Position& PxlDataSourceImpl::positionOf(dkmcommon::IDataDefine& define,
                                                                 const std::string& field) {
    auto found = positions_.find(field);
    if (found != positions_.end()) return found->second;
    Position position;
    std::string typeName;
    if (define.fieldByName(field, position.index, typeName) != RESULT_OK) position.index = -1;
    position.reader = static_cast<int>(ruleFor(typeName).reader);
    return positions_.emplace(field, position).first->second;
}

void PxlDataSourceImpl::handOver(const std::vector<Reading>& readings, long long time) const {
    for (const Reading& reading : readings) {
        kx::setData(name(), reading.field, reading.value, time, static_cast<char>(reading.extra));
    }
}

// Rebuilds the readings from each queued frame and hands them over with the frame's own time, not
// the time of delivery. Records with another keyword are skipped.
RESULT PxlDataSourceImpl::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        data::Record queued;
        if (!item.get(queued) || queued.keyword() != kQueuedFrame) continue;
        long long time = 0;
        queued.getValueByName("time", time);
        std::vector<Reading> readings(queued.count());
        for (unsigned int i = 0; i < queued.count(); ++i) {
            const data::Record& field = queued.const_at(i);
            readings[i].field = field.keyword();
            field.getValueByName("extra", readings[i].extra);
            readings[i].value = variableOf(field.getValueByName("value"));
        }
        handOver(readings, time);
    }
    return RESULT_OK;
}

// Converts the rows into a table under "data", one entry per row, with "ts" as the time stamp's
// 64-bit value. The query id ties the answer to the request, and a result without rows is answered
// too.
RESULT PxlDataSourceImpl::onQueryResult(unsigned long long queryId, const data::Record& rows) {
    kx::Data answer;
    kx::Data& table = answer.get("data");
    for (unsigned int i = 0; i < rows.count(); ++i) {
        const data::Record& row = rows.const_at(i);
        DateTime stamp;
        row.getValueByName("ts", stamp);
        kx::Data& out = table.push("");
        out.setValue("ts", static_cast<long long>(stamp.value()));
        for (auto it = row.const_property_begin(); !it.atEnd(); ++it) {
            const data::Variant& value = it.value();
            // 32-bit integers are widened to the library's 64-bit type. Properties of types not
            // listed here are left out of the row.
            switch (value.type()) {
                case type::TYPE_INT32:
                    out.setValue(it.name(), static_cast<long long>(value.toInt32()));
                    break;
                case type::TYPE_BOOL:
                    out.setValue(it.name(), value.toBool());
                    break;
                case type::TYPE_DOUBLE:
                    out.setValue(it.name(), value.toDouble());
                    break;
                default:
                    break;
            }
        }
    }
    kx::responseQuery(queryId, answer);
    return RESULT_OK;
}

// The names form a set without a count of subscribers: a field subscribed twice is held once, and
// a single unsubscribe removes it. No value is sent from here; a new subscriber gets its first one
// with the next frame.
void PxlDataSourceImpl::subscribe(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> hold(subscribedLock_);
    subscribedFields_.insert(names.begin(), names.end());
}

void PxlDataSourceImpl::unsubscribe(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> hold(subscribedLock_);
    for (const std::string& field : names) subscribedFields_.erase(field);
}

// Returns a copy, so the caller can walk it after the lock is released.
std::set<std::string> PxlDataSourceImpl::subscribedFields() const {
    std::lock_guard<std::mutex> hold(subscribedLock_);
    return subscribedFields_;
}

// Null means the field is either unknown or of a type that cannot be written, such as a string.
const kx::IDataSource::Field* PxlDataSourceImpl::writableField(const std::string& name) const {
    const FieldMap& fields = getFieldMap();
    auto found = fields.find(name);
    if (found == fields.end()) return nullptr;
    const long long type = found->second.type;
    return type == kInt || type == kReal || type == kBool ? &found->second : nullptr;
}

// Builds a request with "field" and "value" and forwards it. The form of the value follows the
// type of the value given, not the declared type of the field, so an integer written to a real
// field travels as an integer.
void PxlDataSourceImpl::requestSet(const std::string& field, const kx::Variable& value, long long) {
    if (!registered_ || writableField(field) == nullptr) {
        logRefusal("写入 " + name() + "." + field + " 被拒绝: 不是可写的字段");
        return;
    }
    data::Record request;
    request.setValueByName("field", field, true);
    switch (static_cast<long long>(value.type())) {
        case kReal: {
            double number = 0;
            value.get(number);
            request.setValueByName("value", number, true);
            break;
        }
        case kInt: {
            long long number = 0;
            value.get(number);
            // The request carries a 32-bit integer, so the range is checked before the cast:
            // 3000000000 is refused with a log line and not wrapped to a negative number.
            if (number < INT32_MIN || number > INT32_MAX) {
                logRefusal("写入 " + name() + "." + field + " 被拒绝: " + std::to_string(number) +
                           " 超出 int32 范围");
                return;
            }
            request.setValueByName("value", static_cast<int>(number), true);
            break;
        }
        case kBool: {
            bool flag = false;
            value.get(flag);
            request.setValueByName("value", flag, true);
            break;
        }
        default:
            return;
    }
    // The server takes precedence when both are set, and the client is used only when there is no
    // server. With neither, the request goes nowhere.
    if (auto* server = dkmkernel::IModelServer::cast(modelServer_.get())) {
        server->onWriteData(request);
    } else if (auto* client = dkmkernel::IModelClient::cast(modelClient_.get())) {
        client->writeData(request);
    }
}

// Chooses the target just as requestSet does. The id is passed along unchanged so that
// onQueryResult can answer the same query later.
void PxlDataSourceImpl::requestQuery(unsigned long long queryId,
                                     const std::vector<std::string>& names, long long from,
                                     long long to) {
    if (auto* server = dkmkernel::IModelServer::cast(modelServer_.get())) {
        server->onQueryData(queryId, names, from, to);
    } else if (auto* client = dkmkernel::IModelClient::cast(modelClient_.get())) {
        client->queryData(queryId, names, from, to);
    }
}

}  // namespace kiv::dkmview1
