#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "entity_testsupport.h"
#include "kx/entity/designentity.h"

using entitytest::poly;
using entitytest::Scene;
using kx::Variable;

namespace {

class Timer : public kx::DbDesignEntity {
public:
    Timer(kx::ClassDefine* classDefine, kx::IObjectContainer* container)
        : DbDesignEntity(classDefine, container) {}
};

kx::DbObject* makeTimer(kx::ClassDefine* classDefine, kx::IObjectContainer* container) {
    return new Timer(classDefine, container);
}

double expectedWidth(const QString& title, const QString& id) {
    const QFontMetricsF metrics(QFont(QStringLiteral("Courier"), 8));
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    const QRectF at(0, 0, 1, 1);
    return std::max(metrics.boundingRect(at, flags, title).width(),
                    metrics.boundingRect(at, flags, id).width()) +
           36;
}

class DesignEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        entitytest::ensureGuiApplication();
        timerClass_ = classdeftest::makeClass("timer", "", "", makeTimer);
        timer_ = std::make_unique<Timer>(timerClass_.get(), nullptr);
    }

    std::unique_ptr<kx::ClassDefine> timerClass_;
    std::unique_ptr<Timer> timer_;
};

TEST_F(DesignEntityTest, BoxFitsTheWiderText) {
    EXPECT_TRUE(timer_->isDesignEntity());
    timer_->setId("timer1");
    const QRectF& box = timer_->rect();
    EXPECT_EQ(box.topLeft(), QPointF(0, 0));
    EXPECT_EQ(box.height(), 30);
    EXPECT_DOUBLE_EQ(box.width(), expectedWidth("timer", "timer1"));

    const std::string longId = "a_much_longer_identifier_than_the_title";
    timer_->setId(longId);
    EXPECT_DOUBLE_EQ(timer_->rect().width(),
                     expectedWidth("timer", QString::fromStdString(longId)));
}

TEST_F(DesignEntityTest, BaseMovesTheBoxAndKeepsItsSize) {
    timer_->setId("t");
    const double width = timer_->rect().width();
    EXPECT_EQ(timer_->set("base", Variable(QPointF(40, 50))), kx::RES_SUCCESS);
    EXPECT_EQ(timer_->rect(), QRectF(40, 50, width, 30));
    Variable value;
    ASSERT_EQ(timer_->get("base", value, kx::PRR_SAVE), kx::RES_SUCCESS);
    QPointF base;
    ASSERT_TRUE(value.get(base));
    EXPECT_EQ(base, QPointF(40, 50));
    EXPECT_NE(timer_->set("base", Variable(std::string("x"))), kx::RES_SUCCESS);
    EXPECT_EQ(timer_->rect().topLeft(), QPointF(40, 50));
    EXPECT_EQ(timer_->boundRect(), timer_->rect());
}

TEST_F(DesignEntityTest, HitsInsideTheBoxWhateverTheTolerance) {
    Scene scene;
    const QRectF box = timer_->rect();
    std::vector<kx::EntityMouseEvent> events;
    EXPECT_TRUE(timer_->hintTest(scene.view, box.center(), 0, events, 0, false, 0));
    const QPointF outside(box.right() + 3, box.center().y());
    EXPECT_FALSE(timer_->hintTest(scene.view, outside, 5, events, 0, true, 0));
    EXPECT_TRUE(timer_->select(scene.view,
                               poly({QPointF(-5, 10), QPointF(box.center().x(), 10),
                                     QPointF(box.center().x(), 12), QPointF(-5, 12)}),
                               true));
}

TEST_F(DesignEntityTest, TransformsOnlyMoveTheBox) {
    const QRectF before = timer_->rect();
    timer_->set("base", Variable(QPointF(10, 0)));
    timer_->rotate(QPointF(0, 0), 90);
    EXPECT_NEAR(timer_->rect().left(), 0, 1e-9);
    EXPECT_NEAR(timer_->rect().top(), -10, 1e-9);
    EXPECT_DOUBLE_EQ(timer_->rect().width(), before.width());
    timer_->scale(QPointF(0, 0), 3, 3);
    EXPECT_NEAR(timer_->rect().top(), -30, 1e-9);
    EXPECT_EQ(timer_->rect().height(), 30);
}

TEST_F(DesignEntityTest, PaintsOnlyInDesignMode) {
    Scene scene;
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        timer_->draw(scene.view, painter);
    }
    EXPECT_EQ(image.pixel(10, 10), QColor(Qt::black).rgb());
    {
        QPainter painter(&image);
        timer_->drawDesign(scene.view, painter, nullptr);
    }
    EXPECT_NE(image.pixel(timer_->rect().right() - 3, 3), QColor(Qt::black).rgb());
}

TEST_F(DesignEntityTest, SetsSwitchTheirDesignMembers) {
    kx::DbSet outer(nullptr, nullptr);
    auto* inner = new kx::DbSet(nullptr, &outer);
    auto* near = new Timer(timerClass_.get(), &outer);
    auto* deep = new Timer(timerClass_.get(), inner);
    auto* box = new entitytest::Box(QRectF(), nullptr, &outer);
    outer.setShowDesignEntity(false);
    EXPECT_FALSE(near->visible());
    EXPECT_FALSE(deep->visible());
    EXPECT_TRUE(box->visible());
    EXPECT_TRUE(inner->visible());
    outer.setShowDesignEntity(true);
    EXPECT_TRUE(deep->visible());
}

}  // namespace
