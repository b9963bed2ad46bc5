#pragma once
// Translation of the texts the library shows, through the host's function or language files.

#include <string>

namespace kx {

// Told after a language file has been loaded.
class ILanguageEventHandler {
public:
    virtual ~ILanguageEventHandler() = default;
    virtual void onTranslate() = 0;
};

using TranslateFunc = const std::wstring& (*)(const std::string& context, const std::wstring& text);

// The text in the current language.
std::wstring tr(const std::string& context, const std::wstring& text);
void setTranslateFunc(TranslateFunc func);
const std::string& language();
// Replaces the table with the file's entries; true when the file was read and names a language.
bool initLanguage(const std::wstring& path);
// Adds the file's entries to the table; true when read and the table has a language name.
bool addLanguage(const std::wstring& path);

void addLanguageEventHandler(ILanguageEventHandler* handler);
void removeLanguageEventHandler(ILanguageEventHandler* handler);

// The translation table's life: created empty by kx::init, released by kx::stop.
void createLanguageTable();
void destroyLanguageTable();

}  // namespace kx
