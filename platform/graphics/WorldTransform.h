#pragma once
// The world transform of a canvas under MM_TEXT (GM_ADVANCED on Windows): logical coordinates are scaled by eM11
// and eM22 and moved by eDx and eDy before the origins apply, so lines, text and pictures drawn in the same
// coordinates come out larger and finer. Turning and shearing (eM12, eM21) are not supported: the call fails.
class TCanvas;

struct XFORM {
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};
bool SetWorldTransform(TCanvas* dc, const XFORM& xf);
bool GetWorldTransform(TCanvas* dc, XFORM& xf);
