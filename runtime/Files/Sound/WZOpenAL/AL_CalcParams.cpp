// The 3-D computation of a source's speaker gains and Doppler pitch factor, run by the mixer under the
// context lock once per playing source and block. Single precision unless a step says otherwise.

#include <algorithm>
#include <cmath>

#include "Files/Sound/WZOpenAL/ALC_Device.h"
#include "Files/Sound/WZOpenAL/AL_Context.h"

namespace {

struct Vec3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

Vec3 Load(const float* v) { return {v[0], v[1], v[2]}; }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The sum in single precision, the root in double.
float Length(const Vec3& v) { return static_cast<float>(std::sqrt(static_cast<double>(Dot(v, v)))); }

// A zero vector comes back unchanged instead of dividing by zero. A source at the listener, or one
// without a direction, then gives dot products of 0.
Vec3 Vec3_Normalize(const Vec3& v)
{
    const float length = Length(v);
    if (length == 0.0f)
        return v;
    const float inverse = 1.0f / length;
    return {v.x * inverse, v.y * inverse, v.z * inverse};
}

float PowerSingle(float base, float exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// With r = 2 and f = 1.5, a distance of 10 gives 2 / (2 + 1.5 * 8) = 0.143. A distance of 1 gives
// 2 / 0.5 = 4, which is cut back only by the source's maxGain. A reference or divisor of 0 or less
// gives 1.
float InverseDistance(float distance, float r, float f)
{
    const float q = r + f * (distance - r);
    return r > 0.0f && q > 0.0f ? r / q : 1.0f;
}

// Here clamped is the distance held between r and m. The result may exceed 1 or fall below 0; the
// caller limits it.
float Attenuation(int32_t model, float distance, float clamped, float r, float m, float f)
{
    switch (model) {
    case AL_INVERSE_DISTANCE_CLAMPED:
        return r > m ? 1.0f : InverseDistance(clamped, r, f);
    case AL_INVERSE_DISTANCE:
        return InverseDistance(distance, r, f);
    case AL_LINEAR_DISTANCE_CLAMPED:
        distance = clamped;
        if (r > m)
            return 1.0f;
        [[fallthrough]];
    case AL_LINEAR_DISTANCE:
        // The test for r == m avoids a division by zero. With r = 2, m = 20 and f = 1.5, a
        // distance of 10 gives 1 - 1.5 * 8 / 18 = 0.333, and anything from 20 on gives -0.5.
        return r == m ? 1.0f : 1.0f - f * (std::min(distance, m) - r) / (m - r);
    case AL_EXPONENT_DISTANCE_CLAMPED:
        distance = clamped;
        if (r > m)
            return 1.0f;
        [[fallthrough]];
    case AL_EXPONENT_DISTANCE:
        return distance > 0.0f && r > 0.0f ? PowerSingle(distance / r, -f) : 1.0f;
    // The inverse curve times a fade that is 1 at r and 0 at m. For r = 2, m = 20, f = 1.5 and
    // distance 10 the fade is (10 / 18)^0.5 = 0.745, and the result is 0.745 * 0.143 = 0.106.
    case AL_INVERSE_DISTANCE_FADED: {
        if (r >= m || r <= 0.0f)
            return 1.0f;
        const float q = (clamped - r) * f + r;
        return q <= 0.0f ? 1.0f : PowerSingle((m - clamped) / (m - r), clamped / m) * (r / q);
    }
    case AL_EXPONENT_DISTANCE_FADED:
        if (r >= m || r <= 0.0f)
            return 1.0f;
        return PowerSingle((m - clamped) / (m - r), clamped / m) * PowerSingle(clamped / r, -f);
    default:
        return 1.0f;
    }
}

// The angles are compared with theta in degrees off the axis, 0 to 180, and are not halved. With
// inner 90, outer 270 and outerGain 0.2, a theta of 180 gives 1 - 0.8 * 0.5 = 0.6.
float ConeGain(float theta, float inner, float outer, float outerGain)
{
    if (inner <= theta && theta <= outer)
        return 1.0f + (outerGain - 1.0f) * (theta - inner) / (outer - inner);
    if (theta > outer)
        return (outerGain - 1.0f) + 1.0f;
    return 1.0f;
}

}  // namespace

// Finds the index within one quarter turn from the share of |im| in |re| + |im|, then mirrors it
// into the right quadrant. For re = -1, im = -1 it goes 64, then 256 - 64 = 192, then 512 - 192 =
// 320. A zero direction gives 0.
int Pan_LutPosition(float re, float im)
{
    const float denominator = std::fabs(re) + std::fabs(im);
    int q = 0;
    if (denominator > 0.0f)
        q = static_cast<int>(static_cast<double>(std::fabs(im) * 128.0f / denominator) + 0.5);
    if (re < 0.0f)
        q = 256 - q;
    if (im < 0.0f)
        q = 512 - q;
    // A direction a hair left of straight ahead rounds to q = 0 and mirrors to 512, which must
    // wrap to 0 to stay inside the table.
    return q % 512;
}

// Brings the source into listener space, combines distance, gain and cone into one effective gain,
// and then spreads that over the speakers.
void ALsource_CalcParams(const ALsource& source, const ALCcontext& context, const ALCdevice_struct& device, float gain,
    bool pan, ALSpeakerGains* out)
{
    const float r = source.referenceDistance;
    const float m = source.maxDistance;
    const float f = source.rolloffFactor;
    const float doppler = source.dopplerFactor * context.dopplerFactor;

    Vec3 p = Load(source.position);
    Vec3 d = Load(source.direction);
    Vec3 v = Load(source.velocity);
    Vec3 lv = Load(context.listenerVelocity);
    if (!source.headRelative) {
        const Vec3 n = Vec3_Normalize(Load(context.listenerForward));
        const Vec3 up = Vec3_Normalize(Load(context.listenerUp));
        // Forward cross up is the listener's right: (0, 0, -1) and (0, 1, 0) give (1, 0, 0).
        const Vec3 u = Vec3_Normalize({n.y * up.z - n.z * up.y, n.z * up.x - n.x * up.z, n.x * up.y - n.y * up.x});
        const Vec3 listener = Load(context.listenerPosition);
        // Only the position is shifted by the listener's; directions and velocities are just
        // rotated.
        p = {p.x - listener.x, p.y - listener.y, p.z - listener.z};
        auto toListener = [&](const Vec3& w) { return Vec3{Dot(u, w), Dot(up, w), -Dot(n, w)}; };
        p = toListener(p);
        d = toListener(d);
        v = toListener(v);
        lv = toListener(lv);
    } else {
        // A head-relative source is already in listener space, and the listener's own motion does
        // not change its pitch.
        lv = {};
    }
    const Vec3 sourceToListener = Vec3_Normalize({-p.x, -p.y, -p.z});
    d = Vec3_Normalize(d);

    const float distance = Length(p);
    const float clamped = std::min(std::max(distance, r), m);
    float attenuation = Attenuation(source.distanceModel, distance, clamped, r, m, f) * gain;

    // Without a direction the dot product is 0 and theta is 90, which the default cone angles of
    // 360 leave at full gain.
    const float theta
        = static_cast<float>(std::acos(static_cast<double>(Dot(d, sourceToListener)))) * (180.0f / 3.1415927f);
    float effective = ConeGain(theta, source.coneInnerAngle, source.coneOuterAngle, source.coneOuterGain) * attenuation;
    // minGain is applied last and so wins over a smaller maxGain. The listener gain comes after
    // both limits, so it can take the result below minGain.
    effective = std::max(std::min(effective, source.maxGain), source.minGain) * context.listenerGain;

    const int channels = device.Channels();
    // Entries beyond the device's channels are not written on this path.
    if (source.nonPositional) {
        out->pitchFactor = 1.0f;
        for (int k = 0; k < channels && k < ALSpeakerGains::COUNT; ++k)
            out->gains[k] = effective;
        return;
    }

    out->pitchFactor = 1.0f;
    if (doppler != 0.0f) {
        // At the speed limit the divisor h - doppler * vs would reach 0. Speeds are therefore kept
        // 1 short of it: with h = 343.3 and doppler = 1 the cap is 342.3.
        const float h = context.speedOfSound * context.dopplerVelocity;
        const float limit = h / doppler;
        auto clampSpeed = [limit](float speed) {
            return speed >= limit ? limit - 1.0f : speed <= -limit ? 1.0f - limit : speed;
        };
        const float vs = clampSpeed(Dot(v, sourceToListener));
        const float vl = clampSpeed(Dot(lv, sourceToListener));
        out->pitchFactor = (h - doppler * vl) / (h - doppler * vs);
    }

    // Inside the reference distance the offset is divided by r, not by its length, so the sound
    // spreads out as it nears the listener. With r = 2 and a source 1 to the right, directional is
    // 0.5.
    const float reach = std::max(distance, r);
    float x = p.x, z = p.z;
    if (reach > 0.0f) {
        x = p.x * (1.0f / reach);
        z = p.z * (1.0f / reach);
    }
    const int position = Pan_LutPosition(-z, x);
    const float directional = static_cast<float>(std::sqrt(static_cast<double>(x * x + z * z)));
    // Dividing by the root of the channel count keeps the power equal: two speakers at 0.707 have
    // squares that sum to 1. A source directly overhead is entirely ambient.
    const float ambient = (1.0f - directional) / static_cast<float>(std::sqrt(static_cast<double>(channels)));
    std::fill(std::begin(out->gains), std::end(out->gains), 0.0f);
    for (int k = 0; k < channels && k < ALSpeakerGains::COUNT; ++k) {
        const int channel = device.speakerMap[k];
        // The range test also guards the panning index below. Such speakers get the full effective
        // gain.
        if (channel == SPEAKER_LOW_FREQUENCY || !pan || channel < 0 || channel >= SPEAKER_ID_COUNT)
            out->gains[k] = effective;
        else
            out->gains[k] = (directional * device.panning[position][channel] + ambient) * effective;
    }
}
