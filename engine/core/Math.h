/*
 * Supplies the arithmetic that positions, rotations, projections and colours are built from,
 * mostly inline, with the longer quaternion and matrix routines defined in Math.cpp. Vectors feed
 * the rest: Quat is made from Vec3 angles or an axis, and Mat4 is made from Vec3 and Quat and
 * applied to a Vec4. Color carries the float arithmetic and Color32 is its rounded byte form. The
 * types are plain copies with no shared state, and interpolation factors are used as given,
 * without clamping.
 */
#pragma once
// Small value types shared by every engine module: vectors, a quaternion, a 4x4 matrix
// (column-major, column vectors: p' = M * p), colours and rectangles. Left-handed world as the
// app's scenes expect it: x right, y up, z forward into the screen.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// t outside [0, 1] extrapolates: lerp(0, 10, 1.5) is 15.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor isn't checked; zero gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of each component, with no tolerance, as in the other types here. Values
    // that went through different arithmetic can differ in the last bit and compare unequal.
    constexpr bool operator==(Vec2 const&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing: a length below 5 is a squared length below 25.
    float sqr_length() const { return x * x + y * y; }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(Vec3 const&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float sqr_length() const { return x * x + y * y + z * z; }
    // A vector of length 1e-12 or less gives the zero vector instead of a division by almost
    // nothing. Callers that need a true direction have to test for that.
    Vec3 normalized() const
    {
        float l = length();
        return l > 1e-12f ? *this / l : Vec3{};
    }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // x cross y gives z: (1, 0, 0) and (0, 1, 0) yield (0, 0, 1). Swapping the arguments flips the
    // sign.
    static constexpr Vec3 cross(Vec3 a, Vec3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};

// The homogeneous form that Mat4 multiplies. The last matrix column is scaled by w, so translation
// moves a vector with w = 1 and leaves one with w = 0 alone.
struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vec3 xyz() const { return {x, y, z}; }
    constexpr bool operator==(Vec4 const&) const = default;
};

// The vector part is x, y, z and the scalar part is w; the default is no rotation. Rotating,
// converting and inverting assume unit length. Equality compares components, so q and -q are
// unequal although they rotate alike.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(Quat const&) const = default;
    static constexpr Quat identity() { return {}; }
    // Rotation by Euler angles in degrees, applied z, then x, then y (the engine convention).
    static Quat euler(Vec3 degrees);
    static Quat angle_axis(float degrees, Vec3 axis);
    Vec3 to_euler() const; // degrees, each in [0, 360)
    // The right operand acts first: (a * b) * v equals a * (b * v) up to rounding.
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    // Negating the vector part inverts a unit quaternion; there is no division by the squared
    // length, so other lengths don't give a true inverse.
    Quat inverse() const { return {-x, -y, -z, w}; }
    // Takes the shorter way round and returns a unit quaternion. At t = 1 it may be -b, which is
    // the same rotation.
    static Quat slerp(Quat a, Quat b, float t);
};

// Starts as the identity, which the builders in Math.cpp rely on when they set only some entries.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; // column-major
    // Columns lie one after another, so the translation entries at(0, 3), at(1, 3) and at(2, 3)
    // are m[12], m[13] and m[14].
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    static Mat4 identity() { return {}; }
    static Mat4 translate(Vec3 t);
    static Mat4 scale(Vec3 s);
    static Mat4 rotate(Quat q);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // Perspective projection for a left-handed view space looking down +z, depth mapped to [-1, 1].
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near_plane, float far_plane);
    Mat4 operator*(Mat4 const& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 transform_point(Vec3 p) const;     // w = 1, with perspective divide
    // Translation has no effect, but scale does, so the result may need normalising.
    Vec3 transform_direction(Vec3 d) const; // w = 0
    // Gives the identity when the matrix can't be inverted.
    Mat4 inverse() const;
};

// Colour with float channels in [0, 1].
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(Color const&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Neither sums nor products are clamped, so a channel may leave [0, 1] until Color32::from()
    // limits it.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static Color lerp(Color a, Color b, float t)
    {
        // The qualifier is needed: inside Color, plain lerp finds this member, which takes colours
        // and not floats.
        return {engine::lerp(a.r, b.r, t), engine::lerp(a.g, b.g, t), engine::lerp(a.b, b.b, t),
                engine::lerp(a.a, b.a, t)};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color from_bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        // Dividing by 255 and not 256 makes a full byte exactly 1.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
};

// Colour with byte channels.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(Color32 const&) const = default;
    static Color32 from(Color c)
    {
        // Clamping comes first, because a value above 255 would wrap in the byte: 1.2 gives 255.
        // Rounding to the nearest step makes 0.5 (127.5) into 128 and lets a byte survive the trip
        // through to_color() and back.
        auto q = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color to_color() const { return Color::from_bytes(r, g, b, a); }
};

// A corner and a size. min() and max() are the lower and upper corners only while width and height
// are not negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(Rect const&) const = default;
    constexpr float x_max() const { return x + width; }
    constexpr float y_max() const { return y + height; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vec2 size() const { return {width, height}; }
    // The lower edges belong to the rectangle and the upper ones don't. With x = 0 and width = 10,
    // 0 is inside and 10 is not, so neighbours sharing an edge don't both claim a point. A zero
    // width or height contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

} // namespace engine
