#include "kiv.gui/designer/nodenames.h"

#include <vector>

namespace kiv::gui::ui {

std::size_t nameStemSize(const std::string& name) {
    std::size_t end = name.size();
    while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
    return end;
}

std::string nameStem(const std::string& name) {
    return name.substr(0, nameStemSize(name));
}

std::string recordPath(const data::Record& top, const data::Record& record) {
    std::vector<const data::Record*> chain;
    const data::Record* at = &record;
    while (at->isValid() && at != &top) {
        chain.push_back(at);
        at = &at->const_parent();
    }
    if (at != &top) return std::string();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '.';
        path += (*it)->keyword();
    }
    return path;
}

const data::Record& recordAtPath(const data::Record& top, const std::string& path) {
    if (path.empty()) return data::Record::nil();
    const data::Record* at = &top;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string step = path.substr(start, dot == std::string::npos ? dot : dot - start);
        at = &at->const_at(step);
        if (!at->isValid() || dot == std::string::npos) return *at;
        start = dot + 1;
    }
}

}  // namespace kiv::gui::ui
