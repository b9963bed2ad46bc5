#include "kx/data/languagefile.h"

#include "kx/base/encoding.h"
#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/base/text.h"
#include "kx/data/data.h"

namespace kx {

Translations readTranslations(const Data& file) {
    Translations translations;
    translations.languageName = file.getString("name", std::string());
    for (int i = 0; i < file.count(); ++i) {
        const Data& context = file.const_at(i);
        Translations::Entries& entries = translations.contexts[context.keyword()];
        for (auto it = context.const_property_begin(); it != context.const_property_end(); ++it) {
            const std::string* translation = it->second.toStringPtr();
            if (!translation) continue;
            std::wstring source;
            if (ansiToUnicode(it->first, source)) entries[source] = toWString(*translation);
        }
    }
    return translations;
}

bool initLanguage(const std::wstring& path) {
    if (path.empty() || !languageTableExists()) return false;
    Data file;
    if (!file.load(path)) {
        logWrite(
            L"language",
            logOrigin(__FILE__, __LINE__) + formatWString(L"can not open file: %s", path.c_str()),
            3, true);
        return false;
    }
    return mergeTranslations(readTranslations(file), true);
}

bool addLanguage(const std::wstring& path) {
    if (!languageTableExists()) return false;
    Data file;
    if (!file.load(path)) return false;
    return mergeTranslations(readTranslations(file), false);
}

}  // namespace kx
