#include "kiv/store/baseprovider.h"

namespace kiv {

bool BaseProvider::setMetaDefine(const std::wstring& metaId) {
    // Only the definitions already loaded are known; nothing else is registered yet.
    return metaId == m_metaId;
}

}  // namespace kiv
