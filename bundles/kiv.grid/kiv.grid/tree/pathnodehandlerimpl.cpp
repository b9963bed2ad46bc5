#include "kiv.grid/tree/pathnodehandlerimpl.h"

#include "kiv.grid/itreenoderender.h"

namespace kiv::grid {

RESULT PathNodeHandlerImpl::fillRender(IComponent*, const std::string& path, const std::string&,
                                       IComponent* render) {
    auto it = paths_.find(path);
    auto* nodeRender = ITreeNodeRender::cast(render);
    if (it == paths_.end() || nodeRender == nullptr) return RESULT_OK;
    nodeRender->addImagePart(it->second.second, false);
    nodeRender->setTextPart(it->second.first, 0, 0);
    return RESULT_OK;
}

RESULT PathNodeHandlerImpl::addPath(const std::string& path, const std::wstring& label,
                                    const std::string& iconId) {
    return paths_.emplace(path, std::make_pair(label, iconId)).second ? RESULT_OK : RESULT_NONE;
}

RESULT PathNodeHandlerImpl::removePath(const std::string& path) {
    return paths_.erase(path) > 0 ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::grid
