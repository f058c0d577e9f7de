// The document commands' own declarations, shared by their files in frame/.
#pragma once

#include "frame/dravelin.h"

inline int ImagePattern(const tagBMPINFO& bmp) { return (bmp.flags & kPatternMask) >> kPatternShift; }
inline int ImageFileType(const tagBMPINFO& bmp) { return (bmp.flags & kFileTypeMask) >> kFileTypeShift; }

// An image saved: no longer altered, and the save light goes off when it is the one shown (the
// question at closing saves other images too).
void ImageSaved(int bmpIdx);
// Save (FALSE) or Save As (TRUE) of the current image: 0 when the user cancelled the dialog.
int SaveImage(BOOL saveAs);
// The Zoom Settings dialog; when a factor changed every view is sized and repainted anew.
void RunZoomSettings();
