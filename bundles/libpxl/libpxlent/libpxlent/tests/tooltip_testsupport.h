#pragma once
// Grip tooltips are translated in the context "entity". While a ContextTranslation lives, texts
// of that context translate to themselves and texts of any other context to "?".

#include <string>

#include "kx/base/language.h"

namespace tooltiptest {

class ContextTranslation {
public:
    ContextTranslation() { kx::setTranslateFunc(&translate); }
    ~ContextTranslation() { kx::setTranslateFunc(nullptr); }
    ContextTranslation(const ContextTranslation&) = delete;
    ContextTranslation& operator=(const ContextTranslation&) = delete;

private:
    static const std::wstring& translate(const std::string& context, const std::wstring& text) {
        static std::wstring translated;
        translated = context == "entity" ? text : L"?";
        return translated;
    }
};

}  // namespace tooltiptest
