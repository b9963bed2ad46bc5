#include "kiv/component/commandargs.h"

#include "kiv/component/commanddispatch.h"
#include "kiv/component/variantio.h"

namespace kiv {

CommandArgs::CommandArgs() = default;

CommandArgs::~CommandArgs() {
    clear();
}

bool CommandArgs::setKey(const std::string& key) {
    const std::size_t length = key.size();
    codes_.reserve(codes_.size() + (length + 1) / 3);
    std::size_t i = 0;
    while (i < length) {
        if (i + 1 >= length) return false;  // a lone character at the end
        const bool last = i + 2 >= length || i + 3 == length;
        if (!last && key[i + 2] != ' ') return false;  // a longer code in the middle
        codes_.push_back(key.substr(i, 2));
        if (last) break;
        i += 3;
    }
    return true;
}

bool CommandArgs::append(const VariantIO& argument) {
    const std::size_t index = inputs_.size() + outputs_.size();
    if (index >= codes_.size()) return false;
    bool output = false;
    auto value = convertCallArgument(codes_[index][0], codes_[index][1], argument, output);
    if (!value) return false;
    if (output || !outputs_.empty()) {
        outputs_.push_back(std::move(value));
    } else {
        inputs_.push_back(std::move(value));
    }
    return true;
}

bool CommandArgs::prepare() {
    if (prepared_) return true;
    for (std::size_t index = inputs_.size() + outputs_.size(); index < codes_.size(); ++index) {
        bool output = false;
        auto value = defaultCallArgument(codes_[index][0], codes_[index][1], output);
        if (!value || !output) return false;
        outputs_.push_back(std::move(value));
    }
    native_.clear();
    for (const auto& value : inputs_) native_.push(value->pointer());
    for (const auto& value : outputs_) native_.push(value->pointer());
    prepared_ = true;
    return true;
}

void CommandArgs::clear() {
    inputs_.clear();
    outputs_.clear();
    native_.clear();
    prepared_ = false;
}

void** CommandArgs::args() {
    return prepared_ ? native_.data() : nullptr;
}

}  // namespace kiv
