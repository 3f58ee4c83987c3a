#pragma once
// The struct faces of curves, channels and points; their constructors install them.

class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;

void AnimCurve_InstallFace(CAnimCurve* curve);
void AnimCurveChannel_InstallFace(CAnimCurveChannel* channel);
void CurvePoint_InstallFace(CCurvePoint* point);
