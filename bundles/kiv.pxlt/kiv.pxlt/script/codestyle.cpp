#include "kiv.pxlt/script/codestyle.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "platform/datafolder.h"

namespace kiv::pxlt {

namespace {

constexpr uint32_t rgb(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | (blue << 16) | (green << 8) | red;
}

// The colour fields by their keys, in the order the file is written.
std::vector<std::pair<const char*, uint32_t CodeStyle::*>> colourFields() {
    return {{"background", &CodeStyle::background},
            {"foreground", &CodeStyle::foreground},
            {"text", &CodeStyle::text},
            {"comment", &CodeStyle::comment},
            {"identifier", &CodeStyle::identifier},
            {"keyword1", &CodeStyle::keyword1},
            {"keyword2", &CodeStyle::keyword2},
            {"operator", &CodeStyle::operators},
            {"preprocessor", &CodeStyle::preprocessor},
            {"number", &CodeStyle::number},
            {"string", &CodeStyle::string},
            {"line_number_bk", &CodeStyle::lineNumberBack},
            {"line_number", &CodeStyle::lineNumber},
            {"folder_bk", &CodeStyle::folderBack},
            {"folder", &CodeStyle::folder},
            {"unexpand_folder", &CodeStyle::unexpandFolder},
            {"highlight_bk", &CodeStyle::highlightBack},
            {"select_bk", &CodeStyle::selectBack},
            {"caret", &CodeStyle::caret}};
}

}  // namespace

CodeStyle::CodeStyle()
    : font("Verdana"),
      fontSize(11),
      background(rgb(252, 252, 252)),
      foreground(rgb(0, 0, 0)),
      text(rgb(0, 0, 0)),
      comment(rgb(0, 128, 0)),
      identifier(rgb(0, 0, 0)),
      keyword1(rgb(60, 60, 180)),
      keyword2(rgb(0, 0, 128)),
      operators(rgb(128, 128, 0)),
      preprocessor(rgb(128, 0, 0)),
      number(rgb(0, 128, 128)),
      string(rgb(128, 0, 128)),
      lineNumberBack(rgb(240, 240, 240)),
      lineNumber(rgb(140, 160, 200)),
      folderBack(rgb(230, 230, 230)),
      folder(rgb(162, 162, 162)),
      unexpandFolder(rgb(50, 50, 250)),
      highlightBack(rgb(200, 250, 200)),
      selectBack(rgb(170, 170, 170)),
      caret(rgb(0, 0, 0)) {}

const CodeStyle& CodeStyle::instance() {
    static const CodeStyle scheme = [] {
        CodeStyle made;
        if (!made.load()) {
            made.setDefaults();
            made.save();
        }
        return made;
    }();
    return scheme;
}

std::wstring codeStyleFolder() {
    return toWString(platform::dataFolder());
}

bool CodeStyle::load() {
    const std::wstring own = codeStyleFolder() + L"/" + toWString(kFileName);
    std::error_code error;
    if (std::filesystem::is_regular_file(nativePath(own), error)) return loadFrom(own);
    std::wstring path;
    if (!getResourceUrl(toWString(kFileName), path, true)) return false;
    return loadFrom(path);
}

bool CodeStyle::loadFrom(const std::wstring& path) {
    data::Record record;
    if (readXML(path, true, true, record) != RESULT_OK) return false;
    if (!record.getValueByName("font", font) || !record.getValueByName("font_size", fontSize)) {
        return false;
    }
    const data::Record& colours = record.const_at("colors");
    for (const auto& [key, field] : colourFields()) {
        if (!readStyleColour(colours, key, this->*field)) return false;
    }
    return true;
}

bool CodeStyle::save() const {
    const std::wstring folder = codeStyleFolder();
    std::error_code error;
    std::filesystem::create_directories(nativePath(folder), error);
    return saveTo(folder + L"/" + toWString(kFileName));
}

bool CodeStyle::saveTo(const std::wstring& path) const {
    data::Record record("kcodestyle");
    record.setValueByName("font", font);
    record.setValueByName("font_size", fontSize);
    data::Record& colours = record.push("colors");
    for (const auto& [key, field] : colourFields()) writeStyleColour(colours, key, this->*field);
    return writeXML(record, path) == RESULT_OK;
}

bool readStyleColour(const data::Record& colours, const std::string& key, uint32_t& out) {
    std::string value;
    if (!colours.getValueByName(key, value)) return false;
    std::vector<std::string> parts;
    splitString(value, ',', parts);
    if (parts.size() < 3) return false;
    auto part = [&](size_t i) {
        return static_cast<uint32_t>(std::strtol(parts[i].c_str(), nullptr, 10)) & 0xffu;
    };
    out = rgb(part(0), part(1), part(2));
    return true;
}

void writeStyleColour(data::Record& colours, const std::string& key, uint32_t colour) {
    const std::string value = std::to_string(colour & 0xff) + "," +
                              std::to_string((colour >> 8) & 0xff) + "," +
                              std::to_string((colour >> 16) & 0xff);
    colours.setValueByName(key, value);
}

}  // namespace kiv::pxlt
