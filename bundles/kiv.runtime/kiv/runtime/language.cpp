/*
 * Holds the current language in memory and looks texts up in it. Files and ready records both end
 * in merge, which alone fills the tables; it holds the mutex exclusively, while lookups share it.
 * After a successful merge the handler is told with the lock released, which for the process-wide
 * language leads to the component registry. The free functions at the end forward to that one
 * object.
 */
#include "kiv/runtime/language.h"

#include <mutex>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/runtime/componentmanager.h"
#include "kiv/support/format.h"

namespace kiv {

namespace {

constexpr const char* kNameKey = "name";
constexpr const char* kSource = "bundles/kiv.runtime/language";
constexpr int kOpenFailureLine = 103;

// Hands language changes to the component registry, which re-translates its components.
class RegistryLanguageHandler : public ILanguageEventHandler {
public:
    void onLanguageChanged(const data::Record& language) override {
        ComponentManager::instance().onLanguageChanged(language);
    }
};

bool loadLanguageFile(const std::wstring& path, data::Record& out) {
    return !path.empty() && out.loadFromRecordFile(path);
}

}  // namespace

Language& Language::instance() {
    // Neither object is ever deleted, so texts can still be translated while static objects are
    // being destroyed. The handler is made first because the constructor takes its pointer.
    static RegistryLanguageHandler* handler = new RegistryLanguageHandler();
    static Language* language = new Language(handler);
    return *language;
}

// Handlers are not owned here: the previous pointer goes back to the caller and is never deleted
// by this class.
ILanguageEventHandler* Language::setHandler(ILanguageEventHandler* handler) {
    std::unique_lock<std::shared_mutex> hold(mutex_);
    ILanguageEventHandler* previous = handler_;
    handler_ = handler;
    return previous;
}

bool Language::initLanguage(const std::wstring& path) {
    if (path.empty()) return false;
    data::Record language;
    // A failed read returns before merge, so the name and tables in use stay untouched.
    // addLanguage fails the same way but writes no log line.
    if (!loadLanguageFile(path, language)) {
        std::string narrowPath;
        unicodeToAnsi(path, narrowPath);
        std::wstring text;
        ansiToUnicode(formatString("[%s , %d] ", kSource, kOpenFailureLine) +
                          formatString("can not open file: %s", narrowPath.c_str()),
                      text);
        logWriteRecord(L"language", text, 3, false);
        return false;
    }
    return initLanguage(language);
}

bool Language::addLanguage(const std::wstring& path) {
    data::Record language;
    if (!loadLanguageFile(path, language)) return false;
    return addLanguage(language);
}

bool Language::initLanguage(const data::Record& language) {
    return merge(language, true);
}

bool Language::addLanguage(const data::Record& language) {
    return merge(language, false);
}

// False does not mean that nothing changed, because the tables are filled before the name is
// checked. Adding a record with a section "menu" to a Language that has no name yet makes its
// texts available to tr, but returns false and tells no handler.
bool Language::merge(const data::Record& language, bool replace) {
    ILanguageEventHandler* handler = nullptr;
    {
        // One step under the lock: a reader sees the old language or the new one, never a mix.
        std::unique_lock<std::shared_mutex> hold(mutex_);
        if (replace) {
            sections_.clear();
            name_.clear();
            language.getValueByName(kNameKey, name_);
        }
        for (unsigned i = 0; i < language.count(); ++i) {
            const data::Record& section = language.const_at(i);
            // A section already present keeps its table, so adding a language overwrites equal
            // keys and leaves the other entries alone.
            std::unique_ptr<Table>& table = sections_[section.keyword()];
            if (!table) table = std::make_unique<Table>();
            for (auto it = section.const_property_begin(); !it.atEnd(); ++it) {
                const data::Variant& value = it.value();
                if (value.type() != type::TYPE_WSTR) continue;
                std::wstring key;
                ansiToUnicode(it.name(), key);
                (*table)[key] = value.toWString();
            }
        }
        if (name_.empty()) return false;
        handler = handler_;
    }
    // Told without the lock: the handler's components translate their texts again.
    if (handler != nullptr) handler->onLanguageChanged(language);
    return true;
}

// Returns a copy, since another thread may drop the table once the lock is released.
std::wstring Language::tr(const std::string& section, const std::wstring& text) const {
    std::shared_lock<std::shared_mutex> hold(mutex_);
    auto found = sections_.find(section);
    if (found == sections_.end()) return text;
    auto entry = found->second->find(text);
    return entry == found->second->end() ? text : entry->second;
}

std::wstring Language::tr(const std::wstring& section, const std::wstring& text) const {
    std::string narrow;
    unicodeToAnsi(section, narrow);
    return tr(narrow, text);
}

std::string Language::name() const {
    std::shared_lock<std::shared_mutex> hold(mutex_);
    return name_;
}

// The handler is not told. From here on tr returns its input, and because the name stays, a later
// addLanguage can still succeed.
void Language::clearSections() {
    std::unique_lock<std::shared_mutex> hold(mutex_);
    sections_.clear();
}

bool initLanguage(const std::wstring& path) {
    return Language::instance().initLanguage(path);
}

bool addLanguage(const std::wstring& path) {
    return Language::instance().addLanguage(path);
}

std::wstring tr(const std::wstring& section, const std::wstring& text) {
    return Language::instance().tr(section, text);
}

std::wstring tr(const std::string& section, const std::wstring& text) {
    return Language::instance().tr(section, text);
}

std::string language() {
    return Language::instance().name();
}

void clearLanguage() {
    Language::instance().clearSections();
}

}  // namespace kiv
