// The built-in classes as the registry holds them once the library is loaded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kx/object/classdefine.h"
#include "kx/object/dbobject.h"
#include "kx/value/parametertable.h"
#include "libpxlent/entities/polyline.h"
#include "libpxlent/entities/pxldialog.h"

namespace {

using kx::ClassDefine;

struct ClassRow {
    const char* name;
    const char* parent;
    const wchar_t* label;
    bool autoName;
    const wchar_t* title;
};

const ClassRow kClasses[] = {
    {"animation", "design", L"Animation", true, L"动画"},
    {"arc", "entity", L"arc", false, L"圆弧"},
    {"chart", "ecs", L"Chart", true, L"图表"},
    {"chord", "entity", L"chord", false, L"弓形"},
    {"circle", "ecs", L"circle", false, L"圆"},
    {"circlescaleline", "ecs", L"CircleScaleLine", false, L"圆形刻度线"},
    {"eimage", "ecs", L"eimage", false, L"嵌入式图像"},
    {"gaugewatch", "ecs", L"gaugewatch", false, L"仪表"},
    {"hscaleline", "ecs", L"HScaleLine", false, L"水平刻度尺"},
    {"image", "ecs", L"image", false, L"图像"},
    {"lcd", "ecs", L"lcd", false, L"LCD"},
    {"led", "ecs", L"led", false, L"LED"},
    {"line", "entity", L"line", false, L"直线段"},
    {"dbMessage", "design", L"dbMessage", true, L"消息"},
    {"mtext", "ecs", L"mtext", false, L"多行文字"},
    {"pie", "entity", L"pie", false, L"扇形"},
    {"pipe", "entity", L"pipe", false, L"管道"},
    {"pline", "entity", L"pline", false, L"直线段"},
    {"rectangle", "ecs", L"rectangle", false, L"矩形"},
    {"rtext", "ecs", L"rtext", false, L"富文本"},
    {"text", "ecs", L"text", false, L"文字"},
    {"trect", "ecs", L"trect", false, L"文字矩形"},
    {"timer", "design", L"timer", true, L"定时器"},
    {"torus", "ecs", L"torus", false, L"圆环"},
    {"tarc", "ecs", L"tarc", false, L"圆环弧"},
    {"pxldialog", "design", L"PXLDialog", true, L"PXL对话框"},
    {"vscaleline", "ecs", L"VScaleLine", false, L"垂直刻度尺"},
};

TEST(EntityClasses, AllBuiltInClassesAreRegisteredWithTheirTable) {
    const ClassDefine::Registry& registry = ClassDefine::classDefineMap();
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        const auto it = registry.find(row.name);
        ASSERT_NE(it, registry.end());
        const ClassDefine& define = *it->second;
        EXPECT_EQ(define.parantName(), row.parent);
        EXPECT_EQ(define.label(), row.label);
        EXPECT_EQ(define.autoName(), row.autoName);
        EXPECT_EQ(define.description(), row.title);
        EXPECT_EQ(define.perfix(), row.name);
        EXPECT_EQ(define.copyright(), ClassDefine::builtInCopyright());
        EXPECT_TRUE(define.isRegistered());
        EXPECT_FALSE(define.isInterface());
        EXPECT_TRUE(define.parent().isValid());
    }
}

TEST(EntityClasses, FactoriesMakeTheirObjectClasses) {
    std::unique_ptr<kx::DbObject> pline(kx::createObject("pline", nullptr));
    EXPECT_NE(dynamic_cast<kx::DbPolyline*>(pline.get()), nullptr);
    std::unique_ptr<kx::DbObject> dialog(kx::createObject("pxldialog", nullptr));
    EXPECT_NE(dynamic_cast<kx::DbPXLDialog*>(dialog.get()), nullptr);
    for (const ClassRow& row : kClasses) {
        std::unique_ptr<kx::DbObject> object(kx::createObject(row.name, nullptr));
        ASSERT_NE(object, nullptr) << row.name;
        EXPECT_EQ(object->className(), row.name);
    }
}

TEST(EntityClasses, DefinitionTextsAreReadWhole) {
    const ClassDefine::Registry& registry = ClassDefine::classDefineMap();
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row.name);
        const ClassDefine& define = *registry.at(row.name);
        EXPECT_FALSE(define.isSingleton());
        if (std::string(row.name) == "dbMessage") continue;  // declares no property
        EXPECT_FALSE(define.propertyDefine().empty());
        for (const auto& entry : define.propertyDefine())
            EXPECT_NE(entry.second->type(), kx::ParameterTable::TypeNone) << entry.first;
    }
}

TEST(EntityClasses, PropertyDeclarationsKeepTypeAndAccess) {
    const ClassDefine::Registry& registry = ClassDefine::classDefineMap();
    const ClassDefine& chord = *registry.at("chord");
    const ClassDefine& pie = *registry.at("pie");
    EXPECT_EQ(chord.propertyOrder(), pie.propertyOrder());
    ASSERT_EQ(chord.propertyDefine().size(), pie.propertyDefine().size());
    for (const auto& entry : chord.propertyDefine())
        EXPECT_EQ(pie.propertyDefine().count(entry.first), 1u) << entry.first;

    // Written "Real" in the gauge's text.
    EXPECT_EQ(registry.at("gaugewatch")->findPropertyDefine("animationStep").type(),
              kx::ParameterTable::TypeReal);
    // No access: saved, shown and editable; access=1: neither saved nor shown.
    const ClassDefine& line = *registry.at("line");
    EXPECT_EQ(line.findPropertyDefine("start").access(), 15);
    const ClassDefine& pipe = *registry.at("pipe");
    EXPECT_EQ(pipe.findPropertyDefine("width").access(), 1);
}

}  // namespace
