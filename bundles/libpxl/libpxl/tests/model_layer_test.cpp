#include <gtest/gtest.h>

#include <string>

#include "kx/model/layer.h"
#include "kx/model/model.h"

using kx::Layer;
using kx::Model;

namespace {

struct StateCase {
    const char* name;
    void (Layer::*set)(bool);
    bool (Layer::*read)() const;
};

const StateCase kStates[] = {
    {"on", &Layer::setOn, &Layer::isOn},
    {"frozen", &Layer::setFreeze, &Layer::isFreeze},
    {"printable", &Layer::setPrintable, &Layer::isPrintable},
};

// The three states as (on, frozen, printable).
std::string statesOf(const Layer& layer) {
    return std::string(layer.isOn() ? "1" : "0") + (layer.isFreeze() ? "1" : "0") +
           (layer.isPrintable() ? "1" : "0");
}

}  // namespace

// Each setter switches its own state only, both ways.
TEST(LayerStates, EachSetterSwitchesOnlyItsOwnState) {
    for (const StateCase& state : kStates) {
        SCOPED_TRACE(state.name);
        Model model;
        Layer& layer = model.createLayer("walls");
        const std::string before = statesOf(layer);
        const bool initial = (layer.*state.read)();
        (layer.*state.set)(!initial);
        EXPECT_EQ((layer.*state.read)(), !initial);
        std::string expected = before;
        const size_t at = static_cast<size_t>(&state - kStates);
        expected[at] = initial ? '0' : '1';
        EXPECT_EQ(statesOf(layer), expected);
        (layer.*state.set)(initial);
        EXPECT_EQ(statesOf(layer), before);
        // Setting the value it already has changes nothing.
        (layer.*state.set)(initial);
        EXPECT_EQ(statesOf(layer), before);
    }
}

TEST(LayerStates, StatesStayWithTheLayerInItsModel) {
    Model model;
    Layer& layer = model.createLayer("walls");
    layer.setOn(false);
    layer.setFreeze(true);
    layer.setPrintable(true);
    Layer& again = model.getLayer("walls");
    EXPECT_EQ(&again, &layer);
    EXPECT_EQ(statesOf(again), "011");
    // Another layer starts with its own defaults.
    EXPECT_EQ(statesOf(model.createLayer("doors")), "100");
}

// The shared none layer is returned for every unknown name, so it must never change.
TEST(LayerStates, TheNoneLayerKeepsItsState) {
    Model model;
    Layer& none = model.getLayer("missing");
    ASSERT_FALSE(none.isValid());
    const std::string before = statesOf(none);
    none.setOn(!none.isOn());
    none.setFreeze(!none.isFreeze());
    none.setPrintable(!none.isPrintable());
    EXPECT_EQ(statesOf(Layer::none()), before);
}

TEST(LayerRemoval, RemovesTheLayerByName) {
    Model model;
    Layer& walls = model.createLayer("walls");
    model.createLayer("doors");
    walls.setFreeze(true);

    EXPECT_TRUE(model.removeLayer("walls"));
    EXPECT_FALSE(model.getLayer("walls").isValid());
    EXPECT_TRUE(model.getLayer("doors").isValid());
    // Removed once only.
    EXPECT_FALSE(model.removeLayer("walls"));
    // A reference taken before the removal still reads (ASan checks it is not freed).
    EXPECT_EQ(walls.name(), "walls");
    EXPECT_TRUE(walls.isFreeze());

    // The name can be used again and gives a fresh layer.
    Layer& fresh = model.createLayer("walls");
    ASSERT_TRUE(fresh.isValid());
    EXPECT_NE(&fresh, &walls);
    EXPECT_EQ(statesOf(fresh), "100");
}

TEST(LayerRemoval, UnknownNamesAndTheNoneModelAnswerFalse) {
    Model model;
    EXPECT_FALSE(model.removeLayer("walls"));
    EXPECT_FALSE(model.removeLayer(""));
    EXPECT_FALSE(Model::none().removeLayer("walls"));
}

TEST(LayerRename, TheModelFindsTheLayerUnderItsNewName) {
    kx::Model model;
    Layer& walls = model.createLayer("walls");
    model.createLayer("doors");
    EXPECT_FALSE(walls.rename("doors"));  // taken
    EXPECT_FALSE(walls.rename(""));
    EXPECT_EQ(walls.name(), "walls");
    ASSERT_TRUE(walls.rename("outer"));
    EXPECT_EQ(&model.getLayer("outer"), &walls);
    EXPECT_FALSE(model.getLayer("walls").isValid());
    // The old name is free again.
    EXPECT_NE(&model.createLayer("walls"), &walls);
    EXPECT_TRUE(model.removeLayer("outer"));
    EXPECT_TRUE(walls.rename("gone"));  // a removed layer is filed nowhere
    EXPECT_FALSE(model.getLayer("gone").isValid());
    EXPECT_FALSE(Layer::none().rename("x"));
}
