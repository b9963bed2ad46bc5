#pragma once
// A stand-in of a render device: "addImage" journals "image <name> <value>".

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"

namespace kiv {
class MetaObject;
}

namespace grid3test {

class RenderDeviceDouble : public kiv::BasicComponent {
public:
    RenderDeviceDouble(kiv::MetaObject* meta, kiv::IComponent* parent);
    ~RenderDeviceDouble() override;

    kiv::RESULT journal(std::vector<std::string>& out);
    kiv::RESULT addImage(const std::wstring& image, int value);

private:
    std::vector<std::string> journal_;
};

}  // namespace grid3test
