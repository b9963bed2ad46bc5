#pragma once
// FrameField: the data-frame field a gauge shows, and how its value is read from a frame
// (kiv.dkmcommon.IFrame): "double" and "float" through the double reader, "int32" and "int16"
// as signed and "uint32" and "uint16" as unsigned 32-bit integers; other types read nothing.
// A reading counts only when the frame answers it with status 1. The name is kept under a lock:
// frames may be read on the thread that announces them.

#include <mutex>
#include <string>

namespace kiv {
class IComponent;
}

namespace kiv::dkmview1 {

class FrameField {
public:
    std::string name() const;
    void setName(const std::string& name);
    // True with the value when the frame carries a readable value of the field; false for a
    // frame without definition, an empty name, a field the definition lacks or an unreadable
    // type or value.
    bool read(IComponent* frame, double& value) const;

private:
    mutable std::mutex lock_;
    std::string name_;
};

}  // namespace kiv::dkmview1
