// The test bundle kiv.dkmview1test: recording stand-ins of the kernel's model server and model
// client, and a frame whose one field "f" has the type "float" (which the kernel's own frames
// never carry). Each recorder keeps a journal of the writes and queries it received, read by the
// procedure "journal": "write <field>=<value> <kind>" and "query <id> <names> <from> <to>".

#include <sstream>
#include <string>
#include <vector>

#include "kiv.dkmcommon/idatadefine.h"
#include "kiv.dkmcommon/iframe.h"
#include "kiv.dkmkernel/imodelclient.h"
#include "kiv.dkmkernel/imodelserver.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"

namespace {

using kiv::IComponent;
using kiv::RESULT;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;

// Both recorders share this formatter, so a write reads the same in either journal. The kind comes
// from the type held by the variant, not from its text: a double 42.5 for "setpoint" gives "write
// setpoint=42.5 double", an int32 7 gives "write setpoint=7 int32".
std::string describeWrite(const Record& request) {
    std::string field;
    request.getValueByName("field", field);
    // Fetched as a variant rather than into a typed variable, so that the type the sender chose is
    // still there to be recorded.
    const kiv::data::Variant& value = request.getValueByName("value");
    std::ostringstream text;
    text << "write " << field << "=";
    switch (value.type()) {
        case kiv::type::TYPE_DOUBLE:
            // The stream keeps its default precision of six significant digits: 42.5 stays "42.5",
            // but 1234567.0 is written as "1.23457e+06". Expected journal lines must allow for
            // that.
            text << value.toDouble() << " double";
            break;
        case kiv::type::TYPE_INT32:
            text << value.toInt32() << " int32";
            break;
        case kiv::type::TYPE_BOOL:
            text << (value.toBool() ? "true" : "false") << " bool";
            break;
        default:
            // A value of another type still leaves a line with its field name, so the write is
            // counted even though its content is not shown.
            text << "? other";
            break;
    }
    return text.str();
}

// For id 7, the names "a" and "b" and the range 0 to 100 the result is "query 7 a,b 0 100".
// Without names the joined part is empty and two spaces stand between the id and the range.
std::string describeQuery(unsigned long long id, const std::vector<std::string>& names,
                          long long from, long long to) {
    std::string joined;
    // The comma depends on the text joined so far, not on the position, so the first non-empty
    // name gets none before it.
    for (const std::string& name : names) joined += (joined.empty() ? "" : ",") + name;
    return "query " + std::to_string(id) + " " + joined + " " + std::to_string(from) + " " +
           std::to_string(to);
}

// Answers every kiv::dkmcommon::IDataDefine query with nothing: a definition without fields.
template <class Base>
class WithoutFields : public Base {
public:
    // The base is a template parameter because both IDataDefine and IModelClient declare these
    // queries. Each override returns RESULT_NONE without touching its output arguments, so a
    // caller keeps whatever it put there. A derived class overrides just the queries it can
    // answer, as FloatDefine does.
    RESULT fieldCount(int&) override { return RESULT_NONE; }
    RESULT md5(std::string&) override { return RESULT_NONE; }
    RESULT loadDefine(const Record&) override { return RESULT_NONE; }
    RESULT name(std::wstring&) override { return RESULT_NONE; }
    RESULT isSameDefine(kiv::dkmcommon::IDataDefine*) override { return RESULT_NONE; }
    RESULT fieldAt(int, std::string&, std::string&) override { return RESULT_NONE; }
    RESULT fieldByName(const std::string&, int&, std::string&) override { return RESULT_NONE; }
    RESULT fieldRange(int, double&, double&) override { return RESULT_NONE; }
    RESULT fieldLabel(int, std::wstring&) override { return RESULT_NONE; }
    RESULT fieldLabelByName(const std::string&, std::wstring&) override { return RESULT_NONE; }
    RESULT fieldText(int, std::string&) override { return RESULT_NONE; }
    RESULT fieldTextByName(const std::string&, std::string&) override { return RESULT_NONE; }
    RESULT fieldNameByText(const std::string&, std::string&) override { return RESULT_NONE; }
    RESULT fieldExtra(int, Record&) override { return RESULT_NONE; }
    RESULT fieldExtraByName(const std::string&, Record&) override { return RESULT_NONE; }
    RESULT fieldVisible(int, bool&) override { return RESULT_NONE; }
    RESULT fieldVisibleByName(const std::string&, bool&) override { return RESULT_NONE; }
    RESULT reserved(long long) override { return RESULT_NONE; }
    RESULT fieldLimits(int, bool&, double&, bool&, double&, bool&, double&, bool&,
                       double&) override {
        return RESULT_NONE;
    }
    RESULT fieldLimitsByName(const std::string&, bool&, double&, bool&, double&, bool&, double&,
                             bool&, double&) override {
        return RESULT_NONE;
    }
    RESULT warningValue(int, unsigned long long&) override { return RESULT_NONE; }
    RESULT warningInfo(int, Record&) override { return RESULT_NONE; }
    RESULT fieldValueDisplay(int, Record&) override { return RESULT_NONE; }
    RESULT fieldValueDisplayByName(const std::string&, Record&) override { return RESULT_NONE; }
    RESULT fieldRecord(int, kiv::data::RecordRef&) override { return RESULT_NONE; }
    RESULT defineRecord(Record&) override { return RESULT_NONE; }
};

// Stands where a model server is expected and notes onWriteData and onQueryData, the two calls
// that get RESULT_OK besides journal. The remaining calls have no effect and answer nullptr, false
// or RESULT_NONE. The journal has no lock, so recording and reading must not overlap.
class RecordingServer : public kiv::dkmkernel::IModelServer {
public:
    RecordingServer(kiv::MetaObject* meta, IComponent* parent) {
        // Paired with release in the destructor. The destructor's body runs before the members are
        // destroyed, so journal_ still exists while the runtime data is released.
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingServer() override { runtimeData().release(); }

    // Hands out a copy and does not clear the journal: a second call returns the earlier lines
    // again, followed by those added since. The lines stand in the order in which the calls came.
    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

    IComponent* model() override { return nullptr; }
    bool addView(IComponent*) override { return false; }
    bool setStorageFrameReceiver(IComponent*) override { return false; }
    bool setWebDataDevice(IComponent*) override { return false; }
    bool setTDEngine(IComponent*) override { return false; }
    bool removeView(IComponent*) override { return false; }
    bool clearStorageFrameReceiver() override { return false; }
    bool clearWebDataDevice() override { return false; }
    bool clearTDEngine() override { return false; }
    RESULT setLoginRequired(int) override { return RESULT_NONE; }
    RESULT onRequestData(const Record&) override { return RESULT_NONE; }
    RESULT onSetData(const Record&) override { return RESULT_NONE; }
    // The query is noted and accepted, but no result follows from here; a test that needs an
    // answer has to deliver it itself.
    RESULT onQueryData(unsigned long long id, const std::vector<std::string>& names, long long from,
                       long long to) override {
        journal_.push_back(describeQuery(id, names, from, to));
        return RESULT_OK;
    }
    // The frame is dropped, so appending one here neither reaches the journal nor announces
    // anything.
    RESULT appendFrame(kiv::dkmcommon::IFrame*) override { return RESULT_NONE; }
    RESULT onWriteData(const Record& request) override {
        // The request is turned into text at once, so the journal does not depend on the record
        // after the call returns.
        journal_.push_back(describeWrite(request));
        return RESULT_OK;
    }
    RESULT appendWarnings(const Record&) override { return RESULT_NONE; }
    RESULT postDeviceStatus1() override { return RESULT_NONE; }
    RESULT postDeviceStatus0() override { return RESULT_NONE; }
    RESULT postDeviceStatusMinus1() override { return RESULT_NONE; }
    RESULT setModel(IComponent*) override { return RESULT_NONE; }
    RESULT login(const std::wstring&, const std::wstring&, const std::wstring&, const std::wstring&,
                 IComponent*) override {
        return RESULT_NONE;
    }
    RESULT logout(const std::wstring&) override { return RESULT_NONE; }

private:
    std::vector<std::string> journal_;
};

// The client-side counterpart of RecordingServer. A model client also answers definition queries,
// which WithoutFields covers here, so this client looks like one without fields. Writes and
// queries arrive as writeData and queryData instead of onWriteData and onQueryData, but leave
// lines of the same form.
class RecordingClient : public WithoutFields<kiv::dkmkernel::IModelClient> {
public:
    RecordingClient(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~RecordingClient() override { runtimeData().release(); }

    RESULT journal(std::vector<std::string>& out) {
        out = journal_;
        return RESULT_OK;
    }

    // kiv::dkmkernel::IModelClient
    bool addView(IComponent*) override { return false; }
    bool addFrameReceiver(IComponent*) override { return false; }
    bool removeView(IComponent*) override { return false; }
    bool removeFrameReceiver(IComponent*) override { return false; }
    // Attaching a server has no effect, and the receiving calls below drop what they get: frames,
    // warnings and device states change nothing in this client and leave no line in the journal.
    RESULT attachServer(const kiv::Feature&) override { return RESULT_NONE; }
    RESULT onReceiveFrame(const kiv::ByteArray&) override { return RESULT_NONE; }
    RESULT onReceiveLastFrameOnLogin(const kiv::ByteArray&) override { return RESULT_NONE; }
    RESULT onReceiveWarning(const Record&) override { return RESULT_NONE; }
    RESULT onDeviceStatus(int) override { return RESULT_NONE; }
    RESULT writeData(const Record& request) override {
        journal_.push_back(describeWrite(request));
        return RESULT_OK;
    }
    RESULT queryData(unsigned long long id, const std::vector<std::string>& names, long long from,
                     long long to) override {
        journal_.push_back(describeQuery(id, names, from, to));
        return RESULT_OK;
    }
    RESULT onQueryResult(unsigned long long, const Record&) override { return RESULT_NONE; }

private:
    std::vector<std::string> journal_;
};

// The definition of FloatFrame: the field "f" of type "float" at index 0; nothing else.
class FloatDefine : public WithoutFields<kiv::dkmcommon::IDataDefine> {
public:
    // This count, fieldAt, fieldByName and FloatFrame::getDouble describe the same single field.
    // Adding a field means changing all of them together, or a caller that walks the indexes and
    // one that asks by name will see different frames.
    RESULT fieldCount(int& count) override {
        count = 1;
        return RESULT_OK;
    }
    RESULT fieldAt(int index, std::string& name, std::string& type) override {
        // Any index but 0, negative ones included, gets RESULT_NONE and leaves name and type as
        // they were.
        if (index != 0) return RESULT_NONE;
        name = "f";
        type = "float";
        return RESULT_OK;
    }
    RESULT fieldByName(const std::string& name, int& index, std::string& type) override {
        // The comparison is exact and case-sensitive: "F" is not found.
        if (name != "f") return RESULT_NONE;
        index = 0;
        type = "float";
        return RESULT_OK;
    }
};

// A frame whose field "f" (type "float") holds 12.25 with status 1, readable as a double only.
class FloatFrame : public kiv::dkmcommon::IFrame {
public:
    FloatFrame(kiv::MetaObject* meta, IComponent* parent) {
        runtimeData().create(meta, this, parent, true);
    }
    ~FloatFrame() override { runtimeData().release(); }

    // The stamp is the same for every instance, so code that tells frames apart by time sees no
    // progress between two of them.
    RESULT timeStamp(long long& stamp) override {
        stamp = 0;
        return RESULT_OK;
    }
    // Asked of the definition instead of repeated here, so the frame and its definition cannot
    // disagree on the count.
    RESULT fieldCount(int& count) override { return define_.fieldCount(count); }
    // Points at a member of this frame: the pointer is valid only while the frame lives, and the
    // caller must not delete it.
    kiv::dkmcommon::IDataDefine* define() override { return &define_; }
    // The getters for other types refuse even the existing field "f", by name and by index. A
    // caller has to map the type "float" to getDouble to get the value.
    RESULT getBool(const std::string&, bool&, int&, int&) override { return RESULT_NONE; }
    RESULT getBool(int, bool&, int&, int&) override { return RESULT_NONE; }
    RESULT getInt32(const std::string&, int&, int&, int&) override { return RESULT_NONE; }
    RESULT getInt32(int, int&, int&, int&) override { return RESULT_NONE; }
    RESULT getUInt32(const std::string&, unsigned int&, int&, int&) override { return RESULT_NONE; }
    RESULT getUInt32(int, unsigned int&, int&, int&) override { return RESULT_NONE; }
    RESULT getDouble(const std::string& name, double& value, int& status, int& tag) override {
        // The literal 0 is an exact match for the int overload, so this reaches the getter by
        // index and does not call itself. Unknown names leave value, status and tag untouched.
        return name == "f" ? getDouble(0, value, status, tag) : RESULT_NONE;
    }
    RESULT getDouble(int index, double& value, int& status, int& tag) override {
        if (index != 0) return RESULT_NONE;
        // 12.25 is 8 + 4 + 0.25 and so exact in binary, in a float as well as in a double. Tests
        // can compare it with == even after a conversion between the two.
        value = 12.25;
        status = 1;
        tag = 0;
        return RESULT_OK;
    }
    RESULT getString(const std::string&, std::string&, int&, int&) override { return RESULT_NONE; }
    RESULT getString(int, std::string&, int&, int&) override { return RESULT_NONE; }
    RESULT reserved() override { return RESULT_NONE; }
    RESULT toJson(int, std::string&) override { return RESULT_NONE; }
    RESULT readFrom(const kiv::ByteArray&, bool) override { return RESULT_NONE; }
    RESULT writeTo(kiv::ByteArray&) override { return RESULT_NONE; }

private:
    FloatDefine define_;
};

// Registers the three components under the ids by which tests make them. The classes sit in an
// anonymous namespace, so other source files cannot name them and work through these ids, the
// interfaces and the procedures.
void declareDoubles(kiv::kit::BundleBuilder& bundle) {
    bundle.name("kiv.dkmview1test");
    bundle.known(
        {"kiv.dkmkernel.IModelServer", "kiv.dkmkernel.IModelClient", "kiv.dkmcommon.IFrame"});
    // The "journal" procedure is bound to the member function of this class. A test calls it by
    // that name, as the live data test does with kivtest::call, and needs no header for the
    // recorder.
    bundle.component<RecordingServer>("kiv.dkmview1test.RecordingServer")
        .interface("kiv.dkmkernel.IModelServer")
        .procedure<&RecordingServer::journal>("journal", "+B");
    bundle.component<RecordingClient>("kiv.dkmview1test.RecordingClient")
        .interface("kiv.dkmkernel.IModelClient")
        .procedure<&RecordingClient::journal>("journal", "+B");
    // Has no procedure of its own: whatever a test wants from this frame goes through IFrame.
    bundle.component<FloatFrame>("kiv.dkmview1test.FloatFrame").interface("kiv.dkmcommon.IFrame");
}

}  // namespace

KIV_BUNDLE(declareDoubles)
