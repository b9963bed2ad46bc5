/*
 * Looks up display formats by a dotted id, reading the XML file that defines them on first use and
 * keeping it for later lookups. findFormat splits the id, gets the file under the registry's lock
 * and searches it, then its includes depth first. Files point to their includes without owning
 * them, so files and formats handed out stay valid only until clear().
 */
#include "kiv/store/formatdefinefile.h"

#include "kiv/base/result.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"

namespace kiv {

void FormatDefineFile::addFormat(const std::wstring& name, const std::wstring& pattern) {
    // A name defined twice in a file keeps its last pattern.
    m_formats[name] = std::make_unique<DisplayFormat>(name, pattern);
}

const DisplayFormat* FormatDefineFile::find(const std::wstring& name,
                                            std::set<const FormatDefineFile*>& seen) const {
    // A file reached again, through a cycle or a second include path, answers null at once; the
    // set must start empty for each lookup.
    if (!seen.insert(this).second) return nullptr;
    auto it = m_formats.find(name);
    if (it != m_formats.end()) return it->second.get();
    for (const FormatDefineFile* include : m_includes) {
        if (const DisplayFormat* format = include->find(name, seen)) return format;
    }
    return nullptr;
}

FormatDefineRegistry& FormatDefineRegistry::instance() {
    static FormatDefineRegistry registry;
    return registry;
}

const DisplayFormat& FormatDefineRegistry::findFormat(const std::wstring& id) {
    // Searching from index 1 splits at the first dot past the leading character: ":a.b.c" means
    // format "b.c" of file ":a".
    const std::size_t dot = id.find(L'.', 1);
    if (id.empty() || dot == std::wstring::npos || dot + 1 == id.size())
        return DisplayFormat::nil();
    FormatDefineRegistry& registry = instance();
    std::lock_guard<std::recursive_mutex> lock(registry.m_mutex);
    const FormatDefineFile* file = registry.file(id.substr(0, dot));
    if (file == nullptr) return DisplayFormat::nil();
    std::set<const FormatDefineFile*> seen;
    const DisplayFormat* format = file->find(id.substr(dot + 1), seen);
    return format != nullptr ? *format : DisplayFormat::nil();
}

const FormatDefineFile* FormatDefineRegistry::file(const std::wstring& id) {
    // findFormat calls this with the mutex already held, so the mutex has to be recursive.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return load(id, 0);
}

void FormatDefineRegistry::clear() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_files.clear();
}

const FormatDefineFile* FormatDefineRegistry::load(const std::wstring& id, int depth) {
    auto known = m_files.find(id);
    // Checked before the depth limit, so a file already loaded can be included at any level. A
    // failed load leaves no entry and is tried again when next asked for.
    if (known != m_files.end()) return known->second.get();
    if (id.empty() || id[0] != L':' || depth >= kMaxIncludeDepth) return nullptr;
    std::wstring path;
    if (!ResourcePathSet::instance().resolve(id + L".xml", path, true)) return nullptr;
    data::Record root;
    if (readXML(path, true, true, root) != RESULT_OK) return nullptr;

    auto file = std::make_unique<FormatDefineFile>(id);
    const data::Record& defines = root.at("formatdefines");
    for (unsigned i = 0; i < defines.count(); ++i) {
        std::wstring name, pattern;
        const data::Record& entry = defines.at(i);
        if (entry.getValueByName("name", name) && entry.getValueByName("format", pattern)) {
            file->addFormat(name, pattern);
        }
    }
    // Registered before its includes are followed, so include cycles end here.
    FormatDefineFile* loaded = file.get();
    m_files[id] = std::move(file);
    const data::Record& includes = root.at("includes");
    for (unsigned i = 0; i < includes.count(); ++i) {
        std::wstring source;
        if (!includes.at(i).getValueByName("source", source)) continue;
        // An include that does not load is skipped, and this file stays registered without it.
        if (const FormatDefineFile* include = load(source, depth + 1)) loaded->addInclude(include);
    }
    return loaded;
}

}  // namespace kiv
