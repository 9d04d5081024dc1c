// Doubly linked lists of separately allocated nodes, so that any Object can
// be an element (the scene keeps its actors in one). List hands elements out
// from the front; SortedList keeps them in ascending Compare order.
#pragma once

#include "foundation/container.h"

class List;

// A plain record of four pointers; freeing a node that still holds an
// element deletes the element.
struct ListNode {
    List* list;
    ListNode* prev;
    ListNode* next;
    Object* element;
};

class List : public Container {
  public:
    List() = default;
    ~List() override;

    Container* Add(Object* element) override;
    Object* Peek() override;
    Object* Take() override;
    Iterator* MakeIterator() override;

    // Links a new node before `before` (at the tail when null); 0 done, 1
    // when no node could be allocated (the element stays the caller's).
    int Insert(Object* element, ListNode* before);
    // Unlinks and frees the node and hands its element over, not deleted.
    Object* Remove(ListNode* node);

    ListNode* Head() const { return head; }
    ListNode* Tail() const { return tail; }

  protected:
    // Puts an existing node at the tail again (used to reorder).
    void Relink(ListNode* node);

    ListNode* head = nullptr;
    ListNode* tail = nullptr;
};

class SortedList : public List {
  public:
    // Before the first element that is not less than the new one, so a new
    // element goes before the ones equal to it.
    Container* Add(Object* element) override;
    Container* Destroy(const Object* object) override;
    Object* Find(const Object* object) override;
    Iterator* MakeIterator() override;
};

class ListIterator : public Iterator {
  public:
    explicit ListIterator(List* list);

    void Advance(int n) override;
    void Restart() override;
    void ToLast() override;
    void InsertHere(Object* element) override;
    bool AtFirst() const override;
    bool AtLast() const override;
    Object* Current() const override;
    Object* RemoveHere() override;

  protected:
    List* list;
    ListNode* current; // null past the end
};

class SortedListIterator : public ListIterator {
  public:
    using ListIterator::ListIterator;
    // Stops at the first element not less than `object`; 1 only when equal.
    std::int16_t Seek(const Object* object) override;
};
