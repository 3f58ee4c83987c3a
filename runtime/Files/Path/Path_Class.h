#pragma once
// A path: user points {x, y, speed} that scripts edit, and the internal points computed from them (the
// same points for a straight path, a subdivided curve for a smooth one), each with its distance along
// the path, so a fraction of the length maps to a position and a speed. Every edit of the points,
// kind, closed flag or precision recomputes the internal points. Main thread only.

#include <cstdint>
#include <vector>

struct PathUserPoint {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;  // percent, 100 = normal speed
};

struct PathSample {
    float x = 0.0f;
    float y = 0.0f;
    float speed = 0.0f;
};

constexpr int32_t PATH_STRAIGHT = 0;
constexpr int32_t PATH_SMOOTH = 1;

class CPath {
public:
    // Appends a point; answers its number.
    int AddPoint(float x, float y, float speed);
    // Nothing for an index outside 0..count.
    void InsertPoint(int index, float x, float y, float speed);
    // Nothing for an index outside the points.
    void ChangePoint(int index, float x, float y, float speed);
    void DeletePoint(int index);
    // Removes every point; kind, closed flag and precision stay.
    void Clear();
    // Appends copies of the other path's points (nothing for null or a path without points).
    void Append(const CPath* other);
    // Copies kind, closed flag, precision and points.
    void Assign(const CPath& source);
    // 0 or 1; anything else makes the path straight.
    void SetKind(int32_t kind);
    void SetClosed(bool closed);
    // Clamped to 0..8.
    void SetPrecision(int32_t precision);
    // A path as the game data stores it: kind and precision unchecked (a kind other than 1 draws
    // straight; smoothing never subdivides more than 8 levels).
    void SetStored(int32_t kind, bool closed, int32_t precision, std::vector<PathUserPoint> points);

    int32_t GetKind() const { return m_kind; }
    bool GetClosed() const { return m_closed; }
    int32_t GetPrecision() const { return m_precision; }
    int GetNumberOfPoints() const { return static_cast<int>(m_user.size()); }
    float GetLength() const { return m_length; }
    // The user point; {0, 0, 1} for an index outside the points.
    PathUserPoint GetPoint(int index) const;
    // The position and speed at a fraction (clamped to 0..1) of the length; (0, 0) at 100 without points.
    PathSample GetPosition(float fraction) const;
    float GetX(float fraction) const { return GetPosition(fraction).x; }
    float GetY(float fraction) const { return GetPosition(fraction).y; }
    float GetSpeed(float fraction) const { return GetPosition(fraction).speed; }

    // Moves, flips (y about the centre), mirrors (x about the centre), scales and turns the points
    // about the centre of their bounding box; speeds stay.
    void Shift(float dx, float dy);
    void Flip();
    void Mirror();
    void Rescale(float sx, float sy);
    void Rotate(float degrees);
    // Reverses the order of the points (nothing for one point or none).
    void Reverse();

    // The computed points with their distances along the path, for drawing and tests.
    struct InternalPoint {
        float x = 0.0f;
        float y = 0.0f;
        float speed = 0.0f;
        float length = 0.0f;
    };
    const std::vector<InternalPoint>& InternalPoints() const { return m_internal; }

private:
    struct Centre {
        float x;
        float y;
    };
    Centre GetCenter() const;
    void Recompute();
    void ComputeSmooth();
    void Subdivide(int levels, PathSample start, PathSample control, PathSample end);
    void AddInternal(const PathSample& point);

    std::vector<PathUserPoint> m_user;
    std::vector<InternalPoint> m_internal;
    int32_t m_kind = PATH_STRAIGHT;
    bool m_closed = true;
    int32_t m_precision = 4;
    float m_length = 0.0f;
};
