// The holder of a validator's Qt object: it forgets an object destroyed elsewhere, lets its
// object go through the event loop once, and deletes it at once without a Qt application.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QIntValidator>
#include <QPointer>
#include <memory>

#include "kiv.mvc/format/qtobjectholder.h"
#include "kiv.mvc/format/validatorimpls.h"
#include "mvctesting.h"

namespace {

using kiv::mvc::TObject;

// A Qt application for one test, gone when it ends.
class QtApplicationScope {
public:
    // The arguments handed over here are already filled in, because members are initialised in
    // declaration order and app_ comes last.
    QtApplicationScope() : app_(std::make_unique<QCoreApplication>(argc_, argv_)) {}
    static void runDeferredDeletes() {
        // Qt holds back deleteLater() requests until control returns to an event loop, and these
        // tests run none. Naming the DeferredDelete type delivers the pending requests now; the
        // null receiver means those of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    int argc_ = 1;
    // A writable array, since argv takes char* and not const char*. The 13 characters and the
    // terminator fit in the 16.
    char name_[16] = "kiv_mvc_tests";
    char* argv_[2] = {name_, nullptr};
    // QCoreApplication refers to argc and argv for its whole life, so this member must stay below
    // them: destroyed first, it never outlives its arguments.
    std::unique_ptr<QCoreApplication> app_;
};

TEST(QtObjectHolder, ForgetsAnObjectDestroyedElsewhere) {
    TObject<QIntValidator> holder;
    holder.setObject(new QIntValidator(nullptr));
    ASSERT_NE(holder.object(), nullptr);
    // Deletes behind the holder's back. The holder must then answer null, and the reset() below
    // must not delete a second time.
    delete holder.object();
    EXPECT_EQ(holder.object(), nullptr);
    holder.reset();
}

TEST(QtObjectHolder, LetsItsObjectGoThroughTheEventLoop) {
    QtApplicationScope app;
    QPointer<QIntValidator> watched;
    {
        TObject<QIntValidator> holder;
        watched = new QIntValidator(nullptr);
        holder.setObject(watched);
    }
    // The holder is gone, but its object is only queued for deletion and still lives until the
    // deferred deletes run.
    EXPECT_FALSE(watched.isNull());
    QtApplicationScope::runDeferredDeletes();
    EXPECT_TRUE(watched.isNull());
}

TEST(QtObjectHolder, ASecondObjectLetsTheFirstGoOnce) {
    QtApplicationScope app;
    TObject<QIntValidator> holder;
    QPointer<QIntValidator> first = new QIntValidator(nullptr);
    holder.setObject(first);
    QPointer<QIntValidator> second = new QIntValidator(nullptr);
    holder.setObject(second);
    EXPECT_EQ(holder.object(), second.data());
    // Only the replaced object may be queued at this point; the second must survive this pass and
    // go after reset().
    QtApplicationScope::runDeferredDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
    holder.reset();
    QtApplicationScope::runDeferredDeletes();
    EXPECT_TRUE(second.isNull());
}

TEST(QtObjectHolder, KeepsNothingOfAnotherType) {
    TObject<QIntValidator> holder;
    // The test keeps ownership of this plain QObject. The holder must refuse it because it is no
    // QIntValidator, and must leave no child behind on it.
    auto other = std::make_unique<QObject>();
    holder.setObject(other.get());
    EXPECT_EQ(holder.object(), nullptr);
    EXPECT_TRUE(other->children().isEmpty());
}

TEST(QtObjectHolder, WithoutAQtApplicationDeletesAtOnce) {
    // Precondition: an application left alive by another test would turn the immediate deletion
    // into a deferred one.
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    TObject<QIntValidator> holder;
    QPointer<QIntValidator> watched = new QIntValidator(nullptr);
    holder.setObject(watched);
    holder.reset();
    EXPECT_TRUE(watched.isNull());
}

class MvcValidators : public mvctest::MvcTest {};

TEST_F(MvcValidators, AReleasedValidatorLetsItsQtObjectGo) {
    QtApplicationScope app;
    auto* validator =
        dynamic_cast<kiv::mvc::IntegerValidatorImpl*>(make("kiv.mvc.IntegerValidator"));
    ASSERT_NE(validator, nullptr);
    // Taken before the release, as the validator is not to be touched afterwards; the QPointer
    // turns null by itself when the Qt object dies.
    QPointer<QIntValidator> watched = validator->holder().object();
    ASSERT_FALSE(watched.isNull());
    release(validator);
    QtApplicationScope::runDeferredDeletes();
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
