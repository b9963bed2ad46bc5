#include "kiv.gui/graphic/fileresourcecache.h"

#include "kiv.gui/bundle.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/procargs.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void FileResourceCacheImpl::addUse(Entries& entries, const std::wstring& path) {
    auto found = entries.find(path);
    if (found != entries.end()) {
        ++found->second.uses;
    } else {
        entries.emplace(path, Entry{});
    }
}

void FileResourceCacheImpl::dropUse(Entries& entries, const std::wstring& path) {
    auto found = entries.find(path);
    if (found == entries.end()) return;
    if (found->second.uses >= 2) {
        --found->second.uses;
        return;
    }
    IComponent* component = found->second.component;
    entries.erase(found);
    if (component != nullptr) component->release();
}

RESULT FileResourceCacheImpl::request(Entries& entries, const std::wstring& path,
                                      const char* classId, IComponent*& out) {
    out = nullptr;
    auto found = entries.find(path);
    if (found == entries.end()) return RESULT_NONE;
    if (found->second.component != nullptr) {
        out = found->second.component;
        return RESULT_OK;
    }
    IComponent* made = createComponent(std::string(classId), this);
    if (made == nullptr) return RESULT_NONE;
    std::wstring file = path;
    void* args[] = {ProcArgs::countSlot(1), &file};
    if (made->kpc("loadFile", args) != RESULT_OK) {
        made->release();
        return RESULT_NONE;
    }
    found->second.component = made;
    out = made;
    return RESULT_OK;
}

RESULT FileResourceCacheImpl::addImage(const std::wstring& path) {
    addUse(images_, path);
    return RESULT_OK;
}

RESULT FileResourceCacheImpl::releaseImage(const std::wstring& path) {
    dropUse(images_, path);
    return RESULT_OK;
}

RESULT FileResourceCacheImpl::image(const std::wstring& path, IComponent*& out) {
    return request(images_, path, "kiv.gui.Image", out);
}

RESULT FileResourceCacheImpl::addIcon(const std::wstring& path) {
    addUse(icons_, path);
    return RESULT_OK;
}

RESULT FileResourceCacheImpl::releaseIcon(const std::wstring& path) {
    dropUse(icons_, path);
    return RESULT_OK;
}

RESULT FileResourceCacheImpl::icon(const std::wstring& path, IComponent*& out) {
    return request(icons_, path, "kiv.gui.Icon", out);
}

void declareFileResourceCacheInterfaces(kit::BundleBuilder& bundle) {
    using C = IFileResourceCache;
    bundle.interface<IFileResourceCache>(C::kInterfaceId)
        .procedure<&C::addImage>("addImage", "#C")
        .procedure<&C::releaseImage>("releaseImage", "#C")
        .procedure<&C::image>("image", "#C )ZEkiv.gui.IImage")
        .procedure<&C::addIcon>("addIcon", "#C")
        .procedure<&C::releaseIcon>("releaseIcon", "#C")
        .procedure<&C::icon>("icon", "#C )ZEkiv.gui.IIcon");
}

void declareFileResourceCacheClass(kit::BundleBuilder& bundle) {
    bundle.component<FileResourceCacheImpl>("kiv.gui.FileResourceCache")
        .implements<IFileResourceCache>()
        .singleton();
}

}  // namespace kiv::gui
