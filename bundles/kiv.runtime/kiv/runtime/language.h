#pragma once
// Run-time translation of user-visible texts through language files.

#include <map>
#include <memory>
#include <shared_mutex>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Record;
}  // namespace data

// Told after a language file was loaded or added, with its record.
class KIV_API ILanguageEventHandler {
public:
    virtual ~ILanguageEventHandler() = default;
    virtual void onLanguageChanged(const data::Record& language) = 0;
};

// The current language: its name and, per section, a table from text keys to translations.
// Any thread may translate while another loads; the handler is called without the lock held.
class KIV_API Language {
public:
    explicit Language(ILanguageEventHandler* handler = nullptr) : handler_(handler) {}
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The process-wide language, whose handler is the component registry.
    static Language& instance();

    // Replaces the current language with the file's; false when the file cannot be read (the
    // old language stays) or names no language (its tables are used all the same).
    bool initLanguage(const std::wstring& path);
    // Merges the file's sections into the current language.
    bool addLanguage(const std::wstring& path);
    // The same two steps for a record already read.
    bool initLanguage(const data::Record& language);
    bool addLanguage(const data::Record& language);

    // The translation of the text in the section, or the text itself.
    std::wstring tr(const std::string& section, const std::wstring& text) const;
    std::wstring tr(const std::wstring& section, const std::wstring& text) const;
    std::string name() const;
    // Runtime stop: every section goes; the name stays.
    void clearSections();

    ILanguageEventHandler* setHandler(ILanguageEventHandler* handler);

private:
    using Table = std::map<std::wstring, std::wstring>;

    // Merges the record's sections; `replace` first drops the current language and takes the
    // record's name.
    bool merge(const data::Record& language, bool replace);

    mutable std::shared_mutex mutex_;
    std::string name_;
    std::map<std::string, std::unique_ptr<Table>> sections_;
    ILanguageEventHandler* handler_;
};

// Entries into the process-wide language.
KIV_API bool initLanguage(const std::wstring& path);
bool addLanguage(const std::wstring& path);
KIV_API std::wstring tr(const std::wstring& section, const std::wstring& text);
KIV_API std::wstring tr(const std::string& section, const std::wstring& text);
KIV_API std::string language();
// Destroys the loaded sections (runtime stop).
KIV_API void clearLanguage();

}  // namespace kiv
