#pragma once
// The tree of dotted ids behind script auto-completion.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}
class ResourcePathSet;

// One segment of a dotted id with its kind bits, key and description; owns its children.
class KIV_API AutoCompleteItem {
public:
    enum Flags : uint32_t {
        Signal = 0x1,
        Feature = 0x100,
        Component = 0x200,
        Bundle = 0x400,
        FeatureFile = 0x800,
        Root = 0x1000,
        Namespace = 0x2000,
        Notify = 0x4000,
        Module = 0x8000,
        Item = 0x10000000,
        Expanded = 0x20000000,
    };
    static constexpr uint32_t kDefaultFlags = Expanded | Namespace;

    AutoCompleteItem(std::string name, uint32_t flags, AutoCompleteItem* parent);
    AutoCompleteItem(const AutoCompleteItem&) = delete;
    AutoCompleteItem& operator=(const AutoCompleteItem&) = delete;

    static AutoCompleteItem& nil();
    bool isNil() const { return this == &nil(); }

    const std::string& name() const { return name_; }
    uint32_t flags() const { return flags_; }
    void setFlags(uint32_t flags);
    const std::string& key() const { return key_; }
    const std::string& ps() const { return ps_; }
    void setInfo(const std::string& key, const std::string& ps);
    const std::map<std::string, std::unique_ptr<AutoCompleteItem>>& children() const {
        return children_;
    }

    std::string fullName() const;
    AutoCompleteItem& child(const std::string& name);
    AutoCompleteItem& obtainChild(const std::string& name);
    // One item per dotted segment ('.' at position 0 belongs to the first segment).
    AutoCompleteItem& obtainPath(const std::string& dotted);
    AutoCompleteItem& findPath(const std::string& dotted);

private:
    std::string name_;
    uint32_t flags_;
    std::string key_;
    std::string ps_;
    AutoCompleteItem* parent_;
    std::map<std::string, std::unique_ptr<AutoCompleteItem>> children_;
};

// The catalogue: built from the folders of a resource search set on the first question, bundle
// descriptions and feature definition files read when a question reaches into them. Every
// operation holds the catalogue's lock, so questions may come from any thread.
class KIV_API AutoCompleteCatalogue {
public:
    // A catalogue over the folders and aliases of `paths`, which must outlive it.
    explicit AutoCompleteCatalogue(const ResourcePathSet& paths);
    // The catalogue of the process, over the process-wide search set.
    static AutoCompleteCatalogue& instance();

    bool complete(const std::string& prefix, const std::string& kinds, data::Record& out);
    bool itemInfo(const std::string& id, std::string& type, std::string& key, std::string& ps);

    // For tests and diagnostics.
    const AutoCompleteItem& root() const { return root_; }

    // The file a node was last read from; an unchanged file is not parsed again.
    struct DescriptionStamp {
        std::wstring path;
        int64_t modified = 0;
        uint64_t size = 0;
        bool operator==(const DescriptionStamp& other) const {
            return path == other.path && modified == other.modified && size == other.size;
        }
    };

private:
    void scan();
    void scanTemplates(const std::wstring& folder, AutoCompleteItem& item, int depth);
    bool loadDefinitions(AutoCompleteItem& item);
    void loadUnlessExpanded(AutoCompleteItem& item);
    void loadBundleOf(const std::string& first, const std::string& second, bool feature);

    const ResourcePathSet& paths_;
    Lock lock_;
    AutoCompleteItem root_;
    std::map<const AutoCompleteItem*, DescriptionStamp> stamps_;
};

}  // namespace kiv
