#pragma once
// Runs a scope under a user locale whose decimal separator is a comma (LC_ALL and the global
// C++ locale), restoring both afterwards.

#include <clocale>
#include <locale>
#include <string>

namespace kivtest {

class CommaLocale {
public:
    CommaLocale() {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        saved_ = previous != nullptr ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) == nullptr) continue;
            try {
                std::locale::global(std::locale(name));
            } catch (...) {
            }
            active_ = true;
            break;
        }
    }
    ~CommaLocale() {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, saved_.c_str());
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when no such locale is installed (the caller skips).
    bool active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace kivtest
