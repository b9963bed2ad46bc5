#pragma once
// Format definition files: named display formats read from XML, with included files.

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kiv/store/displayformat.h"
#include "kivcommon/api.h"

namespace kiv {

// The formats of one file (owned) and the files it includes (owned by the registry).
class FormatDefineFile {
public:
    explicit FormatDefineFile(const std::wstring& id) : m_id(id) {}

    const std::wstring& id() const { return m_id; }
    void addFormat(const std::wstring& name, const std::wstring& pattern);
    void addInclude(const FormatDefineFile* file) { m_includes.push_back(file); }
    // Own formats first, then each include in order, every file searched at most once.
    const DisplayFormat* find(const std::wstring& name,
                              std::set<const FormatDefineFile*>& seen) const;

private:
    std::wstring m_id;
    std::map<std::wstring, std::unique_ptr<DisplayFormat>> m_formats;
    std::vector<const FormatDefineFile*> m_includes;
};

// The process-wide map of loaded format definition files, each loaded on first use.
class KIV_API FormatDefineRegistry {
public:
    static constexpr int kMaxIncludeDepth = 512;

    static FormatDefineRegistry& instance();
    // The format named "<file id>.<name>"; DisplayFormat::nil() when not found.
    static const DisplayFormat& findFormat(const std::wstring& id);

    // The loaded file, loading it when needed; null when it cannot be loaded.
    const FormatDefineFile* file(const std::wstring& id);
    // Drops every file and forgets the files that could not be loaded.
    void clear();

private:
    const FormatDefineFile* load(const std::wstring& id, int depth);

    std::recursive_mutex m_mutex;
    std::map<std::wstring, std::unique_ptr<FormatDefineFile>> m_files;
};

}  // namespace kiv
