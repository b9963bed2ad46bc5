#pragma once
// GRenderFactories: a controller's renders by type name (compared exactly), each a creator
// taking the controller and the part's render parameters.

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kiv::data {
class Record;
}

namespace G3 {
class IController;
class IRender;
}  // namespace G3

class GRenderFactories {
public:
    using Creator =
        std::function<G3::IRender*(G3::IController* controller, const kiv::data::Record& params)>;

    // The thirteen renders of the engine.
    GRenderFactories();

    // A new render; null for a name that no creator has.
    G3::IRender* create(const std::wstring& typeName, G3::IController* controller,
                        const kiv::data::Record& params) const;
    void registerCreator(const std::wstring& typeName, Creator creator);
    std::vector<std::wstring> names() const;

private:
    std::map<std::wstring, Creator> creators_;
};
