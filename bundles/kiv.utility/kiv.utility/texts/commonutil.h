#pragma once
// "kiv.utility.CommonUtil": Base64, conversions between the system code page and UTF-8, and
// trimming of blanks (U+0020 only). Every operation answers 3.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class CommonUtilImpl : public ICommonUtil {
public:
    ~CommonUtilImpl() override;

    RESULT base64Encode(const std::string& data, std::string& text) override;
    // Appends to `data`.
    RESULT base64Decode(const std::string& text, std::string& data) override;
    RESULT ansiToUtf8(const std::string& ansi, std::string& utf8) override;
    RESULT utf8ToAnsi(const std::string& utf8, std::string& ansi) override;
    RESULT trimString(std::string& text) override;
    RESULT trimWString(std::wstring& text) override;
};

}  // namespace kiv::utility
