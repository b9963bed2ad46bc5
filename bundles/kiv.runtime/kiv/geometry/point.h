#pragma once
// A point (or vector) of the plane in double precision.

#include "kivcommon/api.h"

namespace kiv::data {
class Record;
}

namespace kiv::geo {

class Matrix2d;

// A point of the plane; also serves as a 2-D vector.
class KIV_API Point {
public:
    Point() : x(0), y(0) {}
    Point(double x, double y) : x(x), y(y) {}
    Point(const Point&) = default;
    Point& operator=(const Point&) = default;

    Point& operator=(const double* xy) {
        x = xy[0];
        y = xy[1];
        return *this;
    }
    void copy(const Point& other) { *this = other; }
    void init(double nx, double ny) {
        x = nx;
        y = ny;
    }

    // 0 is x, 1 is y; no other index is valid.
    double& operator[](short index) { return index == 0 ? x : y; }
    double operator[](short index) const { return index == 0 ? x : y; }

    Point& operator+=(const Point& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Point& operator-=(const Point& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    void moveBy(const Point& other) { *this += other; }
    void moveBy(double dx, double dy) {
        x += dx;
        y += dy;
    }
    Point operator*(double s) const { return Point(x * s, y * s); }

    // Equal when both coordinates are within the general tolerance.
    bool operator==(const Point& other) const;
    bool operator!=(const Point& other) const { return !(*this == other); }
    // Equal when both coordinate differences lie within +-tolerance.
    bool as(const Point& other, double tolerance) const;

    double length() const;
    // Scales to length 1; a zero vector stays as it is.
    void unit();
    // A heap copy owned by the caller.
    Point* copyFrom() const { return new Point(x, y); }

    void scale(double s) { scale(s, s); }
    void scale(double sx, double sy) {
        x *= sx;
        y *= sy;
    }
    void scaleBy(const Point& c, double s) { scaleBy(c, s, s); }
    void scaleBy(const Point& c, double sx, double sy);

    void mirrorByX() { y = -y; }
    void mirrorByY() { x = -x; }
    void mirrorByLine(const Point& a, const Point& b);

    // Counter-clockwise about the origin.
    void rotate(double angle);
    // Counter-clockwise about c.
    void rotateBy(const Point& c, double angle);
    // Exact rotation by quarter turns: 2 and 3 turn by half and three quarters, any other
    // value by one quarter.
    void rotateQuator(int quarters);
    void transformBy(const Matrix2d& m);

    // Direction from this point to q, normalised to [0, 2 pi).
    double angleTo(const Point& q) const;

    // Stores x and y as the double properties name_x and name_y.
    bool writeAsProperty(const char* name, kiv::data::Record& record) const;
    // Reads name_x, then name_y; true only when both were read.
    bool readAsProperty(const char* name, const kiv::data::Record& record);

    double x;
    double y;
};

}  // namespace kiv::geo
