#pragma once
// A sequence text track's key drawn at the track's place (the world matrix is the track's): the key's
// text in its font, laid out in the frame the track's parameters give, in the track's colour. A
// wrapped text that overflows its frame by more than two pixels is cut to the frame through the
// stencil buffer. The font, colour and alpha in use are put back afterwards. Main thread only.

class CTextTrackKey;
class TrackEvalNode;

void SequenceText_Draw(const CTextTrackKey& key, const TrackEvalNode& node, int colour, float alpha);
