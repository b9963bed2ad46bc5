#pragma once
// FileResourceCacheImpl ("kiv.gui.FileResourceCache", singleton): icon and image components
// shared by file path. Each holder adds a use once and releases it once; the component is made
// on the first request and released with the last use. A failed load leaves the entry without a
// component, so the next request tries again.

#include <map>
#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::gui {

class IFileResourceCache : public BasicComponent {
public:
    KIV_INTERFACE(IFileResourceCache, "kiv.gui.IFileResourceCache")

    virtual RESULT addImage(const std::wstring& path) = 0;
    virtual RESULT releaseImage(const std::wstring& path) = 0;
    // 0 (and null) for a path without an entry or a file that does not load.
    virtual RESULT image(const std::wstring& path, IComponent*& out) = 0;
    virtual RESULT addIcon(const std::wstring& path) = 0;
    virtual RESULT releaseIcon(const std::wstring& path) = 0;
    virtual RESULT icon(const std::wstring& path, IComponent*& out) = 0;
};

class FileResourceCacheImpl : public IFileResourceCache {
public:
    uint64_t owner() const override { return 0; }

    RESULT addImage(const std::wstring& path) override;
    RESULT releaseImage(const std::wstring& path) override;
    RESULT image(const std::wstring& path, IComponent*& out) override;
    RESULT addIcon(const std::wstring& path) override;
    RESULT releaseIcon(const std::wstring& path) override;
    RESULT icon(const std::wstring& path, IComponent*& out) override;

private:
    struct Entry {
        IComponent* component = nullptr;  // a child of the cache
        int uses = 1;
    };
    using Entries = std::map<std::wstring, Entry>;

    static void addUse(Entries& entries, const std::wstring& path);
    static void dropUse(Entries& entries, const std::wstring& path);
    RESULT request(Entries& entries, const std::wstring& path, const char* classId,
                   IComponent*& out);

    Entries images_;
    Entries icons_;
};

}  // namespace kiv::gui
