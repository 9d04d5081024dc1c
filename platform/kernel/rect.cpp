// The rectangle helpers of USER on 16-bit half-open rectangles: right and
// bottom are outside, so a rectangle with right <= left or bottom <= top is
// empty.
#include <windows.h>

namespace {

SHORT S(int v) {
    return SHORT(v);
}
bool Empty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

void WINAPI SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (r)
        *r = RECT{S(left), S(top), S(right), S(bottom)};
}

void WINAPI SetRectEmpty(LPRECT r) {
    if (r)
        *r = RECT{0, 0, 0, 0};
}

void WINAPI CopyRect(LPRECT to, LPCRECT from) {
    if (to && from)
        *to = *from;
}

BOOL WINAPI IsRectEmpty(LPCRECT r) {
    return !r || Empty(*r);
}

BOOL WINAPI IntersectRect(LPRECT to, LPCRECT a, LPCRECT b) {
    if (!to || !a || !b)
        return FALSE;
    RECT r{a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
           a->right < b->right ? a->right : b->right,
           a->bottom < b->bottom ? a->bottom : b->bottom};
    if (Empty(*a) || Empty(*b) || Empty(r)) {
        *to = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *to = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT to, LPCRECT a, LPCRECT b) {
    if (!to || !a || !b)
        return FALSE;
    if (Empty(*a) && Empty(*b)) {
        *to = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (Empty(*a)) {
        *to = *b;
        return TRUE;
    }
    if (Empty(*b)) {
        *to = *a;
        return TRUE;
    }
    *to = RECT{a->left < b->left ? a->left : b->left, a->top < b->top ? a->top : b->top,
               a->right > b->right ? a->right : b->right,
               a->bottom > b->bottom ? a->bottom : b->bottom};
    return TRUE;
}

void WINAPI OffsetRect(LPRECT r, int dx, int dy) {
    if (r)
        *r = RECT{S(r->left + dx), S(r->top + dy), S(r->right + dx), S(r->bottom + dy)};
}

void WINAPI InflateRect(LPRECT r, int dx, int dy) {
    if (r)
        *r = RECT{S(r->left - dx), S(r->top - dy), S(r->right + dx), S(r->bottom + dy)};
}

BOOL WINAPI PtInRect(LPCRECT r, POINT p) {
    return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}
