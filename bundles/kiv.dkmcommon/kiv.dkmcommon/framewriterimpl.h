#pragma once
// The frame writer component: one frame laid out by the data definition in its slot "define".

#include <map>
#include <string>
#include <vector>

#include "kiv.dkmcommon/iframewriter.h"
#include "kiv/component/plugslots.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::dkmcommon {

// One field of the frame.
struct FrameField {
    data::Variant value;  // of the field's value kind; holds the last value written or read
    std::string name;
    int index = 0;
    int status = 0;  // 1: the value is current
    int tag = 0;     // stored with each write, never serialised or copied
};

// The value kind a field of the definition's type text is held in: bool, double, int32 for
// "int16"/"int32", uint32 for "uint16"/"uint32"; the invalid kind for any other text.
type::DATA_TYPE frameValueKind(const std::string& typeText);

// The fields are built from the definition on the first operation that needs them and
// dropped whenever a definition enters or leaves the slot. Not locked: users serialise access.
class FrameWriterImpl : public kit::PropertiesByName<kit::PlugsByTable<IFrameWriter>> {
public:
    FrameWriterImpl();
    ~FrameWriterImpl() override;

    IComponent* getPlug(const std::string& name) override { return plugs_.getPlug(name); }
    bool isReady() override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    RESULT timeStamp(long long& stamp) override;
    RESULT fieldCount(int& count) override;
    IDataDefine* define() override;
    RESULT getBool(const std::string& name, bool& value, int& status, int& tag) override;
    RESULT getBool(int index, bool& value, int& status, int& tag) override;
    RESULT getInt32(const std::string& name, int& value, int& status, int& tag) override;
    RESULT getInt32(int index, int& value, int& status, int& tag) override;
    RESULT getUInt32(const std::string& name, unsigned int& value, int& status, int& tag) override;
    RESULT getUInt32(int index, unsigned int& value, int& status, int& tag) override;
    RESULT getDouble(const std::string& name, double& value, int& status, int& tag) override;
    RESULT getDouble(int index, double& value, int& status, int& tag) override;
    RESULT getString(const std::string& name, std::string& value, int& status, int& tag) override;
    RESULT getString(int index, std::string& value, int& status, int& tag) override;
    RESULT reserved() override;
    RESULT toJson(int precision, std::string& text) override;
    RESULT readFrom(const ByteArray& bytes, bool updateAllStatuses) override;
    RESULT writeTo(ByteArray& bytes) override;

    bool setDefine(IDataDefine* define) override;
    bool clearDefine() override;
    RESULT reset() override;
    RESULT setTimeStamp(long long stamp) override;
    RESULT setBool(const std::string& name, bool value, int status, int tag) override;
    RESULT setBool(int index, bool value, int status, int tag) override;
    RESULT setInt32(const std::string& name, int value, int status, int tag) override;
    RESULT setInt32(int index, int value, int status, int tag) override;
    RESULT setUInt32(const std::string& name, unsigned int value, int status, int tag) override;
    RESULT setUInt32(int index, unsigned int value, int status, int tag) override;
    RESULT setDouble(const std::string& name, double value, int status, int tag) override;
    RESULT setDouble(int index, double value, int status, int tag) override;
    RESULT setString(const std::string& name, const std::string& value, int status,
                     int tag) override;
    RESULT setString(int index, const std::string& value, int status, int tag) override;
    RESULT assign(IFrame* other) override;

    // The fields as built so far (empty until an operation built them).
    const std::vector<FrameField>& fields() const { return fields_; }

private:
    // Builds the fields from the definition when there are none; false without a definition.
    bool buildFields();
    void dropFields();
    FrameField* fieldAt(int index);
    FrameField* fieldNamed(const std::string& name);
    template <class T>
    RESULT fetch(FrameField* field, T& value, int& status, int& tag);
    RESULT store(FrameField* field, type::DATA_TYPE kind, data::Variant::Value value, int status,
                 int tag);

    // One field as a frame being read carries it.
    struct FieldUpdate {
        unsigned char status;
        data::Variant::Value value;
    };

    PlugSlotS<IDataDefine> define_;
    long long timeStamp_ = 0;
    std::vector<FrameField> fields_;
    std::vector<FieldUpdate> updates_;   // kept for the next frame read
    std::map<std::string, int> byName_;  // the later of two fields of one name wins
};

}  // namespace kiv::dkmcommon
