/*
 * Defines the built-in drawing and design classes and gives some of them defaults for their
 * palette tiles. Each ClassDefine ties a class name and an icon to a makeObject instantiation,
 * which creates the objects, and to the definitionText() of the entity type. Once the definitions
 * exist, a small table of property strings is parsed into Data records and attached to the classes
 * it names.
 */
#include "libpxlent/entityclasses.h"

#include <new>

#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "libpxlent/entities/animation.h"
#include "libpxlent/entities/arc.h"
#include "libpxlent/entities/chart.h"
#include "libpxlent/entities/chordpie.h"
#include "libpxlent/entities/circle.h"
#include "libpxlent/entities/circlescaleline.h"
#include "libpxlent/entities/embedimage.h"
#include "libpxlent/entities/gaugewatch.h"
#include "libpxlent/entities/image.h"
#include "libpxlent/entities/lcd.h"
#include "libpxlent/entities/led.h"
#include "libpxlent/entities/line.h"
#include "libpxlent/entities/message.h"
#include "libpxlent/entities/mtext.h"
#include "libpxlent/entities/pipeline.h"
#include "libpxlent/entities/polyline.h"
#include "libpxlent/entities/pxldialog.h"
#include "libpxlent/entities/rectangle.h"
#include "libpxlent/entities/rtext.h"
#include "libpxlent/entities/scaleline.h"
#include "libpxlent/entities/text.h"
#include "libpxlent/entities/textrect.h"
#include "libpxlent/entities/timer.h"
#include "libpxlent/entities/torus.h"

namespace kx {
namespace {

// The signature is the same whatever T is, so the address of an instantiation can serve as the
// factory argument of a ClassDefine. T needs a constructor taking the definition and the
// container. A failed allocation gives null because of the nothrow form, but an exception thrown
// by the constructor itself still passes through.
template <class T>
DbObject* makeObject(ClassDefine* classDefine, IObjectContainer* container) {
    return new (std::nothrow) T(classDefine, container);
}

// What a palette tile of a class draws: shapes whose members default to nothing get a size
// that shows (and that their stored forms read back).
struct TileDefault {
    // Not owned; it points at one of the static definitions in registerEntityClasses, which
    // outlive the rows.
    ClassDefine* definition;
    // The body of a record without its braces, which setTileDefaults adds.
    const char* properties;
};

void setTileDefaults(const TileDefault& row) {
    Data defaults;
    // For the circle the parsed text is "tile{ radius=50 }". Text that cannot be read is skipped
    // silently, and the class gets no defaults from that row.
    if (defaults.readFromString(std::string("tile{ ") + row.properties + " }"))
        row.definition->setTileDefaults(defaults);
}

}  // namespace

// The definitions are function-local statics: built in this order on the first call and
// destroyed in reverse order when the library unloads, each leaving the registry then.
void registerEntityClasses() {
    const std::wstring& author = ClassDefine::builtInCopyright();
    // Being static, a definition is constructed once, so a later call does not define the class
    // again.
    static ClassDefine c_animation("animation", "design", L"Animation", true,
                                   L":sys/icons/animation.png", &makeObject<DbAnimation>, L"动画",
                                   author, DbAnimation::definitionText(), true);
    static ClassDefine c_arc("arc", "entity", L"arc", false, L":sys/icons/arc.png",
                             &makeObject<DbArc>, L"圆弧", author, DbArc::definitionText(), true);
    // The icon comes from the :lib/pxlt path, while the other classes here take theirs from
    // :sys/icons.
    static ClassDefine c_chart("chart", "ecs", L"Chart", true, L":lib/pxlt/icon/chart.png",
                               &makeObject<DbChart>, L"图表", author, DbChart::definitionText(),
                               true);
    static ClassDefine c_chord("chord", "entity", L"chord", false, L":sys/icons/chord.png",
                               &makeObject<DbChord>, L"弓形", author, DbChord::definitionText(),
                               true);
    static ClassDefine c_circle("circle", "ecs", L"circle", false, L":sys/icons/circle.png",
                                &makeObject<DbCircle>, L"圆", author, DbCircle::definitionText(),
                                true);
    static ClassDefine c_circlescaleline("circlescaleline", "ecs", L"CircleScaleLine", false,
                                         L":sys/icons/circlescaleline.png",
                                         &makeObject<DbCircleScaleLine>, L"圆形刻度线", author,
                                         DbCircleScaleLine::definitionText(), true);
    static ClassDefine c_eimage("eimage", "ecs", L"eimage", false, L":sys/icons/eimage.png",
                                &makeObject<DbEmbedImage>, L"嵌入式图像", author,
                                DbEmbedImage::definitionText(), true);
    static ClassDefine c_gaugewatch("gaugewatch", "ecs", L"gaugewatch", false,
                                    L":sys/icons/gaugewatch.png", &makeObject<DbGaugeWatch>,
                                    L"仪表", author, DbGaugeWatch::definitionText(), true);
    static ClassDefine c_hscaleline("hscaleline", "ecs", L"HScaleLine", false,
                                    L":sys/icons/hscaleline.png", &makeObject<DbHScaleLine>,
                                    L"水平刻度尺", author, DbHScaleLine::definitionText(), true);
    static ClassDefine c_image("image", "ecs", L"image", false, L":sys/icons/image.png",
                               &makeObject<DbImage>, L"图像", author, DbImage::definitionText(),
                               true);
    static ClassDefine c_lcd("lcd", "ecs", L"lcd", false, L":sys/icons/Lcd.png", &makeObject<DbLcd>,
                             L"LCD", author, DbLcd::definitionText(), true);
    static ClassDefine c_led("led", "ecs", L"led", false, L":sys/icons/led.png", &makeObject<DbLed>,
                             L"LED", author, DbLed::definitionText(), true);
    static ClassDefine c_line("line", "entity", L"line", false, L":sys/icons/line.png",
                              &makeObject<DbLine>, L"直线段", author, DbLine::definitionText(),
                              true);
    static ClassDefine c_dbMessage("dbMessage", "design", L"dbMessage", true,
                                   L":sys/icons/dbmessage.png", &makeObject<DbMessage>, L"消息",
                                   author, DbMessage::definitionText(), true);
    static ClassDefine c_mtext("mtext", "ecs", L"mtext", false, L":sys/icons/mtext.png",
                               &makeObject<DbMText>, L"多行文字", author, DbMText::definitionText(),
                               true);
    static ClassDefine c_pie("pie", "entity", L"pie", false, L":sys/icons/pie.png",
                             &makeObject<DbPie>, L"扇形", author, DbPie::definitionText(), true);
    // Class name and C++ type name are independent: "pipe" stands for DbPipeLine, and "pline"
    // below for DbPolyline. Only these statements join the two.
    static ClassDefine c_pipe("pipe", "entity", L"pipe", false, L":sys/icons/pipe.png",
                              &makeObject<DbPipeLine>, L"管道", author,
                              DbPipeLine::definitionText(), true);
    static ClassDefine c_pline("pline", "entity", L"pline", false, L":sys/icons/pline.png",
                               &makeObject<DbPolyline>, L"直线段", author,
                               DbPolyline::definitionText(), true);
    static ClassDefine c_rectangle("rectangle", "ecs", L"rectangle", false,
                                   L":sys/icons/rectangle.png", &makeObject<DbRectangle>, L"矩形",
                                   author, DbRectangle::definitionText(), true);
    static ClassDefine c_rtext("rtext", "ecs", L"rtext", false, L":sys/icons/rtext.png",
                               &makeObject<DbRText>, L"富文本", author, DbRText::definitionText(),
                               true);
    static ClassDefine c_text("text", "ecs", L"text", false, L":sys/icons/text.png",
                              &makeObject<DbText>, L"文字", author, DbText::definitionText(), true);
    static ClassDefine c_trect("trect", "ecs", L"trect", false, L":sys/icons/trect.png",
                               &makeObject<DbTextRect>, L"文字矩形", author,
                               DbTextRect::definitionText(), true);
    // DbTimer::definitionText() is evaluated as an argument, so the static property table behind
    // it is complete before c_timer is. Statics are destroyed in reverse order of completion, so
    // the table and its text outlive the definition that was given them. The same holds for torus
    // and tarc.
    static ClassDefine c_timer("timer", "design", L"timer", true, L":sys/icons/timer.png",
                               &makeObject<DbTimer>, L"定时器", author, DbTimer::definitionText(),
                               true);
    // The second argument agrees with the base class: DbTorus derives from DbECSEntity and passes
    // "ecs", as DbTimer derives from DbDesignEntity and passes "design".
    static ClassDefine c_torus("torus", "ecs", L"torus", false, L":sys/icons/torus.png",
                               &makeObject<DbTorus>, L"圆环", author, DbTorus::definitionText(),
                               true);
    static ClassDefine c_tarc("tarc", "ecs", L"tarc", false, L":sys/icons/tarc.png",
                              &makeObject<DbTorusArc>, L"圆环弧", author,
                              DbTorusArc::definitionText(), true);
    static ClassDefine c_pxldialog("pxldialog", "design", L"PXLDialog", true,
                                   L":sys/icons/pxldialog.png", &makeObject<DbPXLDialog>,
                                   L"PXL对话框", author, DbPXLDialog::definitionText(), true);
    static ClassDefine c_vscaleline("vscaleline", "ecs", L"VScaleLine", false,
                                    L":sys/icons/vscaleline.png", &makeObject<DbVScaleLine>,
                                    L"垂直刻度尺", author, DbVScaleLine::definitionText(), true);

    // Each row uses property names of its own class, so renaming a property there means changing
    // the row too. Torus and tarc need no row, since their radii already start at 10 and 5. The
    // pipe's points are quoted inside the string because their text holds commas and a bar. The
    // rows take addresses of the statics above, so the table has to follow them.
    const TileDefault tiles[] = {
        {&c_line, "start={ x=0; y=0 } end={ x=120; y=0 }"},
        {&c_arc, "center={ x=0; y=0 } radius=50; startAngle=0; spanAngle=270"},
        {&c_chord, "center={ x=0; y=0 } radius=50; startAngle=30; spanAngle=240"},
        {&c_pie, "center={ x=0; y=0 } radius=50; startAngle=30; spanAngle=300"},
        {&c_circle, "radius=50"},
        {&c_image, "width=120; height=90"},
        {&c_rectangle, "width=120; height=80"},
        {&c_pipe, "ps=\"0,0|160,0\"; width=14"},
    };
    // The table and this loop are not static, so another call applies the same rows again although
    // the definitions are not rebuilt.
    for (const TileDefault& row : tiles) setTileDefaults(row);
}

}  // namespace kx
