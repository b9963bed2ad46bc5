#pragma once
// The tree node render: a row of parts (text, images, icons, animations, hint badges) after
// the expander; parts added after a separator are drawn from the right edge.

#include <string>

#include "kiv.grid/iexpandablerender.h"

namespace kiv::grid {

class ITreeNodeRender : public IExpandableRender {
public:
    KIV_INTERFACE(ITreeNodeRender, "kiv.grid.ITreeNodeRender")

    virtual RESULT setPartCount(int count) = 0;
    virtual RESULT getPartCount(int& count) = 0;
    virtual RESULT setImageSize(int width, int height) = 0;
    virtual RESULT getImageSize(int& width, int& height) = 0;
    virtual RESULT setTextPart(const std::wstring& text, unsigned int color, int flag) = 0;
    virtual RESULT addImagePart(const std::string& imageId, bool small) = 0;
    virtual RESULT addIconPart(const std::string& iconId, bool small) = 0;
    virtual RESULT addAnimationPart(const std::string& animation, bool small) = 0;
    // Style 0 pill, 1 box, 2 rounded box.
    virtual RESULT addHintTextPart(const std::wstring& text, unsigned int textColor,
                                   unsigned int background, int value, int style) = 0;
    virtual RESULT reservedTreeNodeOperation(int a, int b, int c, int d, int e) = 0;
    virtual RESULT addSeparator() = 0;
};

}  // namespace kiv::grid
