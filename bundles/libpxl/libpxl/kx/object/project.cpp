#include "kx/object/project.h"

namespace kx {

bool Project::open(const std::wstring&) {
    return false;
}

bool Project::save() {
    return false;
}

bool Project::saveAs(const std::wstring&) {
    return false;
}

bool Project::removeModel(const std::wstring&) {
    return false;
}

bool Project::removeModel(int) {
    return false;
}

}  // namespace kx
