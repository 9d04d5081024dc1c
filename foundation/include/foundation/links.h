// The doubly linked bookkeeping that List (over its nodes) and Chain (over
// the elements themselves) share, and the sorted walk both sorted forms use.
// A link is any record with `prev` and `next` pointers of its own type.
#pragma once

#include "foundation/object.h"

struct Links {
    // Puts `link` before `before`, or at the tail when that is null.
    template <typename Link>
    static void Insert(Link*& head, Link*& tail, Link* link, Link* before) {
        link->next = before;
        link->prev = before ? before->prev : tail;
        if (link->prev)
            link->prev->next = link;
        else
            head = link;
        if (before)
            before->prev = link;
        else
            tail = link;
    }

    // Takes `link` out of the list; its own pointers are left as they were.
    template <typename Link> static void Remove(Link*& head, Link*& tail, Link* link) {
        if (link->prev)
            link->prev->next = link->next;
        else
            head = link->next;
        if (link->next)
            link->next->prev = link->prev;
        else
            tail = link->prev;
    }

    // From `link` on, the first one whose element compares 0 with `object`;
    // null once an element compares greater (the rest is greater still).
    template <typename Link, typename ElementOf>
    static Link* SortedFind(Link* link, const Object* object, ElementOf elementOf) {
        if (!object)
            return nullptr;
        for (; link; link = link->next) {
            std::int16_t order = elementOf(link)->Compare(object);
            if (order == 0)
                return link;
            if (order > 0)
                break;
        }
        return nullptr;
    }
};
