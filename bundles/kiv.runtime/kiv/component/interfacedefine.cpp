#include "kiv/component/interfacedefine.h"

#include <map>
#include <memory>
#include <mutex>

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/base/result.h"
#include "kiv/component/componentfactory.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/recordxml.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"

namespace kiv {

namespace {

using data::Record;
using data::RecordRef;

// One bundle's design.xml with its interface definitions by id.
struct DesignFile {
    Record root;
    std::map<std::string, RecordRef> interfaces;
};

// The design files read so far, by bundle name; only files that define an interface are kept.
class DesignFileCache {
public:
    static DesignFileCache& instance() {
        static DesignFileCache cache;
        return cache;
    }

    // The design file of the bundle that owns `id`, read on first use; null when there is none.
    const DesignFile* load(const std::string& id) {
        std::string bundle;
        if (!bundleOfClass(id, bundle)) return nullptr;
        // The bundle name names a folder to read from: only a plain bundle name may do that.
        if (!isValidBundleName(bundle)) return nullptr;

        std::lock_guard<std::mutex> lock(mutex_);
        auto cached = files_.find(bundle);
        if (cached != files_.end()) return cached->second.get();

        std::wstring wideBundle;
        if (!ansiToUnicode(bundle, wideBundle)) wideBundle.clear();
        std::wstring path;
        if (!ResourcePathSet::instance().resolve(wideBundle + L"/design.xml", path, true)) {
            return nullptr;
        }
        auto file = std::make_unique<DesignFile>();
        if (readXML(path, false, false, file->root) == RESULT_OK) {
            const Record& defines = file->root.const_at("interfacedefines");
            for (unsigned int i = 0; i < defines.count(); ++i) {
                const Record& define = defines.const_at(i);
                const data::Variant& interfaceId = define.getValueByName("interface");
                if (interfaceId.type() != type::TYPE_STR) continue;
                file->interfaces[interfaceId.toString()] = define;
            }
        }
        if (file->interfaces.empty()) return nullptr;
        return (files_[bundle] = std::move(file)).get();
    }

private:
    DesignFileCache() = default;

    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<DesignFile>> files_;
};

}  // namespace

const data::Record& findInterfaceDefine(const std::string& id) {
    const DesignFile* file = DesignFileCache::instance().load(id);
    if (file == nullptr) return Record::nil();
    auto it = file->interfaces.find(id);
    return it == file->interfaces.end() ? Record::nil() : it->second.record();
}

}  // namespace kiv
