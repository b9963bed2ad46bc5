#pragma once
// Display widgets: kiv::gui::ILabel ("kiv.gui.ILabel", a text with its own font, colour,
// alignment and frame), ICustomWidget ("kiv.gui.ICustomWidget", fixed sizes) and IImageWidget
// ("kiv.gui.IImageWidget", one picture fitted by a draw mode).

#include <cstdint>
#include <string>
#include <vector>

#include "kiv.gui/container/iframes.h"
#include "kiv/data/record.h"

namespace kiv::gui {

class ILabel : public IFrame {
public:
    KIV_INTERFACE(ILabel, "kiv.gui.ILabel")

    virtual RESULT setWordWrap(bool wrap) = 0;
    virtual RESULT wordWrap(bool& out) = 0;
    virtual RESULT setMargin(int margin) = 0;
    virtual RESULT margin(int& out) = 0;
    virtual RESULT setFontInfo(const std::wstring& family, int pointSize, int weight,
                               bool italic) = 0;
    virtual RESULT fontInfo(std::wstring& family, int& pointSize, int& weight, bool& italic) = 0;
    virtual RESULT setFontBold(bool bold) = 0;
    virtual RESULT fontBold(bool& out) = 0;
    virtual RESULT setFontColor(const std::string& color) = 0;
    virtual RESULT fontColor(std::string& out) = 0;
    virtual RESULT setAlignment(int horizontal, int vertical) = 0;
    virtual RESULT alignment(int& horizontal, int& vertical) = 0;
    // Creates the Qt label under the parent and sets its text; 3.
    virtual RESULT createWithText(IComponent* parent, const std::wstring& text) = 0;
};

class ICustomWidget : public IWidget {
public:
    KIV_INTERFACE(ICustomWidget, "kiv.gui.ICustomWidget")

    virtual RESULT setFixedHeight(int height) = 0;
    virtual RESULT setFixedWidth(int width) = 0;
    virtual RESULT setFixedSize(int width, int height) = 0;
    // Without effect here and in derived classes unless they say otherwise; named by their table
    // position.
    virtual RESULT reserved585(int, int) { return RESULT_OK; }
    virtual RESULT reserved586(unsigned long long, data::Record&) { return RESULT_NONE; }
    virtual RESULT reserved587(int, int, int) { return RESULT_OK; }
    virtual RESULT reserved588(int, int, int) { return RESULT_OK; }
    virtual RESULT reserved589(int, int, int) { return RESULT_OK; }
    virtual RESULT reserved590(int, int, int) { return RESULT_OK; }
    virtual RESULT reserved591() { return RESULT_OK; }
    virtual RESULT reserved592() { return RESULT_OK; }
    virtual RESULT reserved593(int, int, int, data::Record&) { return RESULT_OK; }
    virtual RESULT reserved594(int, int, int, data::Record&) { return RESULT_OK; }
    virtual RESULT reserved595(data::Record&, data::Record&) { return RESULT_OK; }
    virtual RESULT reserved596(data::Record&, data::Record&) { return RESULT_OK; }
};

class IImageWidget : public ICustomWidget {
public:
    KIV_INTERFACE(IImageWidget, "kiv.gui.IImageWidget")

    virtual RESULT setAntialias(bool antialias) = 0;
    virtual RESULT antialias(bool& out) = 0;
    // The URL is kept also without a Qt widget; 3 only when a picture was read.
    virtual RESULT setImageURL(const std::string& url) = 0;
    virtual RESULT imageURL(std::string& out) = 0;
    virtual RESULT setDrawImageMode(int mode) = 0;
    virtual RESULT drawImageMode(int& out) = 0;
    // Without effect here and in derived classes unless they say otherwise; named by their table
    // position.
    virtual RESULT reserved603(unsigned long long) { return RESULT_OK; }
    // A copy of raw pixels of a Qt image format, rows padded to 4 bytes; 0 when the bytes are
    // fewer than the picture needs.
    virtual RESULT setImageData(const std::vector<std::uint8_t>& data, int width, int height,
                                int format) = 0;
    // setImageURL, then "loaded" with the URL when a picture was read.
    virtual RESULT loadPreviewImage(const std::wstring& url) = 0;
};

}  // namespace kiv::gui
