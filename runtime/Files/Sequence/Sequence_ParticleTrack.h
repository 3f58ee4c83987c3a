#pragma once
// Particle tracks: each key names a particle-system asset. The draw pass makes the track's system
// from the key under the head (with its own update and draw switched off) and records it in the
// sequence instance's particle map; each evaluation then steps that system once, firing its burst
// emitters again when the sequence has just wrapped. Main thread only.

class CSequence;
class CSequenceBaseTrack;
class CSequenceInstance;

// The particle track's pass at the head.
void Sequence_EvaluateParticleTrack(
    const CSequence& sequence, CSequenceInstance* instance, CSequenceBaseTrack* track, float head);
