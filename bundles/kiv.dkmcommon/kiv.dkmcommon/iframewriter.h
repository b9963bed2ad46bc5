#pragma once
// The writing side of a frame, and the typed proxy through which callers hold a writer.

#include <string>

#include "kiv.dkmcommon/iframe.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/interfacecast.h"

namespace kiv::dkmcommon {

constexpr const char* kFrameWriterId = "kiv.dkmcommon.IFrameWriter";
constexpr const char* kFrameWriterClass = "kiv.dkmcommon.FrameWriter";

// Typed writes take the field by name or by position, the value, the status (1: the value is
// current; any other status is only stored) and the tag.
class IFrameWriter : public IFrame {
public:
    KIV_INTERFACE(IFrameWriter, kFrameWriterId)

    // Plugs the definition into the slot "define" (null empties it).
    virtual bool setDefine(IDataDefine* define) = 0;
    virtual bool clearDefine() = 0;
    // Time stamp 0, every status and tag 0; values are kept.
    virtual RESULT reset() = 0;
    virtual RESULT setTimeStamp(long long stamp) = 0;
    virtual RESULT setBool(const std::string& name, bool value, int status, int tag) = 0;
    virtual RESULT setBool(int index, bool value, int status, int tag) = 0;
    virtual RESULT setInt32(const std::string& name, int value, int status, int tag) = 0;
    virtual RESULT setInt32(int index, int value, int status, int tag) = 0;
    virtual RESULT setUInt32(const std::string& name, unsigned int value, int status, int tag) = 0;
    virtual RESULT setUInt32(int index, unsigned int value, int status, int tag) = 0;
    virtual RESULT setDouble(const std::string& name, double value, int status, int tag) = 0;
    virtual RESULT setDouble(int index, double value, int status, int tag) = 0;
    virtual RESULT setString(const std::string& name, const std::string& value, int status,
                             int tag) = 0;
    virtual RESULT setString(int index, const std::string& value, int status, int tag) = 0;
    // Copies another writer's frame (time stamp, values, statuses; not the tags).
    virtual RESULT assign(IFrame* other) = 0;
};

// A proxy on a frame writer; letting go of a parentless writer releases it.
class FrameWriter : public Component {
public:
    FrameWriter() = default;
    // Creates a new writer without parent (bound only when the bundle offers it).
    static bool create(FrameWriter& out);

    IFrameWriter* operator->() const { return IFrameWriter::cast(component()); }
    IFrameWriter* writer() const { return IFrameWriter::cast(component()); }

protected:
    bool support(const IComponent* component) const override {
        return component != nullptr &&
               const_cast<IComponent*>(component)->as(kFrameWriterId) != nullptr;
    }
};

inline bool FrameWriter::create(FrameWriter& out) {
    IComponent* made = createComponent(kFrameWriterClass, nullptr);
    if (made == nullptr) return false;
    if (out.____attach(made)) return true;
    made->release();
    return false;
}

}  // namespace kiv::dkmcommon
