#pragma once
// Parameter tracks for tests: a real track of one parameter with linear keys, each key given as its
// frame and then one value per channel.

#include <vector>

#include "Files/Sequence/Sequence_Track.h"

namespace sequence_test {

inline CSequenceBaseTrack* LinearParameter(int32_t parameter, const std::vector<std::vector<float>>& keys)
{
    CSequenceBaseTrack* track = Track_Create(TRACK_REAL);
    track->SetSubType(parameter);
    track->interpolation = 1;
    for (const std::vector<float>& key : keys) {
        KeyChannelMap channels;
        for (size_t c = 1; c < key.size(); ++c) {
            auto* real = static_cast<CRealTrackKey*>(TrackKey_Create(TRACK_REAL));
            real->value = key[c];
            channels[static_cast<int32_t>(c - 1)] = real;
        }
        track->store->AddKeyframe(key[0], 1, false, false, std::move(channels));
    }
    return track;
}

}  // namespace sequence_test
