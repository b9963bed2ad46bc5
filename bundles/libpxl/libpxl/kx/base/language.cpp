#include "kx/base/language.h"

#include <map>
#include <set>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"

namespace kx {

namespace {

// The library's own translations, by context and source text.
struct TranslationTable {
    using Entries = std::map<std::wstring, std::wstring, Utf16Less>;

    std::string languageName;
    std::map<std::string, Entries> contexts;
    std::set<ILanguageEventHandler*> handlers;
};

TranslationTable* table = nullptr;
TranslateFunc translateFunc = nullptr;

const std::string emptyName;

// Adds the string properties of every context node; tells the handlers when a language is set.
bool merge(const Data& file) {
    for (int i = 0; i < file.count(); ++i) {
        const Data& context = file.const_at(i);
        TranslationTable::Entries& entries = table->contexts[context.keyword()];
        for (auto it = context.const_property_begin(); it != context.const_property_end(); ++it) {
            const std::string* translation = it->second.toStringPtr();
            if (!translation) continue;
            std::wstring source;
            if (ansiToUnicode(it->first, source)) entries[source] = toWString(*translation);
        }
    }
    if (table->languageName.empty()) return false;
    // A handler may register or unregister handlers while it is told.
    const std::vector<ILanguageEventHandler*> handlers(table->handlers.begin(),
                                                       table->handlers.end());
    for (ILanguageEventHandler* handler : handlers)
        if (table && table->handlers.count(handler)) handler->onTranslate();
    return true;
}

}  // namespace

std::wstring tr(const std::string& context, const std::wstring& text) {
    if (translateFunc) return translateFunc(context, text);
    if (!table) return std::wstring();
    const auto found = table->contexts.find(context);
    if (found == table->contexts.end()) return text;
    const auto entry = found->second.find(text);
    return entry == found->second.end() ? text : entry->second;
}

void setTranslateFunc(TranslateFunc func) {
    translateFunc = func;
}

const std::string& language() {
    return table ? table->languageName : emptyName;
}

bool initLanguage(const std::wstring& path) {
    if (path.empty() || !table) return false;
    Data file;
    if (!file.load(path)) {
        logWrite(
            L"language",
            logOrigin(__FILE__, __LINE__) + formatWString(L"can not open file: %s", path.c_str()),
            3, true);
        return false;
    }
    table->contexts.clear();
    table->languageName = file.getString("name", emptyName);
    return merge(file);
}

bool addLanguage(const std::wstring& path) {
    if (!table) return false;
    Data file;
    if (!file.load(path)) return false;
    return merge(file);
}

void addLanguageEventHandler(ILanguageEventHandler* handler) {
    if (table && handler) table->handlers.insert(handler);
}

void removeLanguageEventHandler(ILanguageEventHandler* handler) {
    if (table) table->handlers.erase(handler);
}

void createLanguageTable() {
    if (!table) table = new TranslationTable;
}

void destroyLanguageTable() {
    delete table;
    table = nullptr;
}

}  // namespace kx
