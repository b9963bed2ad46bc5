/*
 * Exercises the kit's declaration code from the builder to the written description. A test fills a
 * BundleDeclaration through a BundleBuilder, seals it, and then asks checkDeclaration for
 * problems, describeBundle and its relatives for records, or the declaration itself for positions
 * and names. The shape classes are the material: their member functions are what the declarations
 * point at. declareShapes gives a bundle without problems, and check lets an entry be added to it
 * before sealing, so that a problem can be traced to that entry. Positions are read only after
 * seal.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/builder.h"
#include "kiv/kit/declarationcheck.h"
#include "kiv/kit/description.h"

namespace {

using kiv::RESULT;
using kiv::kit::BundleBuilder;
using kiv::kit::BundleDeclaration;

// The base interface of the shape family. Its signatures have to agree with the keys used below:
// area goes with "!l )r", an int32 in and a double out, and getName with ")C", one wide string
// out.
class IShape : public kiv::BasicComponent {
public:
    virtual RESULT area(int scale, double& out) = 0;
    virtual RESULT getName(std::wstring& out) = 0;
};

// One C++ class may stand behind several class ids: Square is declared as kiv.shapes.Square,
// kiv.shapes.Copy, kiv.shapes.Served and others, each with entries of its own.
class Square : public IShape {
public:
    RESULT area(int scale, double& out) override {
        out = scale;
        return kiv::RESULT_OK;
    }
    RESULT getName(std::wstring& out) override {
        out = L"square";
        return kiv::RESULT_OK;
    }
    // Not part of IShape, so a component has to declare it itself. The single int goes in, which
    // makes "!l" the fitting key and ")l" a mismatch. Zero and negative values give RESULT_NONE.
    RESULT grow(int by) { return by > 0 ? kiv::RESULT_OK : kiv::RESULT_NONE; }
};

// Derived: its area and the getName procedure hide IShape's area and Name getter.
class IFancyShape : public IShape {
public:
    using IShape::area;
    // An overload beside IShape's area, not an override, because scale is a double here. The using
    // line above keeps the int version visible; with both visible, &IFancyShape::area is
    // ambiguous, and the cast to FancyArea picks this one.
    virtual RESULT area(double scale, double& out) = 0;
    virtual RESULT label(std::wstring& out) = 0;
};

// Has to implement both area overloads and both string procedures to be concrete, as a component
// class must be for its factory to create it.
class FancySquare : public IFancyShape {
public:
    RESULT area(int scale, double& out) override { return square_.area(scale, out); }
    // Gives a different result from the int overload, so the two can be told apart: a scale of 1.5
    // gives 3.0 here, while area(3, out) hands back 3.
    RESULT area(double scale, double& out) override {
        out = 2 * scale;
        return kiv::RESULT_OK;
    }
    RESULT getName(std::wstring& out) override { return square_.getName(out); }
    RESULT label(std::wstring& out) override {
        out = L"fancy";
        return kiv::RESULT_OK;
    }

private:
    // A member and not a second base: deriving from Square as well would bring in another IShape
    // subobject and make calls through IShape ambiguous.
    Square square_;
};

using FancyArea = RESULT (IFancyShape::*)(double, double&);

// Carries its own id.
class INamed : public kiv::BasicComponent {
public:
    // The kit compares this with the id given to the builder. Declaring INamed as
    // kiv.shapes.IOtherName is reported with the id carried here.
    static constexpr const char* kInterfaceId = "kiv.shapes.INamed";
};

// Properties whose record keys may or may not fit.
class ISized : public kiv::BasicComponent {
public:
    // Two values out, matching the two values setSize takes in. A property over this pair
    // therefore needs two record keys, such as _width and _height.
    virtual RESULT size(int& width, int& height) = 0;
    virtual RESULT setSize(int width, int height) = 0;
    // The second value is a double where size hands out an int, so as a getter and setter pair
    // they disagree on value 2.
    virtual RESULT setScaled(int width, double height) = 0;
    // A vector has no form in which a property record could carry it; the IShared case relies on
    // that.
    virtual RESULT parts(std::vector<int>& out) = 0;
};

// Derives from an interface type that no declaration names.
class IUndeclared : public kiv::BasicComponent {};
// Needed because a component must have a class behind it; the case using it implements IUndeclared
// without any interface entry for that type.
class Loose : public IUndeclared {};

// A free function, so the bundle can offer it as a static service that needs no component. Its one
// out parameter calls for the key ")l"; "!l" is refused for it.
RESULT count(int& out) {
    out = 1;
    return kiv::RESULT_OK;
}

// A sound declaration that each case below spoils in one place.
void declareShapes(BundleBuilder& bundle) {
    // The ids that follow are checked against this name: class and service ids have to begin with
    // it, as the kiv.other cases below show.
    bundle.name("kiv.shapes");
    // A getter named Name also answers calls to getName. The publish line at the end uses that,
    // since no procedure called getName is declared.
    bundle.interface<IShape>("kiv.shapes.IShape")
        .procedure<&IShape::area>("area", "!l )r")
        .getter<&IShape::getName>("Name", ")C");
    // The procedure getTitle and the getter Title both yield the callable name getTitle. That is
    // no clash, because both lead to the same function, IShape::getName; the Clash case below has
    // the same shape with two different functions and is refused.
    bundle.component<Square>("kiv.shapes.Square")
        .implements<IShape>()
        .procedure<&Square::grow>("grow", "!l")
        .procedure<&IShape::getName>("getTitle", ")C")
        .getter<&IShape::getName>("Title", ")C")  // the same procedure once more
        .signal("kiv.shapes.signal.square.grown", "!l")
        .plugSlot("parts", kiv::kit::componentType("kiv.shapes.IShape"), false);
    // The bundle defines the event that Square's signal entry refers to. Both keys must be equal:
    // with "!7" on the class side and "!l" here, the check reports a difference.
    bundle.signal("kiv.shapes.signal.square.grown", "!l");
    bundle.service<&count>("kiv.shapes.service.count", ")l");
    bundle.feature("kiv.shapes.feature.Sized").service("area", "!l )r");
    // Each published name must be callable on the class. area comes from IShape's procedure and
    // getName from its getter, so both are inherited through implements.
    bundle.publish("kiv.shapes.Square", {"area", "getName"});
}

// The class's entry in a described bundle, or null.
const kiv::data::Record* describedClass(const kiv::data::Record& bundle, const std::string& id) {
    // The result points into the record passed in, so it is valid only while that record lives and
    // is not described anew.
    const kiv::data::Record& classes = bundle.const_at("componentdefines");
    for (unsigned int i = 0; i < classes.count(); ++i) {
        // Declared inside the loop so that an entry without a class value cannot be taken for the
        // id read from the entry before it.
        std::string named;
        classes.const_at(i).getValueByName("class", named);
        if (named == id) return &classes.const_at(i);
    }
    return nullptr;
}

// Builds a new declaration for each call, so no case sees the entries of another. A null spoil
// leaves the declaration sound. The parameter is a plain function pointer, which is why the
// lambdas passed in capture nothing.
std::vector<kiv::kit::Problem> check(void (*spoil)(BundleBuilder&)) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    declareShapes(builder);
    // Runs before seal, so the added entry is sealed together with the sound ones and is checked
    // as if declareShapes had written it.
    if (spoil != nullptr) spoil(builder);
    declaration.seal();
    return kiv::kit::checkDeclaration(declaration);
}

// The loop body runs only when there is a problem, and each problem then fails the test with its
// own text. The cases that add one entry to this declaration depend on this test: a problem
// already present here would blur what they prove.
TEST(KitCheck, ASoundDeclarationPasses) {
    for (const kiv::kit::Problem& problem : check(nullptr)) {
        ADD_FAILURE() << problem.text("kiv.shapes");
    }
}

// Compares the whole text once, to fix its form: bundle, class id, entry, then the message. grow
// takes its int in, while ")l" hands one out, so code 1 and parameter 1 disagree in direction
// though both are int32.
TEST(KitCheck, AKeyWhoseKindsDoNotMatchIsRefusedByClassAndEntry) {
    const std::vector<kiv::kit::Problem> problems = check([](BundleBuilder& bundle) {
        bundle.component<Square>("kiv.shapes.Bad")
            .implements<IShape>()
            .procedure<&Square::grow>("grow", ")l");
    });
    // An ASSERT, since the next line reads problems[0]. The count also shows that one wrong key
    // leads to one problem and no follow-up.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text("kiv.shapes"),
              "kiv.shapes: kiv.shapes.Bad: grow: key \")l\": code 1 \")l\" hands over out int32, "
              "parameter 1 is in int32");
}

// Each spoiled declaration gives a problem at the named place whose message holds the text.
TEST(KitCheck, MistakesAreNamedWhereTheyAre) {
    // where and entry are compared exactly, message only as a part of the text. where is a class
    // or interface id, or the name of a section such as "resources" or "signals"; entry is empty
    // when the problem concerns the whole of where.
    struct Case {
        void (*spoil)(BundleBuilder&);
        const char* where;
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {[](BundleBuilder& b) {
             // Three codes against two parameters: "!l" and ")r" fit scale and out, and the last
             // "!l" has nothing left to fill.
             b.interface<IShape>("kiv.shapes.IOther").procedure<&IShape::area>("area", "!l )r !l");
         },
         "kiv.shapes.IOther", "area", "has 3 codes, the function takes 2 parameters"},
        {[](BundleBuilder& b) {
             // The count of codes is right here, one for grow's one parameter, so the type letter
             // is the only thing left to object to.
             b.component<Square>("kiv.shapes.Odd")
                 .implements<IShape>()
                 .procedure<&Square::grow>("grow", "!q");
         },
         "kiv.shapes.Odd", "grow", "no known type letter"},
        {[](BundleBuilder& b) { b.component<Square>("kiv.other.Square").implements<IShape>(); },
         "kiv.other.Square", "", "a class id is the bundle name"},
        {[](BundleBuilder& b) { b.component<Square>("kiv.shapes.Square").implements<IShape>(); },
         "kiv.shapes.Square", "", "declared twice"},
        {[](BundleBuilder& b) {
             // The first area arrives through implements, so the problem is placed at the class
             // but names IShape as the other owner. grow is a different function, hence a clash
             // and not a repeat.
             b.component<Square>("kiv.shapes.Twice")
                 .implements<IShape>()
                 .procedure<&Square::grow>("area", "!l");
         },
         "kiv.shapes.Twice", "area", "declared twice (also by kiv.shapes.IShape)"},
        {[](BundleBuilder& b) {
             // The first area alone would be accepted, since a derived interface may hide an
             // inherited name. The second one repeats the name within the same interface, where
             // there is no hiding.
             b.interface<IFancyShape>("kiv.shapes.IFancy", "kiv.shapes.IShape")
                 .procedure<static_cast<FancyArea>(&IFancyShape::area)>("area", "!r )r")
                 .procedure<&IFancyShape::label>("area", ")C");
         },
         "kiv.shapes.IFancy", "area", "declared twice"},
        {[](BundleBuilder& b) {
             // The getter Width claims the callable name getWidth, which the procedure has already
             // bound to grow. Both entries belong to this class, so the message names the class
             // itself.
             b.component<Square>("kiv.shapes.Clash")
                 .implements<IShape>()
                 .procedure<&Square::grow>("getWidth", "!l")
                 .getter<&IShape::getName>("Width", ")C");
         },
         "kiv.shapes.Clash", "getWidth", "declared twice (also by kiv.shapes.Clash)"},
        {[](BundleBuilder& b) { b.component<Square>("kiv.shapes.Lost").interface("kiv.x.IThing"); },
         "kiv.shapes.Lost", "interface", "interface kiv.x.IThing is declared nowhere"},
        {[](BundleBuilder& b) { b.component<Loose>("kiv.shapes.Loose").implements<IUndeclared>(); },
         "declaration", "", "implements an interface type declared nowhere"},
        {[](BundleBuilder& b) {
             // The chain stated by answersAs must equal the one that follows from the declared
             // parents. IShape is declared without a parent, so the chain ends there and
             // kiv.shapes.IBase is one id too many.
             b.component<Square>("kiv.shapes.Chain")
                 .implements<IShape>()
                 .answersAs({"kiv.shapes.IShape", "kiv.shapes.IBase"});
         },
         "kiv.shapes.Chain", "answersAs", "the declared parents give the chain kiv.shapes.IShape"},
        {[](BundleBuilder& b) {
             // declareShapes defines only kiv.shapes.feature.Sized, so a class that refers to
             // another feature of the bundle finds no entry for it.
             b.component<Square>("kiv.shapes.Plain")
                 .implements<IShape>()
                 .feature("kiv.shapes.feature.Missing");
         },
         "kiv.shapes.Plain", "kiv.shapes.feature.Missing", "feature declared nowhere"},
        {[](BundleBuilder& b) {
             // The event itself is known from declareShapes with the key "!l"; only the key
             // repeated on the class differs.
             b.component<Square>("kiv.shapes.Loud")
                 .implements<IShape>()
                 .signal("kiv.shapes.signal.square.grown", "!7");
         },
         "kiv.shapes.Loud", "kiv.shapes.signal.square.grown", "differs from the key \"!l\""},
        {[](BundleBuilder& b) {
             // The slot's type is looked up like any other id. declareShapes passes with a slot of
             // type kiv.shapes.IShape because that interface is declared.
             b.component<Square>("kiv.shapes.Plugged")
                 .implements<IShape>()
                 .plug("part", kiv::kit::featureType("kiv.x.feature.Y"));
         },
         "kiv.shapes.Plugged", "part", "type kiv.x.feature.Y is declared nowhere"},
        {[](BundleBuilder& b) { b.service<&count>("kiv.other.service.count", ")l"); },
         "static services", "kiv.other.service.count", "a service id is the bundle name"},
        {[](BundleBuilder& b) { b.service<&count>("kiv.shapes.service.wrong", "!l"); },
         "static services", "kiv.shapes.service.wrong", "hands over in int32"},
        {[](BundleBuilder& b) { b.file("outside", L"../secret.txt"); }, "resources", "outside",
         "below the resource folder"},
        {[](BundleBuilder& b) { b.file("server", L"server.xml"); }, "resources", "server",
         "the server description"},
        {[](BundleBuilder& b) { b.publish("kiv.shapes.Square", {"spin"}); }, "server description",
         "kiv.shapes.Square.spin", "no such procedure"},
        {[](BundleBuilder& b) { b.publish("kiv.shapes.Circle", {"area"}); }, "server description",
         "kiv.shapes.Circle", "not a class of the bundle"},
        {[](BundleBuilder& b) { b.signal("kiv.shapes.signal.flat", "!l"); }, "signals",
         "kiv.shapes.signal.flat", "an event id is"},
        {[](BundleBuilder& b) { b.notification("kiv.other.feature.notify.shape.gone", ""); },
         "notifications", "kiv.other.feature.notify.shape.gone",
         "or \"kiv.shapes.feature.notify.<group>.<name>\""},
        {[](BundleBuilder& b) {
             // The slot's function and key fit each other; what is lacking is the event.
             // FeatureEventsAreDescribedForTheFeatureDefinitionFile declares that notification and
             // accepts the same slot.
             b.component<Square>("kiv.shapes.Listener")
                 .implements<IShape>()
                 .notifySlot<&Square::grow>("onGone", "kiv.shapes.feature.notify.shape.gone", "!l");
         },
         "kiv.shapes.Listener", "onGone", "event kiv.shapes.feature.notify.shape.gone is declared"},
        {[](BundleBuilder& b) { b.name("kiv.shapes.extra"); }, "bundle", "name",
         "not two dotted segments"},
        {[](BundleBuilder& b) { b.interface<INamed>("kiv.shapes.IOtherName"); }, "declaration", "",
         "the interface class carries the id kiv.shapes.INamed"},
        {[](BundleBuilder& b) {
             // The getter and setter agree on two values, but one record key can hold only one of
             // them.
             b.interface<ISized>("kiv.shapes.IMissized")
                 .property<&ISized::size, &ISized::setSize>("Size", ")l )l", "!l !l", {"_width"});
         },
         "kiv.shapes.IMissized", "Size", "takes 2 parameters for 1 record keys"},
        {[](BundleBuilder& b) {
             // The null setter makes the property read-only, which leaves the getter's value as
             // the only one to be judged.
             b.interface<ISized>("kiv.shapes.IShared")
                 .property<&ISized::parts, nullptr>("Parts", ")l", "", {"_parts"});
         },
         "kiv.shapes.IShared", "Parts", "cannot travel in a record"},
        {[](BundleBuilder& b) {
             // Here the number of record keys is right. The first value is an int both ways, the
             // second goes out as int and comes in as double, so the message counts to value 2.
             b.interface<ISized>("kiv.shapes.IMixed")
                 .property<&ISized::size, &ISized::setScaled>("Size", ")l )l", "!l !r",
                                                              {"_width", "_height"});
         },
         "kiv.shapes.IMixed", "Size", "differ in the kind of value 2"},
        {[](BundleBuilder& b) { b.foreignInterface<IShape>("kiv.shapes.IMine"); },
         "kiv.shapes.IMine", "", "a foreign interface id names another bundle"},
        {[](BundleBuilder& b) { b.remoteServices({"kiv.shapes.Square.area"}); }, "remote services",
         "kiv.shapes.Square.area", "published twice"},
        {[](BundleBuilder& b) { b.remoteServices({"kiv.other.Square.area"}); }, "remote services",
         "kiv.other.Square", "not a class of the bundle"},
        {[](BundleBuilder& b) { b.remoteServices({"kiv.shapes.Square.spin"}); }, "remote services",
         "kiv.shapes.Square.spin", "the class has no such procedure"},
        {[](BundleBuilder& b) { b.remoteServices({"area"}); }, "declaration", "",
         "a remote service is a class id"},
    };
    // One matching problem is enough; an added entry may cause further ones, and these do not fail
    // the case.
    for (const Case& c : cases) {
        const std::vector<kiv::kit::Problem> problems = check(c.spoil);
        bool found = false;
        for (const kiv::kit::Problem& problem : problems) {
            found |= problem.where == c.where && problem.entry == c.entry &&
                     problem.message.find(c.message) != std::string::npos;
        }
        // Collected only for the failure message, so that a case whose wording or place has
        // changed shows at once what was reported instead.
        std::string all;
        for (const kiv::kit::Problem& problem : problems) all += "\n  " + problem.text("");
        // An EXPECT, so the remaining cases still run after one fails.
        EXPECT_TRUE(found) << c.where << " / " << c.entry << " / " << c.message << all;
    }
}

// A bundle that publishes only through its code still has the kit's server file: a file of its
// own under that name is refused, and the description names the file once.
TEST(KitCheck, TheServerFileIsTheKitsForEveryPublishingBundle) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    builder.name("kiv.shapes");
    builder.interface<IShape>("kiv.shapes.IShape").procedure<&IShape::area>("area", "!l )r");
    builder.component<Square>("kiv.shapes.Square").implements<IShape>();
    // The only publishing entry: there is no call of publish, so the server file found below must
    // follow from the remote services alone.
    builder.remoteServices({"kiv.shapes.Square.area"});
    declaration.seal();
    EXPECT_TRUE(kiv::kit::checkDeclaration(declaration).empty());
    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    // No call of file has been made yet, so the one entry listed here is the kit's own.
    const kiv::data::Record& files = bundle.const_at("resources").const_at("files");
    ASSERT_EQ(files.count(), 1u);
    std::string name;
    EXPECT_TRUE(files.const_at(0).getValueByName("name", name));
    EXPECT_EQ(name, "server");

    // Added after seal and checked again on the same declaration: the check reads the entries as
    // they are now, so the clean result above does not hide the new one.
    builder.file("server", L"server.xml");
    bool refused = false;
    for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
        refused = refused || (problem.where == "resources" && problem.entry == "server");
    }
    EXPECT_TRUE(refused);
}

// The events a bundle defines for its features ("<bundle>.feature.signal." and ".notify.") go to
// the feature definition file, the others to bundle.xml; a bundle whose signal owner is its
// feature owner already has no such file.
TEST(KitCheck, FeatureEventsAreDescribedForTheFeatureDefinitionFile) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    declareShapes(builder);
    // Belongs to the feature definition file because its id begins with
    // "kiv.shapes.feature.notify.". The third argument is a describing text, which comes back
    // below under "ps".
    builder.notification("kiv.shapes.feature.notify.shape.gone", "!l", "a shape went");
    builder.signal("kiv.shapes.feature.signal.shape.drawn", "");
    // Has no "feature" segment, so it stays in the bundle's own record. Together with the two
    // events above it makes sure that both destinations receive something.
    builder.notification("kiv.shapes.notify.shape.moved", "");
    builder.component<Square>("kiv.shapes.Listener")
        .implements<IShape>()
        .notifySlot<&Square::grow>("onGone", "kiv.shapes.feature.notify.shape.gone", "!l");
    declaration.seal();
    for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
        ADD_FAILURE() << problem.text("kiv.shapes");
    }
    EXPECT_EQ(kiv::kit::featureEventFile(declaration), "../featuredefines/kiv.shapes.feature.xml");

    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    // Events are filed by group and then by name: kiv.shapes.notify.shape.moved is found under
    // shape, then moved. The count is that of the groups.
    EXPECT_EQ(bundle.const_at("notifies").count(), 1u);
    EXPECT_TRUE(bundle.const_at("notifies").const_at("shape").const_at("moved").isValid());
    EXPECT_FALSE(bundle.const_at("notifies").const_at("shape").const_at("gone").isValid());
    // The signal drawn is the only one in the group shape and goes to the feature file. The signal
    // from declareShapes lies in the group square and does not count here.
    EXPECT_EQ(bundle.const_at("signals").const_at("shape").count(), 0u);

    kiv::data::Record features;
    // The return value tells whether there is anything to write for the feature definition file,
    // so everything read from the record below depends on it.
    ASSERT_TRUE(kiv::kit::describeFeatureEvents(declaration, features));
    const kiv::data::Record& gone =
        features.const_at("notifies").const_at("shape").const_at("gone");
    std::string key;
    std::string ps;
    EXPECT_TRUE(gone.getValueByName("key", key));
    EXPECT_TRUE(gone.getValueByName("ps", ps));
    EXPECT_EQ(key, "!l");
    EXPECT_EQ(ps, "a shape went");
    EXPECT_TRUE(features.const_at("signals").const_at("shape").const_at("drawn").isValid());
    EXPECT_FALSE(features.const_at("notifies").const_at("shape").const_at("moved").isValid());

    BundleDeclaration own;
    BundleBuilder ownBuilder(own);
    ownBuilder.name("kiv.shapes");
    // With the owner set to kiv.shapes.feature, an id beginning with "kiv.shapes.feature.notify."
    // is one of the bundle's own events, and no separate file is needed for it.
    ownBuilder.signalOwner("kiv.shapes.feature");
    ownBuilder.notification("kiv.shapes.feature.notify.shape.gone", "");
    own.seal();
    EXPECT_TRUE(kiv::kit::checkDeclaration(own).empty());
    EXPECT_FALSE(kiv::kit::describeFeatureEvents(own, features));
    // Writes into the record used before, in which gone was shown to be absent. Finding it now
    // proves that it came from this declaration.
    kiv::kit::describeBundle(own, bundle);
    EXPECT_TRUE(bundle.const_at("notifies").const_at("shape").const_at("gone").isValid());

    // declareShapes defines a signal, but under "kiv.shapes.signal.", which is no feature event,
    // so there is nothing for a feature file.
    BundleDeclaration none;
    BundleBuilder noneBuilder(none);
    declareShapes(noneBuilder);
    none.seal();
    EXPECT_FALSE(kiv::kit::describeFeatureEvents(none, features));
}

// Factories and services take one position each in declaration order; a stub used twice keeps
// one position.
TEST(KitCheck, PositionsAreAssignedOnceInDeclarationOrder) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    declareShapes(builder);
    // A second class id over the same C++ class with the same grow. It needs a factory position of
    // its own, but its procedure can share the stub that Square already brought.
    builder.component<Square>("kiv.shapes.Copy")
        .implements<IShape>()
        .procedure<&Square::grow>("grow", "!l");
    builder.service<&count>("kiv.shapes.service.again", ")l");
    declaration.seal();

    const kiv::kit::ClassEntry* square = declaration.findClass("kiv.shapes.Square");
    const kiv::kit::ClassEntry* copy = declaration.findClass("kiv.shapes.Copy");
    ASSERT_NE(square, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(square->factoryPosition, 0);
    EXPECT_EQ(copy->factoryPosition, 1);
    // Two factories and a closing null entry. The service table and the stub table end in the same
    // way, which is why their sizes are one above the number of positions.
    ASSERT_EQ(declaration.factoryTable.size(), 3u);
    EXPECT_EQ(declaration.factoryTable[0], square->factory);
    EXPECT_EQ(declaration.factoryTable[1], copy->factory);
    EXPECT_EQ(declaration.factoryTable.back(), nullptr);

    const kiv::kit::InterfaceEntry* shape = declaration.findInterface("kiv.shapes.IShape");
    EXPECT_EQ(shape->properties[0].get.position, 0);  // properties first
    EXPECT_EQ(shape->procedures[0].position, 1);
    EXPECT_EQ(square->procedures[0].position, 2);
    EXPECT_EQ(copy->procedures[0].position, 2);  // the same stub
    // Three positions and the closing null: the Name getter at 0, area at 1 and grow at 2.
    // getTitle and Title reuse the stub of getName, and Copy's grow reuses that of Square.
    EXPECT_EQ(declaration.stubTable.size(), 4u);
    // Services are not merged as stubs are: both entries name count, yet each takes its own
    // position, 0 and 1.
    ASSERT_EQ(declaration.services.size(), 2u);
    EXPECT_EQ(declaration.services[0].position, 0);
    EXPECT_EQ(declaration.services[1].position, 1);
    ASSERT_EQ(declaration.serviceTable.size(), 3u);
    EXPECT_EQ(declaration.serviceTable[1], declaration.services[1].function);
    EXPECT_EQ(declaration.serviceTable.back(), nullptr);
}

// Its first procedure leads before IShape's group, its second follows it.
class IOutlined : public IShape {
public:
    virtual RESULT outline(int& out) = 0;
    virtual RESULT fill(int& out) = 0;
};

// Has to be concrete, since one test creates an object of it and hands that to the stubs. outline
// and fill give different numbers, 1 and 2.
class Outlined : public IOutlined {
public:
    RESULT area(int scale, double& out) override { return square_.area(scale, out); }
    RESULT getName(std::wstring& out) override { return square_.getName(out); }
    RESULT outline(int& out) override {
        out = 1;
        return kiv::RESULT_OK;
    }
    RESULT fill(int& out) override {
        out = 2;
        return kiv::RESULT_OK;
    }

private:
    Square square_;
};

// The place of leadingBefore in the chain matters: outline, declared ahead of it, forms the
// leading group, while fill comes after it and follows the ancestor. The caller must have declared
// kiv.shapes.IShape, the parent named here; before is passed in so that unfitting ids can be
// tried.
void declareOutlined(BundleBuilder& bundle, const std::string& before) {
    bundle.interface<IOutlined>("kiv.shapes.IOutlined", "kiv.shapes.IShape")
        .procedure<&IOutlined::outline>("outline", ")l")
        .leadingBefore(before)
        .procedure<&IOutlined::fill>("fill", ")l");
}

// The declared leading group takes the positions before its ancestor's group; the rest of its
// interface follows the ancestor, and the description's method indexes are those positions.
TEST(KitCheck, ALeadingGroupStandsBeforeItsAncestorsGroup) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    builder.name("kiv.shapes");
    builder.interface<IShape>("kiv.shapes.IShape")
        .procedure<&IShape::area>("area", "!l )r")
        .getter<&IShape::getName>("Name", ")C");
    declareOutlined(builder, "kiv.shapes.IShape");
    // Must come before Square. Positions are given class by class, so with Square first IShape's
    // group would already be placed and outline could no longer stand ahead of it, which a later
    // test shows to be refused.
    builder.component<Outlined>("kiv.shapes.Outlined").implements<IOutlined>();
    builder.component<Square>("kiv.shapes.Square").implements<IShape>();
    declaration.seal();
    for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
        ADD_FAILURE() << problem.text("kiv.shapes");
    }
    const kiv::kit::InterfaceEntry* shape = declaration.findInterface("kiv.shapes.IShape");
    const kiv::kit::InterfaceEntry* outlined = declaration.findInterface("kiv.shapes.IOutlined");
    // The order is outline 0, the Name getter 1, area 2, fill 3; with the closing null the stub
    // table has five entries.
    EXPECT_EQ(outlined->procedures[0].position, 0);
    EXPECT_EQ(shape->properties[0].get.position, 1);
    EXPECT_EQ(shape->procedures[0].position, 2);
    EXPECT_EQ(outlined->procedures[1].position, 3);
    ASSERT_EQ(declaration.stubTable.size(), 5u);

    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    const kiv::data::Record* described = describedClass(bundle, "kiv.shapes.Outlined");
    ASSERT_NE(described, nullptr);
    const kiv::data::Record& services = described->const_at("services");
    // Starts at -1 because 0 is a real position, here that of outline; a lookup that finds nothing
    // cannot pass for it.
    int position = -1;
    EXPECT_TRUE(services.const_at("outline").getValueByName("methodindex", position));
    EXPECT_EQ(position, 0);
    EXPECT_TRUE(services.const_at("fill").getValueByName("methodindex", position));
    EXPECT_EQ(position, 3);
}

// Unnamed positions end their interface's group: the next group starts after them, each
// answers 18, and the description binds no procedure to them.
TEST(KitCheck, UnnamedPositionsEndTheirInterfacesGroup) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    builder.name("kiv.shapes");
    builder.interface<IShape>("kiv.shapes.IShape")
        .procedure<&IShape::area>("area", "!l )r")
        .unnamedPositions(2);
    builder.interface<IOutlined>("kiv.shapes.IOutlined", "kiv.shapes.IShape")
        .procedure<&IOutlined::outline>("outline", ")l");
    builder.component<Outlined>("kiv.shapes.Outlined").implements<IOutlined>();
    declaration.seal();
    for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
        ADD_FAILURE() << problem.text("kiv.shapes");
    }
    // area takes 0, the two unnamed positions take 1 and 2, and so outline, the first of the
    // derived group, lands on 3. The closing null makes five.
    EXPECT_EQ(declaration.findInterface("kiv.shapes.IShape")->procedures[0].position, 0);
    EXPECT_EQ(declaration.findInterface("kiv.shapes.IOutlined")->procedures[0].position, 3);
    ASSERT_EQ(declaration.stubTable.size(), 5u);
    EXPECT_EQ(declaration.stubTable.back(), nullptr);
    // Maps each unnamed position to the interface that reserved it.
    const std::map<int, std::string> unnamed = {{1, "kiv.shapes.IShape"}, {2, "kiv.shapes.IShape"}};
    EXPECT_EQ(declaration.unnamedPositions, unnamed);
    Outlined shape;
    // An argument list for a call without arguments: its only slot holds the count, 0.
    void* none[] = {kiv::ProcArgs::countSlot(0)};
    for (int position : {1, 2}) {
        EXPECT_EQ(declaration.stubTable[position](&shape, none), kiv::RESULT_NO_SERVICE);
        // The way back from stub to procedure finds nothing, so an unnamed position cannot be
        // mistaken for a declared one.
        EXPECT_EQ(declaration.procedureOfStub(
                      reinterpret_cast<const void*>(declaration.stubTable[position])),
                  nullptr);
    }

    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    const kiv::data::Record* described = describedClass(bundle, "kiv.shapes.Outlined");
    ASSERT_NE(described, nullptr);
    const kiv::data::Record& services = described->const_at("services");
    // area and outline only; the two reserved positions show up as a gap in the method indexes,
    // not as services.
    EXPECT_EQ(services.count(), 2u);
    int position = -1;
    EXPECT_TRUE(services.const_at("outline").getValueByName("methodindex", position));
    EXPECT_EQ(position, 3);
}

// A group cannot lead before an interface that is not above it, nor before one an earlier
// class placed already.
TEST(KitCheck, ALeadingGroupThatCannotStandBeforeItsAncestorIsRefused) {
    // squareFirst decides whether a class that serves IShape alone is declared ahead of Outlined,
    // and so whether IShape's group is placed before the leading group is tried.
    struct Case {
        const char* name;
        const char* before;
        bool squareFirst;
        const char* message;
    };
    const Case cases[] = {
        {"not above", "kiv.shapes.IOther", false, "not a declared interface above it"},
        {"itself", "kiv.shapes.IOutlined", false, "not a declared interface above it"},
        {"placed earlier", "kiv.shapes.IShape", true, "cannot stand before kiv.shapes.IShape"},
    };
    for (const Case& c : cases) {
        BundleDeclaration declaration;
        BundleBuilder builder(declaration);
        builder.name("kiv.shapes");
        builder.interface<IShape>("kiv.shapes.IShape").procedure<&IShape::area>("area", "!l )r");
        // Gives the first case an id that is declared but is no ancestor of IOutlined. INamed
        // carries another id, so this adds a problem of its own, which the loop below passes over
        // because it looks only at kiv.shapes.IOutlined.
        builder.interface<INamed>("kiv.shapes.IOther");
        declareOutlined(builder, c.before);
        if (c.squareFirst) builder.component<Square>("kiv.shapes.Square").implements<IShape>();
        builder.component<Outlined>("kiv.shapes.Outlined").implements<IOutlined>();
        declaration.seal();
        bool found = false;
        for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
            // Bound to the interface that asked to lead, not to the class that serves it.
            found = found || (problem.where == "kiv.shapes.IOutlined" &&
                              problem.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << c.name;
    }
}

// An interface of another bundle: its procedures take positions here and appear in the
// classes that serve it, but neither its type row nor its design entry is written here.
// A derived interface's procedure hides an inherited procedure or accessor of the same name:
// no clash, the name calls the derived one, and only that one carries the hiding flag.
TEST(KitCheck, ADerivedInterfacesProcedureHidesTheInheritedOne) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    declareShapes(builder);
    // Both entries reuse an inherited name: area that of IShape's procedure, getName the one that
    // the getter Name answers to. The cast is needed to choose the double overload.
    builder.interface<IFancyShape>("kiv.shapes.IFancy", "kiv.shapes.IShape")
        .procedure<static_cast<FancyArea>(&IFancyShape::area)>("area", "!r )r")
        .procedure<&IFancyShape::label>("getName", ")C");
    builder.component<FancySquare>("kiv.shapes.Fancy").implements<IFancyShape>();
    declaration.seal();
    for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
        ADD_FAILURE() << problem.text("kiv.shapes");
    }
    const kiv::kit::InterfaceEntry* fancy = declaration.findInterface("kiv.shapes.IFancy");
    const kiv::kit::InterfaceEntry* shape = declaration.findInterface("kiv.shapes.IShape");
    // Resolves the names of one class: called gives the entry a name leads to, hiding the entries
    // that cover an inherited one, clashes the names that cannot be settled.
    const kiv::kit::CallableNames names =
        declaration.callableNames(*declaration.findClass("kiv.shapes.Fancy"));
    EXPECT_TRUE(names.clashes.empty());
    // Compared by address: the result refers to the declaration's own entries, so it must not
    // outlive the declaration.
    EXPECT_EQ(names.called.at("area"), &fancy->procedures[0]);
    EXPECT_EQ(names.called.at("getName"), &fancy->procedures[1]);
    EXPECT_EQ(names.hiding, (std::set<const kiv::kit::ProcedureEntry*>{&fancy->procedures[0],
                                                                       &fancy->procedures[1]}));
    // The counterpart: Square serves IShape only, so the derived interface in the same bundle has
    // no effect on its names.
    const kiv::kit::CallableNames plain =
        declaration.callableNames(*declaration.findClass("kiv.shapes.Square"));
    EXPECT_TRUE(plain.hiding.empty());
    EXPECT_EQ(plain.called.at("area"), &shape->procedures[0]);

    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    const kiv::data::Record* described = describedClass(bundle, "kiv.shapes.Fancy");
    ASSERT_NE(described, nullptr);
    const kiv::data::Record& services = described->const_at("services");
    // Both area procedures are described under the same keyword, so a lookup by name would give
    // just one; the loop over the index collects them all.
    std::vector<std::pair<int, bool>> areas;  // position, hides
    for (unsigned int i = 0; i < services.count(); ++i) {
        const kiv::data::Record& one = services.const_at(i);
        if (one.keyword() != "area") continue;
        int position = -1;
        // Stays false when the entry has no such value, so an inherited procedure need not carry
        // the flag.
        bool hides = false;
        one.getValueByName("methodindex", position);
        one.getValueByName("hides", hides);
        areas.emplace_back(position, hides);
    }
    // The inherited procedure is listed first without the flag, the derived one after it with the
    // flag. Both keep their positions, so the hidden one is still described.
    EXPECT_EQ(areas, (std::vector<std::pair<int, bool>>{{shape->procedures[0].position, false},
                                                        {fancy->procedures[0].position, true}}));
    // The lookup itself must fail: the inherited getter carries no gethides value at all, although
    // the derived getName hides it.
    bool getterHides = true;
    EXPECT_FALSE(
        described->const_at("properties").const_at("Name").getValueByName("gethides", getterHides));
}

// Reaches the foreign interface through a child: the class names only kiv.shapes.IForeignChild,
// whose parent belongs to the other bundle. The procedure area must still arrive at the class
// along that chain.
TEST(KitCheck, AForeignInterfaceIsServedButDescribedByItsOwnBundle) {
    BundleDeclaration declaration;
    BundleBuilder builder(declaration);
    declareShapes(builder);
    // The same C++ interface as kiv.shapes.IShape, under an id of another bundle. The id must not
    // begin with this bundle's name; the IMine case above is refused for that.
    builder.foreignInterface<IShape>("kiv.other.IShape").procedure<&IShape::area>("area", "!l )r");
    // Declared by id alone, without a C++ type or procedures, so what the class serves through it
    // comes from the parent.
    builder.interface("kiv.shapes.IForeignChild", "kiv.other.IShape");
    builder.component<Square>("kiv.shapes.Served").interface("kiv.shapes.IForeignChild");
    declaration.seal();
    for (const kiv::kit::Problem& problem : kiv::kit::checkDeclaration(declaration)) {
        ADD_FAILURE() << problem.text("kiv.shapes");
    }

    kiv::data::Record bundle;
    kiv::kit::describeBundle(declaration, bundle);
    const kiv::data::Record& types = bundle.const_at("componenttypes");
    bool childRow = false;
    for (unsigned int i = 0; i < types.count(); ++i) {
        std::string child;
        std::string parent;
        types.const_at(i).getValueByName("child", child);
        types.const_at(i).getValueByName("parent", parent);
        // Only the child column is barred to the foreign id. It may appear as a parent, and the
        // row for IForeignChild has to name it there.
        EXPECT_NE(child, "kiv.other.IShape");
        childRow |= child == "kiv.shapes.IForeignChild" && parent == "kiv.other.IShape";
    }
    EXPECT_TRUE(childRow);
    const kiv::data::Record* served = describedClass(bundle, "kiv.shapes.Served");
    ASSERT_NE(served, nullptr);
    int position = -1;
    EXPECT_TRUE(
        served->const_at("services").const_at("area").getValueByName("methodindex", position));
    // The position is this bundle's own, given to the foreign interface's entry in this
    // declaration, and the description must repeat it.
    EXPECT_EQ(position, declaration.findInterface("kiv.other.IShape")->procedures[0].position);

    // The design is a second record with its own list of interfaces, so the absence of the foreign
    // id is checked there separately.
    kiv::data::Record design;
    kiv::kit::describeDesign(declaration, design);
    const kiv::data::Record& interfaces = design.const_at("interfacedefines");
    for (unsigned int i = 0; i < interfaces.count(); ++i) {
        std::string id;
        interfaces.const_at(i).getValueByName("interface", id);
        EXPECT_NE(id, "kiv.other.IShape");
    }
}

}  // namespace
