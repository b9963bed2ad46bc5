#pragma once
// Blocks that stand for site-map elements only: ImageBlockImpl ("kiv.gui.ImageBlock"),
// ModuleBlockImpl ("kiv.gui.ModuleBlock") and SpaceBlockImpl ("kiv.gui.SpaceBlock"). Menu and
// tool-bar walks, action registration and action searches pass through them to their sibling.

#include "kiv.gui/menu/menublocks.h"

namespace kiv::gui {

class IImageBlock : public IBlockWalks {
public:
    KIV_INTERFACE(IImageBlock, "kiv.gui.IImageBlock")

    virtual RESULT setImageURL(const std::wstring& url) = 0;
    virtual RESULT getImageURL(std::wstring& out) = 0;
    virtual RESULT setImageSize(int width, int height) = 0;
    virtual RESULT getImageSize(int& width, int& height) = 0;
    virtual RESULT setBackground(const std::string& background) = 0;
    virtual RESULT getBackground(std::string& out) = 0;
    virtual RESULT setMargin(int margin) = 0;
    virtual RESULT getMargin(int& out) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;

    // Accepted without effect; 3 (a getter leaves its value unwritten).
    virtual RESULT setIconId(const std::string& id) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT getEnabled(bool& out) = 0;
    virtual RESULT setVisiable(bool visiable) = 0;
    virtual RESULT getVisiable(bool& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT getRecord(data::Record& out) = 0;
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    virtual RESULT isAction(const Feature& action) = 0;
    virtual RESULT attachAction(const Feature& action) = 0;
};

class IModuleBlock : public IBlockWalks {
public:
    KIV_INTERFACE(IModuleBlock, "kiv.gui.IModuleBlock")

    // The module shown (a module id or URL).
    virtual RESULT setModule(const std::wstring& module) = 0;
    virtual RESULT getModule(std::wstring& out) = 0;
    virtual RESULT setModuleSize(int width, int height) = 0;
    virtual RESULT getModuleSize(int& width, int& height) = 0;
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    // An invalid record clears it.
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT getRecord(data::Record& out) = 0;

    // Accepted without effect; 3 (a getter leaves its value unwritten).
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& id) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& tip) = 0;
    virtual RESULT getToolTip(std::wstring& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT getEnabled(bool& out) = 0;
    virtual RESULT setVisiable(bool visiable) = 0;
    virtual RESULT getVisiable(bool& out) = 0;
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    virtual RESULT isAction(const Feature& action) = 0;
    virtual RESULT attachAction(const Feature& action) = 0;
};

class ISpaceBlock : public IBlockWalks {
public:
    KIV_INTERFACE(ISpaceBlock, "kiv.gui.ISpaceBlock")

    virtual RESULT setSpace(int space) = 0;
    virtual RESULT getSpace(int& out) = 0;

    // Accepted without effect; 3 (a getter leaves its value unwritten).
    virtual RESULT setId(const std::string& id) = 0;
    virtual RESULT getId(std::string& out) = 0;
    virtual RESULT setLabel(const std::wstring& label) = 0;
    virtual RESULT getLabel(std::wstring& out) = 0;
    virtual RESULT setIconId(const std::string& id) = 0;
    virtual RESULT getIconId(std::string& out) = 0;
    virtual RESULT setToolTip(const std::wstring& tip) = 0;
    virtual RESULT getToolTip(std::wstring& out) = 0;
    virtual RESULT setEnabled(bool enabled) = 0;
    virtual RESULT getEnabled(bool& out) = 0;
    virtual RESULT setVisiable(bool visiable) = 0;
    virtual RESULT getVisiable(bool& out) = 0;
    virtual RESULT setRecord(const data::Record& record) = 0;
    virtual RESULT getRecord(data::Record& out) = 0;
    virtual RESULT getActionHandle(unsigned long long& out) = 0;
    virtual RESULT isAction(const Feature& action) = 0;
    virtual RESULT attachAction(const Feature& action) = 0;
};

// The slot "MenuBlock" the three classes declare and never read.
template <class I>
class SiteBlockBase : public BlockBase<I> {
public:
    SiteBlockBase() : unused_("MenuBlock", this) {}

protected:
    FeaturePlugSlotS<feature::MenuBlock>* extraSlot() override { return &unused_; }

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

    // Accepted without effect.
    RESULT setIconId(const std::string&) override { return RESULT_OK; }
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT getEnabled(bool&) override { return RESULT_OK; }
    RESULT setVisiable(bool) override { return RESULT_OK; }
    RESULT getVisiable(bool&) override { return RESULT_OK; }
    RESULT setRecord(const data::Record&) override { return RESULT_OK; }
    RESULT getRecord(data::Record&) override { return RESULT_OK; }
    RESULT getActionHandle(unsigned long long&) override { return RESULT_OK; }
    RESULT isAction(const Feature&) override { return RESULT_OK; }
    RESULT attachAction(const Feature&) override { return RESULT_OK; }
protected:
    void ownSiteMapPart(data::Record& parent) override;

private:
    std::wstring imageUrl_;
    int width_ = -1;
    int height_ = -1;
    std::string background_;
    int margin_ = -1;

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

    // Accepted without effect.
    RESULT setLabel(const std::wstring&) override { return RESULT_OK; }
    RESULT getLabel(std::wstring&) override { return RESULT_OK; }
    RESULT setIconId(const std::string&) override { return RESULT_OK; }
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT setToolTip(const std::wstring&) override { return RESULT_OK; }
    RESULT getToolTip(std::wstring&) override { return RESULT_OK; }
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT getEnabled(bool&) override { return RESULT_OK; }
    RESULT setVisiable(bool) override { return RESULT_OK; }
    RESULT getVisiable(bool&) override { return RESULT_OK; }
    RESULT getActionHandle(unsigned long long&) override { return RESULT_OK; }
    RESULT isAction(const Feature&) override { return RESULT_OK; }
    RESULT attachAction(const Feature&) override { return RESULT_OK; }
protected:
    void ownSiteMapPart(data::Record& parent) override;

private:
    std::wstring module_;
    int width_ = -1;
    int height_ = -1;
    bool hasRecord_ = false;
    data::Record record_;
};

class SpaceBlockImpl : public SiteBlockBase<ISpaceBlock> {
public:
    RESULT setSpace(int space) override;
    RESULT getSpace(int& out) override;

    // Accepted without effect.
    RESULT setId(const std::string&) override { return RESULT_OK; }
    RESULT getId(std::string&) override { return RESULT_OK; }
    RESULT setLabel(const std::wstring&) override { return RESULT_OK; }
    RESULT getLabel(std::wstring&) override { return RESULT_OK; }
    RESULT setIconId(const std::string&) override { return RESULT_OK; }
    RESULT getIconId(std::string&) override { return RESULT_OK; }
    RESULT setToolTip(const std::wstring&) override { return RESULT_OK; }
    RESULT getToolTip(std::wstring&) override { return RESULT_OK; }
    RESULT setEnabled(bool) override { return RESULT_OK; }
    RESULT getEnabled(bool&) override { return RESULT_OK; }
    RESULT setVisiable(bool) override { return RESULT_OK; }
    RESULT getVisiable(bool&) override { return RESULT_OK; }
    RESULT setRecord(const data::Record&) override { return RESULT_OK; }
    RESULT getRecord(data::Record&) override { return RESULT_OK; }
    RESULT getActionHandle(unsigned long long&) override { return RESULT_OK; }
    RESULT isAction(const Feature&) override { return RESULT_OK; }
    RESULT attachAction(const Feature&) override { return RESULT_OK; }
protected:
    void ownSiteMapPart(data::Record& parent) override;

private:
    int space_ = -1;
};

}  // namespace kiv::gui
