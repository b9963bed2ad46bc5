#pragma once
// Translation of the texts the library shows, through the host's function or language files.

#include <string>

#include "kivcommon/api.h"

namespace kx {

// Told after a language file has been loaded.
class ILanguageEventHandler {
public:
    virtual ~ILanguageEventHandler() = default;
    virtual void onTranslate() = 0;
};

using TranslateFunc = const std::wstring& (*)(const std::string& context, const std::wstring& text);

// The text in the current language.
KIV_API std::wstring tr(const std::string& context, const std::wstring& text);
KIV_API void setTranslateFunc(TranslateFunc func);
KIV_API const std::string& language();
// Replaces the table with the file's entries; true when the file was read and names a language.
KIV_API bool initLanguage(const std::wstring& path);
// Adds the file's entries to the table; true when read and the table has a language name.
KIV_API bool addLanguage(const std::wstring& path);

KIV_API void addLanguageEventHandler(ILanguageEventHandler* handler);
KIV_API void removeLanguageEventHandler(ILanguageEventHandler* handler);

// The translation table's life: created empty by kx::init, released by kx::stop.
KIV_API void createLanguageTable();
KIV_API void destroyLanguageTable();

}  // namespace kx
