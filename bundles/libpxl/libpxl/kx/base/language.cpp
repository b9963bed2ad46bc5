/*
 * Translates texts through the host's function or, when none is set, through a table keyed by
 * context and source text. The table also holds the language name and the handlers, so
 * createLanguageTable must run before merging or registering has any effect. A merge fills the
 * table first and then tells the handlers.
 */
#include "kx/base/language.h"

#include <map>
#include <set>
#include <vector>

namespace kx {

namespace {

// The library's own translations, by context and source text.
struct TranslationTable {
    std::string languageName;
    std::map<std::string, Translations::Entries> contexts;
    // Not owned: a handler must be removed before it is destroyed. Being a set, it tells a handler
    // registered twice only once.
    std::set<ILanguageEventHandler*> handlers;
};

TranslationTable* table = nullptr;
TranslateFunc translateFunc = nullptr;

const std::string emptyName;

}  // namespace

std::wstring tr(const std::string& context, const std::wstring& text) {
    if (translateFunc) return translateFunc(context, text);
    // With neither function nor table the result is empty; with a table, an unknown text comes
    // back unchanged.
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
    // The reference points into the table and ends with it.
    return table ? table->languageName : emptyName;
}

bool mergeTranslations(const Translations& translations, bool replace) {
    if (!table) return false;
    if (replace) {
        table->contexts.clear();
        table->languageName = translations.languageName;
    }
    for (const auto& [context, entries] : translations.contexts) {
        Translations::Entries& into = table->contexts[context];
        for (const auto& [source, translation] : entries) into[source] = translation;
    }
    // The entries stay merged even when this returns false; the handlers are just not told.
    if (table->languageName.empty()) return false;
    // A handler may register or unregister handlers while it is told.
    const std::vector<ILanguageEventHandler*> handlers(table->handlers.begin(),
                                                       table->handlers.end());
    // Looks each handler up again before calling it, because an earlier one may have removed it or
    // destroyed the table.
    for (ILanguageEventHandler* handler : handlers)
        if (table && table->handlers.count(handler)) handler->onTranslate();
    return true;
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

bool languageTableExists() {
    return table != nullptr;
}

}  // namespace kx
