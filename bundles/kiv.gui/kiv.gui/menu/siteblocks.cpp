/*
 * Stores the properties of image, module and spacer blocks and writes them into a site map. The
 * setters take sizes, margins and texts as they come, without checking them; the choice is made in
 * ownSiteMapPart, which pushes one entry under the given parent record and leaves out optional
 * values that are empty or negative. A module block without a module adds no entry at all.
 */
#include "kiv.gui/menu/siteblocks.h"

namespace kiv::gui {

using data::Record;

// --- ImageBlockImpl

RESULT ImageBlockImpl::setImageURL(const std::wstring& url) {
    imageUrl_ = url;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getImageURL(std::wstring& out) {
    out = imageUrl_;
    return RESULT_OK;
}

RESULT ImageBlockImpl::setImageSize(int width, int height) {
    width_ = width;
    height_ = height;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getImageSize(int& width, int& height) {
    width = width_;
    height = height_;
    return RESULT_OK;
}

RESULT ImageBlockImpl::setBackground(const std::string& background) {
    background_ = background;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getBackground(std::string& out) {
    out = background_;
    return RESULT_OK;
}

RESULT ImageBlockImpl::setMargin(int margin) {
    margin_ = margin;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getMargin(int& out) {
    out = margin_;
    return RESULT_OK;
}

RESULT ImageBlockImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getId(std::string& out) {
    out = id_;
    return RESULT_OK;
}

RESULT ImageBlockImpl::setLabel(const std::wstring& label) {
    label_ = label;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getLabel(std::wstring& out) {
    out = label_;
    return RESULT_OK;
}

RESULT ImageBlockImpl::setToolTip(const std::wstring& tip) {
    toolTip_ = tip;
    return RESULT_OK;
}

RESULT ImageBlockImpl::getToolTip(std::wstring& out) {
    out = toolTip_;
    return RESULT_OK;
}

void ImageBlockImpl::ownSiteMapPart(Record& parent) {
    Record& entry = parent.push("image");
    // Written even when empty, unlike the optional values below. Label and tool tip are kept for
    // their getters and do not reach the entry.
    entry.setValueByName("id", id_);
    if (!imageUrl_.empty()) entry.setValueByName("image_url", imageUrl_);
    if (!background_.empty()) entry.setValueByName("background", background_);
    // Zero is a real margin and is written; only a negative one, such as the initial -1, is left
    // out.
    if (margin_ >= 0) entry.setValueByName("margin", margin_);
    // Width and height go together: 120 by -1 writes neither, while 0 by 0 writes both.
    if (width_ >= 0 && height_ >= 0) {
        entry.setValueByName("width", width_);
        entry.setValueByName("height", height_);
    }
}

// --- ModuleBlockImpl

RESULT ModuleBlockImpl::setModule(const std::wstring& module) {
    module_ = module;
    return RESULT_OK;
}

RESULT ModuleBlockImpl::getModule(std::wstring& out) {
    out = module_;
    return RESULT_OK;
}

RESULT ModuleBlockImpl::setModuleSize(int width, int height) {
    width_ = width;
    height_ = height;
    return RESULT_OK;
}

RESULT ModuleBlockImpl::getModuleSize(int& width, int& height) {
    width = width_;
    height = height_;
    return RESULT_OK;
}

RESULT ModuleBlockImpl::setId(const std::string& id) {
    id_ = id;
    return RESULT_OK;
}

RESULT ModuleBlockImpl::getId(std::string& out) {
    out = id_;
    return RESULT_OK;
}

RESULT ModuleBlockImpl::setRecord(const Record& record) {
    // An invalid record just drops the flag. The old content may stay in record_, so a reader has
    // to check hasRecord_ first.
    hasRecord_ = record.isValid();
    if (hasRecord_) record_.copyFrom(record, false);
    return RESULT_OK;
}

RESULT ModuleBlockImpl::getRecord(Record& out) {
    // Without a record, out keeps what the caller had in it and the result is still RESULT_OK.
    if (hasRecord_) out.copyFrom(record_, false);
    return RESULT_OK;
}

void ModuleBlockImpl::ownSiteMapPart(Record& parent) {
    // Tested before the push, since pushing would already leave an entry in the parent.
    if (module_.empty()) return;
    Record& entry = parent.push("module");
    entry.setValueByName("id", id_);
    entry.setValueByName("module", module_);
    if (width_ >= 0 && height_ >= 0) {
        entry.setValueByName("module_width", width_);
        entry.setValueByName("module_height", height_);
    }
    if (hasRecord_) entry.setValueByName("param", record_);
}

// --- SpaceBlockImpl

RESULT SpaceBlockImpl::setSpace(int space) {
    space_ = space;
    return RESULT_OK;
}

RESULT SpaceBlockImpl::getSpace(int& out) {
    out = space_;
    return RESULT_OK;
}

void SpaceBlockImpl::ownSiteMapPart(Record& parent) {
    Record& entry = parent.push("spacer");
    entry.setValueByName("id", id_);
    // A space of 0 is written; -1, the initial value, leaves the key out.
    if (space_ >= 0) entry.setValueByName("space", space_);
}

}  // namespace kiv::gui
