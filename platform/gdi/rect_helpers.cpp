// The rectangle helpers of the API (right and bottom edges are outside the rectangle).
#include "win/gdi.h"

void WINAPI SetRect(RECT* r, int left, int top, int right, int bottom)
{
    if (r)
        *r = {left, top, right, bottom};
}

void WINAPI SetRectEmpty(RECT* r)
{
    if (r)
        *r = {0, 0, 0, 0};
}

void WINAPI CopyRect(RECT* dest, const RECT* src)
{
    if (dest && src)
        *dest = *src;
}

// A null pointer counts as empty, and so does a rectangle whose edges meet or cross: {5, 0, 5, 10}
// has no width.
BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }

// The four edges are compared as numbers, so two empty rectangles at different places are not
// equal.
BOOL WINAPI EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* r, POINT p)
{
    // {0, 0, 10, 10} holds the point (9, 9) but not (10, 9).
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

void WINAPI OffsetRect(RECT* r, int dx, int dy)
{
    if (r)
        *r = {r->left + dx, r->top + dy, r->right + dx, r->bottom + dy};
}

void WINAPI InflateRect(RECT* r, int dx, int dy)
{
    // Negative amounts shrink the rectangle, and nothing stops the edges from crossing: {0, 0, 10,
    // 10} by -6 becomes {6, 6, 4, 4}, which IsRectEmpty reports as empty.
    if (r)
        *r = {r->left - dx, r->top - dy, r->right + dx, r->bottom + dy};
}

BOOL WINAPI IntersectRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b)
        return FALSE;
    // The overlap runs from the larger left and top to the smaller right and bottom: {0, 0, 10,
    // 10} and {5, 5, 20, 20} give {5, 5, 10, 10}. It is built in a local, so dest may be a or b.
    RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
           a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    *dest = r;
    return TRUE;
}

BOOL WINAPI UnionRect(RECT* dest, const RECT* a, const RECT* b)
{
    if (!dest || !a || !b)
        return FALSE;
    // An empty rectangle is left out altogether, or its coordinates would stretch the union.
    if (IsRectEmpty(a))
        *dest = *b;
    else if (IsRectEmpty(b))
        *dest = *a;
    else
        *dest = {a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
                 a->right > b->right ? a->right : b->right, a->bottom > b->bottom ? a->bottom : b->bottom};
    // Reached with an empty result when both inputs are empty; dest then becomes all zeros instead
    // of a copy of b.
    if (IsRectEmpty(dest)) {
        SetRectEmpty(dest);
        return FALSE;
    }
    return TRUE;
}
