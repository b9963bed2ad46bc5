/*
 * Two components, each split into an abstract interface and a class that fulfils it without doing
 * any work. A call on an interface's property or reserved function is dispatched to BitmapImpl or
 * PainterImpl, which returns RESULT_OK at once and neither reads nor writes the arguments. Success
 * therefore tells a caller nothing about an output, which has to hold a usable value before the
 * call.
 */
#pragma once
// BitmapImpl ("kiv.gui.Bitmap") and PainterImpl ("kiv.gui.Painter"): value components that keep
// no state; their setters take a value and drop it, their getters leave the value unwritten.

#include <cstdint>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::gui {

// The order of the virtual functions fixes their places in the table, and the numbers in the
// reserved names count on with it, from 1196 to 1209. A function inserted in between would shift
// all later ones, and callers built against the old order would reach the wrong entry.
class IBitmap : public BasicComponent {
public:
    KIV_INTERFACE(IBitmap, "kiv.gui.IBitmap")

    virtual RESULT setDepth(int depth) = 0;
    // The value goes out through the reference because the return value is taken by the status;
    // the other getters here work the same way.
    virtual RESULT depth(int& out) = 0;
    // Width and height have no setter, which is why their registration passes nullptr for it.
    virtual RESULT width(int& out) = 0;
    virtual RESULT height(int& out) = 0;
    virtual RESULT setMask(unsigned long long mask) = 0;
    virtual RESULT mask(unsigned long long& out) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved1196() = 0;
    // Records are taken by non-const reference, so the signature lets an implementation write into
    // the caller's record; BitmapImpl leaves it as it was.
    virtual RESULT reserved1197(data::Record&) = 0;
    virtual RESULT reserved1198(unsigned long long) = 0;
    virtual RESULT reserved1199(unsigned long long) = 0;
    virtual RESULT reserved1200(int) = 0;
    virtual RESULT reserved1201(data::Record&) = 0;
    virtual RESULT reserved1202(unsigned long long, data::Record&) = 0;
    virtual RESULT reserved1203(data::Record&, data::Record&) = 0;
    virtual RESULT reserved1204(data::Record&, data::Record&) = 0;
    virtual RESULT reserved1205(data::Record&, data::Record&) = 0;
    virtual RESULT reserved1206(int, int) = 0;
    virtual RESULT reserved1207(int) = 0;
    virtual RESULT reserved1208(int) = 0;
    virtual RESULT reserved1209(data::Record&) = 0;
};

// Inherits IBitmap through the PropertiesByName template, so the overrides below fill the
// interface's table. With no data members of its own, two instances differ in nothing this class
// adds.
class BitmapImpl : public kit::PropertiesByName<IBitmap> {
public:
    // A constant, the same for each instance: no owner is stored that could be reported.
    uint64_t owner() const override { return 0; }

    RESULT setDepth(int) override { return RESULT_OK; }
    // After setDepth(32), a caller with int d = 7 still has 7 after depth(d), together with
    // RESULT_OK.
    RESULT depth(int&) override { return RESULT_OK; }
    RESULT width(int&) override { return RESULT_OK; }
    RESULT height(int&) override { return RESULT_OK; }
    // The number is dropped, so nothing it may refer to is held on to, and mask() cannot give it
    // back.
    RESULT setMask(unsigned long long) override { return RESULT_OK; }
    RESULT mask(unsigned long long&) override { return RESULT_OK; }
    // The reserved functions answer RESULT_OK instead of an error, so a caller cannot tell from
    // the result that nothing was done.
    RESULT reserved1196() override { return RESULT_OK; }
    RESULT reserved1197(data::Record&) override { return RESULT_OK; }
    RESULT reserved1198(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1199(unsigned long long) override { return RESULT_OK; }
    RESULT reserved1200(int) override { return RESULT_OK; }
    RESULT reserved1201(data::Record&) override { return RESULT_OK; }
    RESULT reserved1202(unsigned long long, data::Record&) override { return RESULT_OK; }
    RESULT reserved1203(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved1204(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved1205(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved1206(int, int) override { return RESULT_OK; }
    RESULT reserved1207(int) override { return RESULT_OK; }
    RESULT reserved1208(int) override { return RESULT_OK; }
    RESULT reserved1209(data::Record&) override { return RESULT_OK; }
};

// Laid out like IBitmap, with the same rule on order: four setter and getter pairs, then the
// reserved functions 945 to 979. Colour is an unsigned int, while brush and font are unsigned long
// long, so a change of type here has to be made in PainterImpl and in the registered signatures
// too.
class IPainter : public BasicComponent {
public:
    KIV_INTERFACE(IPainter, "kiv.gui.IPainter")

    virtual RESULT setColor(unsigned int color) = 0;
    virtual RESULT color(unsigned int& out) = 0;
    virtual RESULT setBrush(unsigned long long brush) = 0;
    virtual RESULT brush(unsigned long long& out) = 0;
    virtual RESULT setFont(unsigned long long font) = 0;
    virtual RESULT font(unsigned long long& out) = 0;
    // The interface sets no range for the value; a caller may pass any double.
    virtual RESULT setOpacity(double opacity) = 0;
    virtual RESULT opacity(double& out) = 0;

    // Without effect in this bundle (3); named by their table position.
    virtual RESULT reserved945() = 0;
    virtual RESULT reserved946(unsigned long long) = 0;
    virtual RESULT reserved947(unsigned long long) = 0;
    virtual RESULT reserved948(unsigned long long) = 0;
    virtual RESULT reserved949(unsigned long long) = 0;
    virtual RESULT reserved950(unsigned long long) = 0;
    virtual RESULT reserved951() = 0;
    virtual RESULT reserved952(int, int, int, int) = 0;
    virtual RESULT reserved953(data::Record&, int) = 0;
    virtual RESULT reserved954() = 0;
    virtual RESULT reserved955() = 0;
    virtual RESULT reserved956(int, int) = 0;
    virtual RESULT reserved957(data::Record&, data::Record&) = 0;
    virtual RESULT reserved958(data::Record&) = 0;
    virtual RESULT reserved959(int, int, int, int) = 0;
    // Parameters have no names, so only type and order bind a caller. Whole numbers given for the
    // two doubles are converted silently: 0, 0, 10, 10, 5, 5 compiles.
    virtual RESULT reserved960(int, int, int, int, double, double) = 0;
    virtual RESULT reserved961(int, int, int, int) = 0;
    virtual RESULT reserved962(int, int, int, int, double, double) = 0;
    virtual RESULT reserved963(int, int, int, int) = 0;
    virtual RESULT reserved964(int, int, unsigned long long) = 0;
    virtual RESULT reserved965(int, int, int, int, unsigned long long) = 0;
    // The third argument is the unsigned one, between ints. An int of -1 put there by mistake
    // compiles and arrives as the largest unsigned long long.
    virtual RESULT reserved966(int, int, unsigned long long, int, int, int, int) = 0;
    virtual RESULT reserved967(data::Record&, int) = 0;
    virtual RESULT reserved968(int, int, int, int, double, double) = 0;
    virtual RESULT reserved969(int, int) = 0;
    virtual RESULT reserved970(data::Record&, int) = 0;
    virtual RESULT reserved971(data::Record&, int) = 0;
    virtual RESULT reserved972(int, int, int, int, double, double) = 0;
    virtual RESULT reserved973(int, int, data::Record&) = 0;
    virtual RESULT reserved974(int, int, int, int, data::Record&) = 0;
    virtual RESULT reserved975(int, int, int, int) = 0;
    virtual RESULT reserved976(int, int, int, int, int) = 0;
    virtual RESULT reserved977(int, int, int, int, unsigned long long) = 0;
    virtual RESULT reserved978(int, int, int, int, int) = 0;
    virtual RESULT reserved979(data::Record&, data::Record&) = 0;
};

// Takes its interface through PropertiesByName as BitmapImpl does, and likewise has no members. A
// pure virtual function added to IPainter makes this class abstract until it is overridden here.
class PainterImpl : public kit::PropertiesByName<IPainter> {
public:
    uint64_t owner() const override { return 0; }

    RESULT setColor(unsigned int) override { return RESULT_OK; }
    // The reference is not touched, so an uninitialised variable passed in is still uninitialised
    // afterwards.
    RESULT color(unsigned int&) override { return RESULT_OK; }
    RESULT setBrush(unsigned long long) override { return RESULT_OK; }
    RESULT brush(unsigned long long&) override { return RESULT_OK; }
    RESULT setFont(unsigned long long) override { return RESULT_OK; }
    RESULT font(unsigned long long&) override { return RESULT_OK; }
    // No clamping and no check: 0.5, 2.0 and a NaN are all accepted with RESULT_OK, and none shows
    // up in opacity().
    RESULT setOpacity(double) override { return RESULT_OK; }
    RESULT opacity(double&) override { return RESULT_OK; }
    RESULT reserved945() override { return RESULT_OK; }
    RESULT reserved946(unsigned long long) override { return RESULT_OK; }
    RESULT reserved947(unsigned long long) override { return RESULT_OK; }
    RESULT reserved948(unsigned long long) override { return RESULT_OK; }
    RESULT reserved949(unsigned long long) override { return RESULT_OK; }
    RESULT reserved950(unsigned long long) override { return RESULT_OK; }
    RESULT reserved951() override { return RESULT_OK; }
    RESULT reserved952(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved953(data::Record&, int) override { return RESULT_OK; }
    RESULT reserved954() override { return RESULT_OK; }
    RESULT reserved955() override { return RESULT_OK; }
    RESULT reserved956(int, int) override { return RESULT_OK; }
    RESULT reserved957(data::Record&, data::Record&) override { return RESULT_OK; }
    RESULT reserved958(data::Record&) override { return RESULT_OK; }
    RESULT reserved959(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved960(int, int, int, int, double, double) override { return RESULT_OK; }
    RESULT reserved961(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved962(int, int, int, int, double, double) override { return RESULT_OK; }
    RESULT reserved963(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved964(int, int, unsigned long long) override { return RESULT_OK; }
    RESULT reserved965(int, int, int, int, unsigned long long) override { return RESULT_OK; }
    // The parameter types must repeat the interface's exactly, with unsigned long long in third
    // place; otherwise override makes the compiler reject the line.
    RESULT reserved966(int, int, unsigned long long, int, int, int, int) override {
        return RESULT_OK;
    }
    RESULT reserved967(data::Record&, int) override { return RESULT_OK; }
    RESULT reserved968(int, int, int, int, double, double) override { return RESULT_OK; }
    RESULT reserved969(int, int) override { return RESULT_OK; }
    RESULT reserved970(data::Record&, int) override { return RESULT_OK; }
    RESULT reserved971(data::Record&, int) override { return RESULT_OK; }
    RESULT reserved972(int, int, int, int, double, double) override { return RESULT_OK; }
    RESULT reserved973(int, int, data::Record&) override { return RESULT_OK; }
    RESULT reserved974(int, int, int, int, data::Record&) override { return RESULT_OK; }
    RESULT reserved975(int, int, int, int) override { return RESULT_OK; }
    RESULT reserved976(int, int, int, int, int) override { return RESULT_OK; }
    RESULT reserved977(int, int, int, int, unsigned long long) override { return RESULT_OK; }
    RESULT reserved978(int, int, int, int, int) override { return RESULT_OK; }
    // Both records come back as they were passed, so a caller that expects a result in one of them
    // finds its old content.
    RESULT reserved979(data::Record&, data::Record&) override { return RESULT_OK; }
};

}  // namespace kiv::gui
