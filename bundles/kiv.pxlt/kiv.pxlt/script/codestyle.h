#pragma once
// CodeStyle: the colours and font of the script editor, read once from "kcodestyle.xml" (the
// per-user data folder first, then the resource path). A file that is missing or lacks a key
// gives the whole default scheme, which is then written to the per-user data folder. Colours
// are 0xFF in the high byte, then blue, green and red.

#include <cstdint>
#include <string>

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::pxlt {

class CodeStyle {
public:
    static constexpr const char* kFileName = "kcodestyle.xml";

    // The defaults.
    CodeStyle();

    // The process-wide scheme, loaded (or defaulted and saved) on first use.
    static const CodeStyle& instance();

    // From the first "kcodestyle.xml" found; true when every key was read.
    bool load();
    bool loadFrom(const std::wstring& path);
    // To the per-user data folder; true when written.
    bool save() const;
    bool saveTo(const std::wstring& path) const;
    void setDefaults() { *this = CodeStyle(); }

    std::string font;
    int fontSize;
    uint32_t background, foreground, text, comment, identifier, keyword1, keyword2, operators,
        preprocessor, number, string, lineNumberBack, lineNumber, folderBack, folder,
        unexpandFolder, highlightBack, selectBack, caret;
};

// "r,g,b" (more parts ignored, each cut to 8 bits, a part that is no number counts as 0); false
// with fewer than three parts.
bool readStyleColour(const data::Record& colours, const std::string& key, uint32_t& out);
void writeStyleColour(data::Record& colours, const std::string& key, uint32_t colour);
// The folder the scheme is written to.
std::wstring codeStyleFolder();

}  // namespace kiv::pxlt
