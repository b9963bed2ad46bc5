// The test bundle kiv.gridtest: a formatter that writes "fmt:<int>", a validator, a probe
// that counts its live instances (so a test sees whether a component made for it was
// released), an image and an icon resource that own a red 8 by 8 picture, and an expandable
// render that keeps the level and expand status it was given.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <string>

#include "kiv.grid/iexpandablerender.h"
#include "kiv.grid/renderbase.h"
#include "kiv.gui/input/iformats.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/data/variant.h"
#include "kiv/kit/entry.h"

namespace kiv::gridtest {

namespace {

class FormatorDouble : public gui::IFormator {
public:
    RESULT setAttribute(const data::Record&) override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT format(const data::Variant& value, std::wstring& text) override {
        int number = 0;
        if (!value.get(number)) return RESULT_NONE;
        text = L"fmt:" + std::to_wstring(number);
        return RESULT_OK;
    }
    RESULT reserved4() override { return RESULT_OK; }
    RESULT reserved5() override { return RESULT_OK; }
    RESULT reserved6() override { return RESULT_OK; }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
    RESULT reserved9() override { return RESULT_OK; }
};

class ValidatorDouble : public gui::IValidator {
public:
    RESULT setAttribute(const data::Record&) override { return RESULT_OK; }
    RESULT reserved2() override { return RESULT_OK; }
    RESULT reserved3() override { return RESULT_OK; }
    RESULT format(const data::Variant&, std::wstring& text) override {
        text.clear();
        return RESULT_OK;
    }
    RESULT toInt(const data::Variant& text, int& value) override {
        return text.get(value) ? RESULT_OK : RESULT_NONE;
    }
    RESULT toUInt(const data::Variant& text, unsigned int& value) override {
        return text.get(value) ? RESULT_OK : RESULT_NONE;
    }
    RESULT reserved7() override { return RESULT_OK; }
    RESULT reserved8() override { return RESULT_OK; }
    RESULT toDouble(const data::Variant& text, double& value) override {
        return text.get(value) ? RESULT_OK : RESULT_NONE;
    }
    RESULT reserved10() override { return RESULT_OK; }
};

class Probe : public PassiveComponent {
public:
    Probe() { ++live(); }
    ~Probe() override { --live(); }
    RESULT liveCount(int& count) {
        count = live();
        return RESULT_OK;
    }

private:
    static int& live() {
        static int count = 0;
        return count;
    }
};

class ExpandableRenderDouble : public grid::RenderBase<grid::IExpandableRender> {
public:
    RESULT setLevel(int level) override {
        level_ = level;
        return RESULT_OK;
    }
    RESULT getLevel(int& level) override {
        level = level_;
        return RESULT_OK;
    }
    RESULT setExpandStatus(int status) override {
        status_ = status;
        return RESULT_OK;
    }
    RESULT getExpandStatus(int& status) override {
        status = status_;
        return RESULT_OK;
    }

private:
    int level_ = -1;
    int status_ = -1;
};

QImage redSquare() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    return image;
}

// Owns its picture as the GUI's image and icon resources do: the owner operation gives it.
class ImageResource : public PassiveComponent {
public:
    ImageResource() : image_(redSquare()) {}
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&image_); }

private:
    QImage image_;
};

class IconResource : public PassiveComponent {
public:
    IconResource() : icon_(QPixmap::fromImage(redSquare())) {}
    uint64_t owner() const override { return reinterpret_cast<uintptr_t>(&icon_); }

private:
    QIcon icon_;
};

void declareBundle(kit::BundleBuilder& bundle) {
    bundle.name("kiv.gridtest");
    bundle.known({"kiv.IComponent", gui::IFormator::kInterfaceId, gui::IValidator::kInterfaceId,
                  "kiv.gui.IImage", "kiv.gui.IIcon", grid::IRender::kInterfaceId,
                  grid::IExpandableRender::kInterfaceId});
    bundle.component<ExpandableRenderDouble>("kiv.gridtest.ExpandableRender")
        .interface(grid::IRender::kInterfaceId)
        .interface(grid::IExpandableRender::kInterfaceId);
    bundle.component<ImageResource>("kiv.gridtest.Image").interface("kiv.gui.IImage");
    bundle.component<IconResource>("kiv.gridtest.Icon").interface("kiv.gui.IIcon");
    bundle.component<FormatorDouble>("kiv.gridtest.Formator")
        .interface(gui::IFormator::kInterfaceId);
    bundle.component<ValidatorDouble>("kiv.gridtest.Validator")
        .interface(gui::IValidator::kInterfaceId);
    bundle.component<Probe>("kiv.gridtest.Probe")
        .interface("kiv.IComponent")
        .procedure<&Probe::liveCount>("liveCount");
}

}  // namespace

}  // namespace kiv::gridtest

KIV_BUNDLE(kiv::gridtest::declareBundle)
