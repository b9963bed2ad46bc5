#pragma once
// A 2x3 affine transform of the plane.

#include "kivcommon/api.h"

namespace kiv::data {
class Record;
}

namespace kiv::geo {

// Affine map x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12; the default is the identity.
class KIV_API Matrix2d {
public:
    Matrix2d() { reset(); }
    Matrix2d(const Matrix2d&) = default;
    Matrix2d& operator=(const Matrix2d&) = default;
    Matrix2d(const double (*rows)[3]) { init(rows); }

    void copy(const Matrix2d& other) { *this = other; }
    void init(const double (*rows)[3]);
    void init(double m00, double m01, double m02, double m10, double m11, double m12);
    void reset();

    void initMove(double dx, double dy);
    void initRotate(double angle);
    void initRotateByPoint(double px, double py, double angle);
    void initScale(double s) { initScale(s, s); }
    void initScale(double sx, double sy);
    void initScaleByPoint(double px, double py, double s) { initScaleByPoint(px, py, s, s); }
    void initScaleByPoint(double px, double py, double sx, double sy);
    void initMirrorByX();
    void initMirrorByY();
    void initMirrorByLine(double x1, double y1, double x2, double y2);
    void initObliqueByAngle(double angle);
    void initObliqueByScale(double k);
    void initCoordsSystem(double originX, double originY, double xAxisX, double xAxisY,
                          double yAxisX, double yAxisY);

    // this * t: applies t first, then this.
    Matrix2d operator*(const Matrix2d& t) const;
    // this = t * this: applies the old this first, then t.
    Matrix2d& operator*=(const Matrix2d& t);
    // Scales all six entries.
    Matrix2d& operator*=(double s);

    // Maps a point; each output is written only when it is not null.
    void transform(double x, double y, double* outX, double* outY) const;
    // Length of the image of a distance `length` along the x axis.
    double transform(double length) const;
    // The inverse into out (which may be this); false and out unchanged when singular.
    bool reverse(Matrix2d& out) const;
    bool equal(const Matrix2d& other) const;
    // True when the diagonal entries have opposite signs.
    bool includeMirrorTransform() const;

    // Stores the entries as name_00 ... name_12.
    bool writeAsProperty(const char* name, kiv::data::Record& record) const;
    // Reads name_00 ... name_12 in row order, stopping at the first missing one.
    bool readAsProperty(const char* name, const kiv::data::Record& record);

    double m[2][3];
};

}  // namespace kiv::geo
