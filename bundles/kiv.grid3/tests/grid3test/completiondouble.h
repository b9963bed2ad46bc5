#pragma once
// A stand-in of the owner of a grid and of a completion provider in one: it sends
// "kiv.grid3.signal.edit.requestAutoComplete" (a cell editor sends it through its owner) and,
// connected to itself, answers it by offering itself as the provider; "onInputChanged" hands
// back the candidates set by "offer" and answers 3.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"

namespace kiv {
class Feature;
class MetaObject;
namespace data {
class Record;
}
}  // namespace kiv

namespace grid3test {

class CompletionDouble : public kiv::BasicComponent {
public:
    CompletionDouble(kiv::MetaObject* meta, kiv::IComponent* parent);
    ~CompletionDouble() override;

    kiv::RESULT journal(std::vector<std::string>& out);
    kiv::RESULT offer(const std::vector<std::string>& candidates);
    kiv::RESULT onRequestAutoComplete(const std::string& key, const std::wstring& field,
                                      kiv::Feature& provider);
    kiv::RESULT onInputChanged(kiv::IComponent* owner, const std::wstring& text,
                               kiv::data::Record& out);

private:
    std::vector<std::string> journal_;
    std::vector<std::string> candidates_;
};

}  // namespace grid3test
