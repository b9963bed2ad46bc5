/*
 * Declares three block types that contribute an element to a site map, each as an interface and an
 * implementing class. SiteBlockBase sits between BlockBase and the classes and gives them a common
 * slot. Callers set properties through the interfaces, and the element is written when
 * ownSiteMapPart is called with the parent record. Sizes, margin and space start at -1, which
 * stands for not set and keeps them out of the element.
 */
#pragma once
// Blocks that stand for site-map elements only: ImageBlockImpl ("kiv.gui.ImageBlock"),
// ModuleBlockImpl ("kiv.gui.ModuleBlock") and SpaceBlockImpl ("kiv.gui.SpaceBlock"). Menu and
// tool-bar walks, action registration and action searches pass through them to their sibling.

#include "kiv.gui/menu/menublocks.h"

namespace kiv::gui {

class IImageBlock : public IPlainBlock {
public:
    KIV_INTERFACE(IImageBlock, "kiv.gui.IImageBlock")

    virtual RESULT setImageURL(const std::wstring& url) = 0;
    virtual RESULT getImageURL(std::wstring& out) = 0;
    // Takes effect in the site map only when both values are zero or more; passing -1 for either
    // takes the size out again.
    virtual RESULT setImageSize(int width, int height) = 0;
    virtual RESULT getImageSize(int& width, int& height) = 0;
    virtual RESULT setBackground(const std::string& background) = 0;
    virtual RESULT getBackground(std::string& out) = 0;
    // A negative value means no margin is given, which differs from a margin of 0.
    virtual RESULT setMargin(int margin) = 0;
    virtual RESULT getMargin(int& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
};

class IModuleBlock : public IPlainBlock {
public:
    KIV_INTERFACE(IModuleBlock, "kiv.gui.IModuleBlock")

    // The module shown (a module id or URL).
    virtual RESULT setModule(const std::wstring& module) = 0;
    virtual RESULT getModule(std::wstring& out) = 0;
    // Follows the rule of setImageSize, so one negative value drops both.
    virtual RESULT setModuleSize(int width, int height) = 0;
    virtual RESULT getModuleSize(int& width, int& height) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    // An invalid record clears it.
    virtual RESULT setRecord(const data::Record& record) = 0;
    // Leaves out unchanged when no record is set, and the result does not tell.
    virtual RESULT getRecord(data::Record& out) = 0;
};

class ISpaceBlock : public IPlainBlock {
public:
    KIV_INTERFACE(ISpaceBlock, "kiv.gui.ISpaceBlock")

    virtual RESULT setSpace(int space) = 0;
    virtual RESULT getSpace(int& out) = 0;
};

// The slot "MenuBlock" the three classes declare and never read.
template <class I>
class SiteBlockBase : public BlockBase<I> {
public:
    // The this-> is needed because addSlot comes from a base that depends on I, where plain name
    // lookup does not search.
    SiteBlockBase() : unused_("MenuBlock", this) { this->addSlot(unused_); }

private:
    FeaturePlugSlotS<feature::MenuBlock> unused_;
};

class ImageBlockImpl : public SiteBlockBase<IImageBlock> {
public:
    RESULT setImageURL(const std::wstring& url) override;
    RESULT getImageURL(std::wstring& out) override;
    RESULT setImageSize(int width, int height) override;
    RESULT getImageSize(int& width, int& height) override;
    RESULT setBackground(const std::string& background) override;
    RESULT getBackground(std::string& out) override;
    RESULT setMargin(int margin) override;
    RESULT getMargin(int& out) override;
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;
    RESULT setLabel(const std::wstring& label) override;
    RESULT getLabel(std::wstring& out) override;
    RESULT setToolTip(const std::wstring& tip) override;
    RESULT getToolTip(std::wstring& out) override;

protected:
    void ownSiteMapPart(data::Record& parent) override;

private:
    std::wstring imageUrl_;
    int width_ = -1;
    int height_ = -1;
    std::string background_;
    int margin_ = -1;
    // The label and the tool tip can be set and read back, but the image element does not carry
    // them.
    std::wstring label_;
    std::wstring toolTip_;
};

class ModuleBlockImpl : public SiteBlockBase<IModuleBlock> {
public:
    RESULT setModule(const std::wstring& module) override;
    RESULT getModule(std::wstring& out) override;
    RESULT setModuleSize(int width, int height) override;
    RESULT getModuleSize(int& width, int& height) override;
    RESULT setId(const std::string& id) override;
    RESULT getId(std::string& out) override;
    RESULT setRecord(const data::Record& record) override;
    RESULT getRecord(data::Record& out) override;

protected:
    void ownSiteMapPart(data::Record& parent) override;

private:
    std::wstring module_;
    int width_ = -1;
    int height_ = -1;
    // Tells whether record_ counts; record_ may still hold older content while this is false.
    bool hasRecord_ = false;
    data::Record record_;
};

// Declares no id property of its own; the element takes the id_ inherited from the base.
class SpaceBlockImpl : public SiteBlockBase<ISpaceBlock> {
public:
    RESULT setSpace(int space) override;
    RESULT getSpace(int& out) override;

protected:
    void ownSiteMapPart(data::Record& parent) override;

private:
    int space_ = -1;
};

}  // namespace kiv::gui
