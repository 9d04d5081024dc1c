// The base of everything that moves animation objects over time. An actor
// owns the objects it shows, puts them on its stage, shows or hides them
// together, deletes them with itself, and ends every motion step with
// Present: bring the screen up to date, then let the other tasks run.
#pragma once

#include "foundation/list.h"

class AnimObject;
class Animation;

class AnimActor : public Object {
  public:
    explicit AnimActor(Animation* stage) : stage(stage) {}
    AnimActor(const AnimActor&) = delete;
    AnimActor& operator=(const AnimActor&) = delete;
    ~AnimActor() override;

    // Puts the object on the stage and takes ownership of it.
    AnimObject* Adopt(AnimObject* object);
    // Takes every owned object off the stage and deletes it; one that is no
    // longer on this stage is only dropped from the list.
    void DeleteObjects();
    void SetAllVisible(std::int16_t flag);
    // Paints what was invalidated until now, then yields to the other tasks.
    void Present();

    Animation* Stage() const { return stage; }
    const List& Owned() const { return owned; }

  protected:
    List owned;
    Animation* stage;
};
