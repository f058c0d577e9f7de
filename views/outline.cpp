// The floating outline's three bitmaps: the picture, a copy of it with its transparent pixels
// black, and the monochrome mask of those pixels. Painting it into an image clears the opaque
// pixels through the mask and ORs the copy in, so the image shows through the rest.
#include <algorithm>
#include <initializer_list>

#include "metal/metal.h"
#include "views/edit.h"

HBITMAP hOrgOutlineBM;
HBITMAP hOutlineBM;
HBITMAP hOutlineMask;
POINT OrgOutlinePos{-1, -1};
BYTE OutlineLifted;

namespace {

// The pixels as lifted, once the outline was flipped or turned: what Reject puts back and what
// an accept's undo step keeps. Until then they are the outline's own picture.
HBITMAP hLiftedBM;

HBITMAP LiftedPixels() { return hLiftedBM ? hLiftedBM : hOrgOutlineBM; }

}  // namespace

namespace {

constexpr DWORD DSna = 0x00220326;  // the destination and not the source

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// Copies a bitmap whole onto another at a point.
void BlitWhole(HBITMAP dest, POINT at, HBITMAP src)
{
    const SIZE size = BitmapSize(src);
    HDC to = OpenImageDC(dest);
    HDC from = OpenImageDC(src);
    BitBlt(to, at.x, at.y, size.cx, size.cy, from, 0, 0, SRCCOPY);
    CloseImageDC(from);
    CloseImageDC(to);
}

// The copy's transparent pixels become black: the mask, white where it is 0 and black where it
// is 1, is ANDed in. A monochrome copy takes the mask's bits as they are: it keeps what the
// mask does not have.
void BlackenTransparent(HBITMAP copy, HBITMAP mask)
{
    BITMAP info{};
    GetObject(copy, sizeof info, &info);
    HDC pic = OpenImageDC(copy);
    HDC bits = OpenImageDC(mask);
    SetTextColor(pic, RGB(255, 255, 255));
    SetBkColor(pic, RGB(0, 0, 0));
    const BOOL mono = info.bmPlanes == 1 && info.bmBitsPixel == 1;
    BitBlt(pic, 0, 0, info.bmWidth, info.bmHeight, bits, 0, 0, mono ? DSna : SRCAND);
    CloseImageDC(bits);
    CloseImageDC(pic);
}

// Dithered colours and patterns: a pixel is transparent where it is the brush's pixel at its
// place, that is where the bitmap XOR the brush laid over it is 0.
BOOL MaskByBrush(HDC mask, HDC pic, HBITMAP bitmap, int clear)
{
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    HBITMAP scratch = CreateBitmap(info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel, nullptr);
    if (!scratch)
        return FALSE;
    HDC s = OpenImageDC(scratch);
    HGDIOBJ oldBrush = SelectObject(s, BrushTbl[clear]);
    PatBlt(s, 0, 0, info.bmWidth, info.bmHeight, PATCOPY);
    SelectObject(s, oldBrush);
    BitBlt(s, 0, 0, info.bmWidth, info.bmHeight, pic, 0, 0, SRCINVERT);
    MaskOfColor(mask, s, scratch, 0, 0, info.bmWidth, info.bmHeight, RGB(0, 0, 0));  // what came out 0 is 1
    CloseImageDC(s);
    DeleteObject(scratch);
    return TRUE;
}

}  // namespace

HBITMAP GetOutlineBM(tagBMPINFO* bmp)
{
    const POINT from = bmp->from;
    const int w = bmp->to.x - from.x + 1, h = bmp->to.y - from.y + 1;
    BITMAP info{};
    GetObject(bmp->hCommitted, sizeof info, &info);
    HBITMAP lifted = w > 0 && h > 0 ? CreateBitmap(w, h, info.bmPlanes, info.bmBitsPixel, nullptr) : nullptr;
    if (!lifted) {
        MetalMsgBox(hMain, "Insufficient Memory", nullptr, MB_ICONHAND);
        return nullptr;
    }
    HDC image = OpenImageDC(bmp->hCommitted);
    HDC pic = OpenImageDC(lifted);
    BitBlt(pic, 0, 0, w, h, image, from.x, from.y, SRCCOPY);
    CloseImageDC(pic);
    OrgOutlinePos = from;
    OutlineLifted = 1;
    const int clear = GetCurrColor(1);
    if (clear >= 0 && clear < 20) {  // a solid or dithered right colour cuts; a pattern or clear copies
        HGDIOBJ old = SelectObject(image, BrushTbl[clear]);
        PatBlt(image, from.x, from.y, w, h, PATCOPY);
        SelectObject(image, old);
    }
    CloseImageDC(image);
    MarkWorkingChanged(bmp, {from.x, from.y, from.x + w, from.y + h});
    return lifted;
}

BOOL LiftOutline(tagBMPINFO* bmp)
{
    HBITMAP lifted = GetOutlineBM(bmp);
    if (!lifted)
        return FALSE;
    if (SetOutlineBM(lifted))
        return TRUE;
    BlitWhole(bmp->hCommitted, bmp->from, lifted);  // the hole is filled again
    DeleteObject(lifted);
    ForgetOutlineOrigin();
    return FALSE;
}

RECT LiftedRect()
{
    if (!OutlineLifted || !LiftedPixels())
        return {0, 0, 0, 0};
    const SIZE size = BitmapSize(LiftedPixels());
    return {OrgOutlinePos.x, OrgOutlinePos.y, OrgOutlinePos.x + size.cx, OrgOutlinePos.y + size.cy};
}

void KeepLiftedPixels()
{
    if (OutlineLifted && !hLiftedBM)
        hLiftedBM = hOrgOutlineBM;  // SetOutlineBM leaves it: it is no longer the outline's picture
}

void PutBackLifted(tagBMPINFO* bmp)
{
    if (!OutlineLifted || !LiftedPixels())
        return;
    const RECT r = LiftedRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC image = OpenImageDC(bmp->hCommitted);
    HDC pic = OpenImageDC(LiftedPixels());
    BitBlt(image, OrgOutlinePos.x, OrgOutlinePos.y, w, h, pic, 0, 0, SRCCOPY);
    CloseImageDC(pic);
    CloseImageDC(image);
}

int SetOutlineBM(HBITMAP bitmap)
{
    if (!bitmap)
        return 0;
    // The mask first: it is the smaller, and when memory runs short its message says so.
    HBITMAP mask = MakeMonoMask(bitmap, GetCurrColor(1));
    if (!mask)
        return 0;
    HBITMAP copy = CloneBitmap(bitmap);
    if (!copy) {
        DeleteObject(mask);
        return 0;
    }
    BlackenTransparent(copy, mask);
    // Only now the former outline goes: a failure above keeps it whole.
    if (hOrgOutlineBM && hOrgOutlineBM != bitmap && hOrgOutlineBM != hLiftedBM)
        DeleteObject(hOrgOutlineBM);
    if (hOutlineBM)
        DeleteObject(hOutlineBM);
    if (hOutlineMask)
        DeleteObject(hOutlineMask);
    hOrgOutlineBM = bitmap;
    hOutlineBM = copy;
    hOutlineMask = mask;
    return 1;
}

// With the outline goes its place of origin: nothing is left for Reject to put back.
void FreeOutlineBM()
{
    ForgetOutlineOrigin();
    for (HBITMAP* bitmap : {&hOrgOutlineBM, &hOutlineBM, &hOutlineMask}) {
        if (*bitmap)
            DeleteObject(*bitmap);
        *bitmap = nullptr;
    }
}

HBITMAP MakeMonoMask(HBITMAP bitmap, int clear)
{
    if (!bitmap)
        return nullptr;
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    HBITMAP mask = CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr);
    if (!mask) {
        MetalMsgBox(hMain, "Insufficient Memory to Create MASK!", nullptr, MB_ICONHAND);
        return nullptr;
    }
    HDC bits = OpenImageDC(mask);
    HDC pic = OpenImageDC(bitmap);
    const BOOL byBrush = clear >= 16 && clear < ColorTblSz && MaskByBrush(bits, pic, bitmap, clear);
    if (byBrush) {
        // done
    } else if (clear < 0 || clear >= 20) {
        PatBlt(bits, 0, 0, info.bmWidth, info.bmHeight, BLACKNESS);  // nothing transparent
    } else {
        MaskOfColor(bits, pic, bitmap, 0, 0, info.bmWidth, info.bmHeight, ColorTbl[clear]);
    }
    CloseImageDC(pic);
    CloseImageDC(bits);
    return mask;
}

void PaintOutlineBM(tagBMPINFO* bmp)
{
    if (!hOutlineBM || !hOutlineMask)
        return;
    const SIZE size = BitmapSize(hOutlineBM);
    int sx = 0, sy = 0, x = bmp->from.x, y = bmp->from.y, w = size.cx, h = size.cy;
    if (x < 0) {
        sx = -x, w += x, x = 0;
    }
    if (y < 0) {
        sy = -y, h += y, y = 0;
    }
    w = std::min(w, bmp->width - x);
    h = std::min(h, bmp->height - y);
    if (w <= 0 || h <= 0)
        return;
    HDC image = OpenImageDC(bmp->hWorking);
    HDC bits = OpenImageDC(hOutlineMask);
    HDC pic = OpenImageDC(hOutlineBM);
    BitBlt(image, x, y, w, h, bits, sx, sy, SRCAND);   // opaque pixels cleared, transparent ones kept
    BitBlt(image, x, y, w, h, pic, sx, sy, SRCPAINT);  // the outline's colours ORed in
    CloseImageDC(pic);
    CloseImageDC(bits);
    CloseImageDC(image);
    MarkWorkingChanged(bmp, {x, y, x + w, y + h});
}

void ForgetOutlineOrigin()
{
    if (hLiftedBM && hLiftedBM != hOrgOutlineBM)
        DeleteObject(hLiftedBM);
    hLiftedBM = nullptr;
    OrgOutlinePos = {-1, -1};
    OutlineLifted = 0;
}
