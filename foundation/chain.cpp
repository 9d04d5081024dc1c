// Chain, SortedChain and their iterators.
#include "foundation/chain.h"

#include "foundation/links.h"

namespace {

// Chains hold only Linkables; anything else is refused rather than
// reinterpreted.
Linkable* AsLinkable(const Object* object) {
    return dynamic_cast<Linkable*>(const_cast<Object*>(object));
}

} // namespace

Chain::~Chain() {
    Chain::Flush();
}

int Chain::Link(Linkable* element, Linkable* before) {
    if (!element || count >= MAX_COUNT)
        return 1;
    Links::Insert(head, tail, element, before);
    ++count;
    return 0;
}

Linkable* Chain::Unlink(Linkable* element) {
    // An element that is not linked here would corrupt the ends and count.
    if (!element || (element->prev ? element->prev->next != element : head != element))
        return nullptr;
    Links::Remove(head, tail, element);
    --count;
    return element;
}

Container* Chain::Add(Object* element) {
    Link(AsLinkable(element), nullptr);
    return this;
}

Object* Chain::Peek() {
    return head;
}

Object* Chain::Take() {
    return Unlink(head);
}

Object* Chain::Detach(const Object* object) {
    return Unlink(AsLinkable(object));
}

Iterator* Chain::MakeIterator() {
    return new (std::nothrow) ChainIterator(this);
}

Container* SortedChain::Add(Object* object) {
    return LinkInOrder(AsLinkable(object));
}

Container* SortedChain::LinkInOrder(Linkable* element) {
    if (!element)
        return this;
    Linkable* before = head;
    while (before && before->Compare(element) < 0)
        before = before->Next();
    Link(element, before);
    return this;
}

Container* SortedChain::Destroy(const Object* object) {
    Unlink(AsLinkable(object));
    return this;
}

Object* SortedChain::Find(const Object* object) {
    return Links::SortedFind(head, object, [](Linkable* element) { return element; });
}

Iterator* SortedChain::MakeIterator() {
    return new (std::nothrow) SortedChainIterator(this);
}

ChainIterator::ChainIterator(Chain* owner) : chain(owner), current(owner->Head()) {
}

void ChainIterator::Advance(int n) {
    for (; n > 0 && current; --n)
        current = current->Next();
    for (; n < 0 && current; ++n)
        current = current->Prev();
}

void ChainIterator::Restart() {
    current = chain->Head();
}

void ChainIterator::ToLast() {
    current = chain->Tail();
}

void ChainIterator::InsertHere(Object* element) {
    chain->Link(AsLinkable(element), current);
}

bool ChainIterator::AtFirst() const {
    return current == chain->Head();
}

bool ChainIterator::AtLast() const {
    return current == chain->Tail();
}

Object* ChainIterator::Current() const {
    return current;
}

Object* ChainIterator::RemoveHere() {
    Linkable* element = current;
    if (!element)
        return nullptr;
    current = element->Next();
    return chain->Unlink(element);
}

std::int16_t SortedChainIterator::Seek(const Object* object) {
    return SortedSeek(object);
}
