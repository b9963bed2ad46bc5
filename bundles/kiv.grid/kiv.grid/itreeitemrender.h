#pragma once
// The tree item render: an image of the view's resource and a text after the expander.

#include <string>

#include "kiv.grid/iexpandablerender.h"

namespace kiv::data {
class Record;
}

namespace kiv::grid {

class ITreeItemRender : public IExpandableRender {
public:
    KIV_INTERFACE(ITreeItemRender, "kiv.grid.ITreeItemRender")

    virtual RESULT setImageId(const std::string& id) = 0;
    virtual RESULT getImageId(std::string& id) = 0;
    virtual RESULT setText(const std::wstring& text) = 0;
    virtual RESULT getText(std::wstring& text) = 0;
    virtual RESULT setImageSize(int width, int height) = 0;
    virtual RESULT getImageSize(int& width, int& height) = 0;
    virtual RESULT setTextColor(unsigned int color) = 0;
    virtual RESULT getTextColor(unsigned int& color) = 0;
    virtual RESULT reservedTreeItemOperation(data::Record& first, data::Record& second, int a,
                                             int b) = 0;
};

}  // namespace kiv::grid
