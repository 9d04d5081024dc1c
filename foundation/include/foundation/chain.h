// Lists whose elements carry their own links, so that objects made to live
// in one list (the stage's animation objects) need no node each. A Linkable
// is in at most one chain at a time; unlinking leaves its links as they were.
#pragma once

#include "foundation/container.h"

class Chain;

class Linkable : public Object {
  public:
    Linkable() = default;
    // A copy is a new element that belongs to no chain yet.
    Linkable(const Linkable&) : Object() {}
    Linkable& operator=(const Linkable&) { return *this; }

    Linkable* Prev() const { return prev; }
    Linkable* Next() const { return next; }

  private:
    friend class Chain;
    friend struct Links;
    Linkable* prev = nullptr;
    Linkable* next = nullptr;
};

class Chain : public Container {
  public:
    Chain() = default;
    ~Chain() override;

    // Slot 3 takes only Linkable elements; use Link for the typed form.
    Container* Add(Object* element) override;
    Object* Peek() override;
    Object* Take() override;
    // By identity: unlinks the given element itself.
    Object* Detach(const Object* object) override;
    Iterator* MakeIterator() override;

    // Links before `before` (at the tail when null); 0 done, 1 refused.
    int Link(Linkable* element, Linkable* before);
    // Unlinks the element (null does nothing) and hands it back.
    Linkable* Unlink(Linkable* element);

    Linkable* Head() const { return head; }
    Linkable* Tail() const { return tail; }

  protected:
    Linkable* head = nullptr;
    Linkable* tail = nullptr;
};

class SortedChain : public Chain {
  public:
    // Before the first element that is not less than the new one.
    Container* Add(Object* element) override;
    // The typed form of Add, for callers that hold a Linkable already: the
    // same walk without finding out what the object is.
    Container* LinkInOrder(Linkable* element);
    // Unlinks the given element itself, without deleting it.
    Container* Destroy(const Object* object) override;
    Object* Find(const Object* object) override;
    Iterator* MakeIterator() override;
};

class ChainIterator : public Iterator {
  public:
    explicit ChainIterator(Chain* chain);

    void Advance(int n) override;
    void Restart() override;
    void ToLast() override;
    void InsertHere(Object* element) override;
    bool AtFirst() const override;
    bool AtLast() const override;
    Object* Current() const override;
    Object* RemoveHere() override;

  protected:
    Chain* chain;
    Linkable* current; // null past the end
};

class SortedChainIterator : public ChainIterator {
  public:
    using ChainIterator::ChainIterator;
    std::int16_t Seek(const Object* object) override;
};
