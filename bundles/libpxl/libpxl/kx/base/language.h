#pragma once
// Translation of the texts the library shows, through the host's function or language files.

#include <map>
#include <string>

#include "kivcommon/api.h"
#include "kx/base/encoding.h"

namespace kx {

// Told after a language file has been loaded.
class ILanguageEventHandler {
public:
    virtual ~ILanguageEventHandler() = default;
    virtual void onTranslate() = 0;
};

using TranslateFunc = const std::wstring& (*)(const std::string& context, const std::wstring& text);

// The entries of one language file: its language name (empty when it names none) and, per
// context, the translation of each source text.
struct Translations {
    using Entries = std::map<std::wstring, std::wstring, Utf16Less>;
    std::string languageName;
    std::map<std::string, Entries> contexts;
};

// The text in the current language.
KIV_API std::wstring tr(const std::string& context, const std::wstring& text);
KIV_API void setTranslateFunc(TranslateFunc func);
KIV_API const std::string& language();
// Adds the entries to the table, replacing the table and its language name first when asked;
// true (and the handlers are told) when the table then has a language name. False without a
// table. Language files are read by kx/data/languagefile.h.
KIV_API bool mergeTranslations(const Translations& translations, bool replace);

KIV_API void addLanguageEventHandler(ILanguageEventHandler* handler);
KIV_API void removeLanguageEventHandler(ILanguageEventHandler* handler);

// The translation table's life: created empty by kx::init, released by kx::stop.
KIV_API void createLanguageTable();
KIV_API void destroyLanguageTable();
KIV_API bool languageTableExists();

}  // namespace kx
