/*
 * Computes the rotations, projections and matrix algebra that are too long to sit inline in the
 * header. Angles in degrees become quaternions, rotate() turns a quaternion into a matrix, and
 * trs() joins it with translation and scale. Vectors are columns, so in a product the rightmost
 * factor acts first. The functions share no state. Most builders start from the default identity
 * matrix and write just the entries that differ.
 */
#include "engine/core/Math.h"

namespace engine {

// The axis may have any non-zero length, as it is normalised here. The half angle is what a
// quaternion stores: 90 degrees about y gives about (0, 0.707, 0, 0.707).
Quat Quat::angle_axis(float degrees, Vec3 axis)
{
    Vec3 n = axis.normalized();
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d)
{
    // Applied z first, then x, then y: q = qy * qx * qz.
    Quat qx = angle_axis(d.x, {1, 0, 0});
    Quat qy = angle_axis(d.y, {0, 1, 0});
    Quat qz = angle_axis(d.z, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 Quat::to_euler() const
{
    // Inverse of euler(): rotation matrix of q = Ry * Rx * Rz.
    float sinx = 2 * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    ex = std::asin(sinx);
    if (std::fabs(sinx) < 0.9999f) {
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
        // With x beyond about 89.2 degrees either way, y and z turn about nearly the same axis and
        // can't be told apart. z is set to 0 and y takes the whole turn: euler({90, 30, 10}) reads
        // back as about (90, 20, 0).
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
        ez = 0;
    }
    // fmod keeps the sign, so -90 becomes 270. A tiny negative angle would round up to 360 and
    // leave the range, hence the snap to 0.
    auto wrap = [](float rad) {
        float deg = std::fmod(rad * kRad2Deg, 360.0f);
        if (deg < 0)
            deg += 360.0f;
        if (deg >= 359.9999f)
            deg = 0;
        return deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::operator*(Quat o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Rotates without building a matrix, as v + 2w(u x v) + 2u x (u x v). This holds for a unit
// quaternion.
Vec3 Quat::operator*(Vec3 v) const
{
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

Quat Quat::slerp(Quat a, Quat b, float t)
{
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping one makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float k0, k1;
    // Nearly equal rotations make sin(th) approach 0, so linear weights replace the division. This
    // branch also catches a dot product rounded above 1, which acos can't take.
    if (d > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float th = std::acos(d);
        float s = std::sin(th);
        k0 = std::sin((1 - t) * th) / s;
        k1 = std::sin(t * th) / s;
    }
    Quat r{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1};
    // The linear weights shorten the result a little, so it is brought back to unit length.
    float l = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / l, r.y / l, r.z / l, r.w / l};
}

Mat4 Mat4::translate(Vec3 t)
{
    Mat4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scale(Vec3 s)
{
    Mat4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotate(Quat q)
{
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

// Scale acts first, then rotation, then translation. With scale 2, 90 degrees about y and
// translation (0, 0, 5), the point (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and then (0, 0, 3).
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) { return translate(t) * rotate(r) * scale(s); }

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float n, float f)
{
    Mat4 r;
    float t = 1.0f / std::tan(fov_y_degrees * kDeg2Rad * 0.5f);
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    // With n = 1 and f = 3 this row is 2z - 3: z = 1 gives -1 and z = 3 gives 3, which after
    // division by w = z are the depths -1 and 1.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f)
{
    Mat4 r;
    // Each axis maps its range to [-1, 1]: l = 0 and rt = 200 give x * 0.01 - 1. Opposite bounds
    // must differ.
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = 2 / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::operator*(Mat4 const& o) const
{
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int rw = 0; rw < 4; ++rw) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += at(rw, k) * o.at(k, c);
            r.at(rw, c) = s;
        }
    }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const
{
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transform_point(Vec3 p) const
{
    Vec4 r = *this * Vec4(p, 1);
    // A point with w = 0 has no finite image; its coordinates come back undivided.
    if (r.w != 0 && r.w != 1)
        return {r.x / r.w, r.y / r.w, r.z / r.w};
    return r.xyz();
}

Vec3 Mat4::transform_direction(Vec3 d) const { return (*this * Vec4(d, 0)).xyz(); }

Mat4 Mat4::inverse() const
{
    // Gauss-Jordan elimination with partial pivoting.
    float a[4][8];
    // The left half holds this matrix and the right half the identity. Row steps that reduce the
    // left to the identity turn the right into the inverse.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c]))
                pivot = r;
        }
        // No usable pivot means the matrix is treated as singular, and the identity is returned
        // with no error signal.
        if (std::fabs(a[pivot][c]) < 1e-12f)
            return Mat4{};
        if (pivot != c) {
            for (int k = 0; k < 8; ++k)
                std::swap(a[c][k], a[pivot][k]);
        }
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k)
            a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c)
                continue;
            // Saved first, because the loop overwrites a[r][c] when k reaches c.
            float f = a[r][c];
            for (int k = 0; k < 8; ++k)
                a[r][k] -= f * a[c][k];
        }
    }
    Mat4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            out.at(r, c) = a[r][c + 4];
    }
    return out;
}

} // namespace engine
