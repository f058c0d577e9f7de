// The floating outline: a picture over the current image (a region lifted from it, a pasted
// bitmap, rendered text) whose pixels of the right button's colour let the image show through.
// There is one in the whole program; its place is the image's from point (top left) to its to
// point (bottom right, inclusive), which may lie partly or wholly off the image.
#pragma once

#include "frame/dravelin.h"

extern HBITMAP hOrgOutlineBM;  // the picture as lifted, pasted, rendered, flipped or turned (display format)
extern HBITMAP hOutlineBM;     // the same with its transparent pixels black
extern HBITMAP hOutlineMask;   // monochrome: 1 where the outline is transparent
extern POINT OrgOutlinePos;    // where a lifted outline came from in the image
extern BYTE OutlineLifted;     // the outline was lifted from the image at OrgOutlinePos (not pasted, not cut)

// A new bitmap of the committed bitmap's region from the from point to the to point (ordered,
// inside the image), leaving the hole the right colour makes; 0, after a message, without memory.
HBITMAP GetOutlineBM(tagBMPINFO* bmp);
// Lifts the image's selection as the floating outline: the region, its hole and the outline's
// bitmaps, or nothing at all (the hole filled again) when memory runs out. FALSE then.
BOOL LiftOutline(tagBMPINFO* bmp);
// Makes the bitmap the outline and builds its copy and mask; 1, or 0 (after a message) with the
// former outline kept and the bitmap still the caller's. Passing the outline's own picture
// builds them again for the current right colour.
int SetOutlineBM(HBITMAP bitmap);
void FreeOutlineBM();  // the outline and its place of origin go
// Paints the outline at the image's from point into its working bitmap, clipped to the image.
void PaintOutlineBM(tagBMPINFO* bmp);
// A mask of the bitmap, 1 where its pixels are of colour index `clear`; 0 after a message.
HBITMAP MakeMonoMask(HBITMAP bitmap, int clear);
// Where a lifted outline came from, in the size it was lifted; empty for any other outline.
RECT LiftedRect();
// Before a flip or turn replaces a lifted outline's picture: its pixels as lifted are kept for
// Reject to put back and for the accept's undo step.
void KeepLiftedPixels();
// A pasted or cut outline has no place in the image that Reject could fill again (a new outline
// set in place of a lifted one keeps the old one's origin until this is called).
void ForgetOutlineOrigin();
