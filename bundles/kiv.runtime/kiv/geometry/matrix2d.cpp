/*
 * Builds, combines, applies and inverts affine maps of the plane held as two rows of three
 * entries, the third column being the offset. The init functions overwrite the whole matrix, so
 * steps are chained by filling a second matrix and multiplying it in with *=, which applies it
 * after what is already there. initMirrorByLine is composed this way, while the other builders
 * write their entries directly.
 */
#include "kiv/geometry/matrix2d.h"

#include <cmath>

#include "kiv/geometry/geometry.h"

namespace kiv::geo {

void Matrix2d::init(const double (*rows)[3]) {
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) m[r][c] = rows[r][c];
    }
}

void Matrix2d::init(double m00, double m01, double m02, double m10, double m11, double m12) {
    m[0][0] = m00;
    m[0][1] = m01;
    m[0][2] = m02;
    m[1][0] = m10;
    m[1][1] = m11;
    m[1][2] = m12;
}

void Matrix2d::reset() {
    init(1, 0, 0, 0, 1, 0);
}

void Matrix2d::initMove(double dx, double dy) {
    init(1, 0, dx, 0, 1, dy);
}

void Matrix2d::initRotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    init(c, -s, 0, s, c, 0);
}

void Matrix2d::initRotateByPoint(double px, double py, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The offset is the point minus its rotated image, which keeps (px, py) fixed. A quarter turn
    // about (1,0) gets the offset (1,-1) and maps (1,0) onto itself.
    init(c, -s, s * py - c * px + px, s, c, -px * s - c * py + py);
}

void Matrix2d::initScale(double sx, double sy) {
    init(sx, 0, 0, 0, sy, 0);
}

void Matrix2d::initScaleByPoint(double px, double py, double sx, double sy) {
    // The offset cancels the shift that scaling gives the fixed point. With px = 10 and sx = 2 it
    // is -10, so 10 stays at 10 and 12 goes to 14.
    init(sx, 0, px - px * sx, 0, sy, py - py * sy);
}

void Matrix2d::initMirrorByX() {
    init(1, 0, 0, 0, -1, 0);
}

void Matrix2d::initMirrorByY() {
    init(-1, 0, 0, 0, 1, 0);
}

void Matrix2d::initMirrorByLine(double x1, double y1, double x2, double y2) {
    const double angle = std::atan2(y2 - y1, x2 - x1);
    // The steps must keep this order: turn the line level about its first point, lower it onto the
    // x axis, flip, raise it and turn back. For the line through (0,1) and (1,1) the angle is 0,
    // and y = 3 goes to 2, -2 and finally -1.
    initRotateByPoint(x1, y1, -angle);
    Matrix2d step;
    step.initMove(0, -y1);
    *this *= step;
    step.initMirrorByX();
    *this *= step;
    step.initMove(0, y1);
    *this *= step;
    step.initRotateByPoint(x1, y1, angle);
    *this *= step;
}

void Matrix2d::initObliqueByAngle(double angle) {
    init(1, std::tan(angle), 0, 0, 1, 0);
}

void Matrix2d::initObliqueByScale(double k) {
    init(1, k, 0, 0, 1, 0);
}

void Matrix2d::initCoordsSystem(double originX, double originY, double xAxisX, double xAxisY,
                                double yAxisX, double yAxisY) {
    // The axis vectors become the columns, so (1,0) maps to the origin plus the x axis vector.
    init(xAxisX, yAxisX, originX, xAxisY, yAxisY, originY);
}

Matrix2d Matrix2d::operator*(const Matrix2d& t) const {
    Matrix2d product;
    for (int r = 0; r < 2; ++r) {
        product.m[r][0] = m[r][0] * t.m[0][0] + m[r][1] * t.m[1][0];
        product.m[r][1] = m[r][0] * t.m[0][1] + m[r][1] * t.m[1][1];
        // The implied third row is 0 0 1, so this matrix's own offset is added in the last column
        // only.
        product.m[r][2] = m[r][0] * t.m[0][2] + m[r][1] * t.m[1][2] + m[r][2];
    }
    return product;
}

Matrix2d& Matrix2d::operator*=(const Matrix2d& t) {
    *this = t * *this;
    return *this;
}

Matrix2d& Matrix2d::operator*=(double s) {
    for (auto& row : m) {
        for (double& entry : row) entry *= s;
    }
    return *this;
}

void Matrix2d::transform(double x, double y, double* outX, double* outY) const {
    const double nx = m[0][0] * x + m[0][1] * y + m[0][2];
    const double ny = m[1][0] * x + m[1][1] * y + m[1][2];
    if (outX) *outX = nx;
    if (outY) *outY = ny;
}

double Matrix2d::transform(double length) const {
    double x0, y0, x1, y1;
    transform(0, 0, &x0, &y0);
    // Subtracting the image of the origin removes the offset. After initScale(2, 5) a length of 3
    // gives 6, and a negative length gives a positive result.
    transform(length, 0, &x1, &y1);
    return std::hypot(x1 - x0, y1 - y0);
}

bool Matrix2d::reverse(Matrix2d& out) const {
    const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    if (det == 0) return false;
    const double m00 = m[0][0], m01 = m[0][1], m02 = m[0][2];
    const double m10 = m[1][0], m11 = m[1][1], m12 = m[1][2];
    // The new offset is the old one sent through the inverted linear part and negated, so a move
    // by (5,0) inverts to m02 = -5.
    out.init(m11 / det, -m01 / det, (m01 * m12 - m02 * m11) / det, -m10 / det, m00 / det,
             -(m00 * m12 - m10 * m02) / det);
    return true;
}

bool Matrix2d::equal(const Matrix2d& other) const {
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double diff = m[r][c] - other.m[r][c];
            // Written as a negated range test so that a NaN entry makes the matrices unequal.
            if (!(diff >= -TOLERANCE && diff <= TOLERANCE)) return false;
        }
    }
    return true;
}

bool Matrix2d::includeMirrorTransform() const {
    return m[0][0] * m[1][1] < 0;
}

}  // namespace kiv::geo
