/*
 * Does the arithmetic on 4 x 4 matrices in buffers the caller owns, with no state kept between
 * calls. The builders clear the output first and then write just the elements that are not zero.
 * Projections map view depth to 0..1 between the near and far planes, and the plane extraction
 * relies on that same range for its near plane. Products apply the left factor first, because
 * vectors stand on the left.
 */
#include "Files/Graphics/Graphics_Matrix.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// A zero vector is left as it is, so a degenerate look-at yields zero columns instead of NaNs from
// a division by 0.
void Normalise(float v[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length != 0.0f)
        for (int i = 0; i < 3; ++i)
            v[i] /= length;
}

// out must be a separate array from a and b: out[0] is written before a[0] and b[0] are read for
// the other two components.
void Cross(float out[3], const float a[3], const float b[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Zero(float out[16]) { std::memset(out, 0, 16 * sizeof(float)); }

}  // namespace

void Matrix_Identity(float out[16])
{
    Zero(out);
    out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void Matrix_Multiply(float out[16], const float a[16], const float b[16])
{
    // The product is gathered here and copied last. Written straight into out, it would overwrite
    // elements of a or b that later sums still need when out is one of them.
    float result[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[4 * row + k] * b[4 * k + column];
            result[4 * row + column] = sum;
        }
    std::memcpy(out, result, sizeof(result));
}

// Returns out so that a product can be passed directly as an argument of another call.
float* Matrix_Product(float out[16], const float a[16], const float b[16])
{
    Matrix_Multiply(out, a, b);
    return out;
}

// up need not be perpendicular to the view direction, since u is rebuilt from f and s; when it is
// parallel to f, s and u become zero and the matrix is singular. Example: eye (0, 0, -10), target
// (0, 0, 0), up (0, 1, 0) gives f = (0, 0, 1), s = (1, 0, 0), u = (0, 1, 0) and out[14] = 10, so
// the target lands at depth 10.
void Matrix_BuildLookAt(float out[16], const float eye[3], const float target[3], const float up[3])
{
    float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
    Normalise(f);
    float upNormal[3] = {up[0], up[1], up[2]};
    Normalise(upNormal);
    float s[3];
    Cross(s, upNormal, f);
    Normalise(s);
    float u[3];
    Cross(u, f, s);
    Normalise(u);
    Zero(out);
    out[0] = s[0];
    out[1] = u[0];
    out[2] = f[0];
    out[4] = s[1];
    out[5] = u[1];
    out[6] = f[1];
    out[8] = s[2];
    out[9] = u[2];
    out[10] = f[2];
    // The eye's position along each new axis, negated, so that the eye itself maps to the origin.
    out[12] = -Dot(s, eye);
    out[13] = -Dot(u, eye);
    out[14] = -Dot(f, eye);
    out[15] = 1.0f;
}

// Depth runs linearly from 0 at znear to 1 at zfar. With 1 and 101, out[10] is 0.01 and out[14] is
// -0.01: z = 1 gives 0 and z = 101 gives 1.
void Matrix_BuildOrtho(float out[16], float width, float height, float znear, float zfar)
{
    if (width == 0.0f || height == 0.0f || znear == zfar) {
        Matrix_Identity(out);
        return;
    }
    Zero(out);
    out[0] = 2.0f / width;
    out[5] = 2.0f / height;
    out[10] = 1.0f / (zfar - znear);
    out[14] = znear / (znear - zfar);
    out[15] = 1.0f;
}

// width and height are the size of the view at the near plane. Element 11 copies the view depth
// into w and element 15 stays 0, so the divide by w makes the perspective. With znear 1 and zfar
// 2, out[10] is 2 and out[14] is -2: z = 1 gives 0 / 1 = 0 and z = 2 gives 2 / 2 = 1.
void Matrix_BuildPerspective(float out[16], float width, float height, float znear, float zfar)
{
    if (width == 0.0f || height == 0.0f || znear == zfar) {
        Matrix_Identity(out);
        return;
    }
    Zero(out);
    out[0] = 2.0f * znear / width;
    out[5] = 2.0f * znear / height;
    out[10] = zfar / (zfar - znear);
    out[11] = 1.0f;
    out[14] = -znear * zfar / (zfar - znear);
}

// fovY is the full vertical angle in radians, and aspect is width over height. At 90 degrees t is
// 1, so out[5] is 1, and an aspect of 2 makes out[0] 0.5.
void Matrix_BuildPerspectiveFov(float out[16], float fovY, float aspect, float znear, float zfar)
{
    if (fovY == 0.0f || aspect == 0.0f || znear == zfar) {
        Matrix_Identity(out);
        return;
    }
    const float t = std::tan(fovY / 2.0f);
    Zero(out);
    out[5] = 1.0f / t;
    out[0] = (1.0f / t) / aspect;
    out[10] = zfar / (zfar - znear);
    out[11] = 1.0f;
    out[14] = -znear * zfar / (zfar - znear);
}

// A positive angle turns the x axis towards negative y: at 90 degrees (1, 0) becomes (0, -1).
void Matrix_BuildRotationZ(float out[16], float degrees)
{
    const float radians = degrees * DEGREES_TO_RADIANS;
    Zero(out);
    out[0] = out[5] = std::cos(radians);
    out[1] = -std::sin(radians);
    out[4] = std::sin(radians);
    out[10] = out[15] = 1.0f;
}

bool Matrix_Invert(float m[16])
{
    // Cofactors of the transposed layout give the adjugate directly.
    float inverse[16];
    // These four cofactors come first because the determinant needs no others. All results go to a
    // separate array, since each cofactor reads the original m.
    inverse[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14]
        + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inverse[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14]
        - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inverse[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13]
        + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inverse[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13]
        - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    // Expansion along the first row of m. The test is for exactly 0, so a nearly singular matrix
    // is still inverted and can give very large elements.
    const float determinant = m[0] * inverse[0] + m[1] * inverse[4] + m[2] * inverse[8] + m[3] * inverse[12];
    if (determinant == 0.0f)
        return false;
    inverse[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14]
        - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inverse[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14]
        + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inverse[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13]
        - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inverse[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13]
        + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inverse[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14]
        + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inverse[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14]
        - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inverse[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13]
        + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inverse[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13]
        - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inverse[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10]
        - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inverse[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10]
        + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inverse[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9]
        - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inverse[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9]
        + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    for (int i = 0; i < 16; ++i)
        m[i] = inverse[i] / determinant;
    return true;
}

// With row vectors, each clip coordinate is the dot product of the point with one column, so the
// tests -w <= x <= w, -w <= y <= w and 0 <= z <= w become sums of columns. A point inside gives a
// value of 0 or more for each plane.
void Matrix_ExtractPlanes(float planes[24], const float m[16])
{
    const auto column = [m](int j, int row) { return m[4 * row + j]; };
    // Plane p = sign0 * column a + sign1 * column b (b may be absent).
    struct Combination {
        int a;
        float signA;
        int b;
        float signB;
    };
    // In order: x + w, w - x, w - y, y + w, z, w - z. The near plane uses column 2 alone because
    // depth starts at 0, not at -w. For the identity matrix the first plane is (1, 0, 0, 1), that
    // is x >= -1.
    constexpr Combination COMBINATIONS[6]
        = {{0, 1, 3, 1}, {3, 1, 0, -1}, {3, 1, 1, -1}, {1, 1, 3, 1}, {2, 1, -1, 0}, {3, 1, 2, -1}};
    for (int plane = 0; plane < 6; ++plane) {
        const Combination& c = COMBINATIONS[plane];
        float* out = planes + 4 * plane;
        for (int row = 0; row < 4; ++row)
            out[row] = c.signA * column(c.a, row) + (c.b >= 0 ? c.signB * column(c.b, row) : 0.0f);
        // d is divided too but is left out of the length, so that a*x + b*y + c*z + d is a signed
        // distance.
        const float length = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
        for (int i = 0; i < 4; ++i)
            out[i] /= length;
    }
}
