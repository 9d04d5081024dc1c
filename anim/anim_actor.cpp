// The actor base.
#include "anim/anim_actor.h"

#include "anim/animation.h"
#include "kernel/task_kernel.h"

AnimActor::~AnimActor() {
    DeleteObjects();
}

AnimObject* AnimActor::Adopt(AnimObject* object) {
    stage->Add(object);
    owned.Add(object);
    return object;
}

void AnimActor::DeleteObjects() {
    while (!owned.IsEmpty()) {
        auto* object = static_cast<AnimObject*>(owned.Take());
        if (stage->Remove(object) == object)
            delete object;
    }
}

void AnimActor::SetAllVisible(std::int16_t flag) {
    ListIterator walk(&owned);
    for (; walk.Current(); walk.Advance(1))
        static_cast<AnimObject*>(walk.Current())->SetVisible(flag);
}

void AnimActor::Present() {
    UpdateWindow(stage->Window());
    TaskYield();
}
