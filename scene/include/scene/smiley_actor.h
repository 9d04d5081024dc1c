// A smiley: an actor with one sequence of the three smiley pictures at its
// size, moved by its own task. In the bounce phase it flies straight,
// rebounds from the screen edges with a small random push and shows the
// picture of its direction; in the orbit phase its place on an ellipse
// around the logo follows from the millisecond count alone.
#pragma once

#include "scene/smiley_motion.h"
#include "scene/task_actor.h"

#include <cstdint>

class AnimSequence;

class SmileyActor : public TaskActor {
  public:
    // The actor for sequence id `id` at size 0, 1 or 2, shown at the top
    // edge at once; null when memory runs out (nothing is left behind).
    static SmileyActor* Create(Animation* stage, std::int16_t id, std::int16_t size);
    ~SmileyActor() override = default;
    void Run() override;
    // Steps taken by all smileys since start, for measurements.
    static std::uint32_t steps;

    // One step of each motion; Run does one per turn of its task.
    void BounceStep(const MotionBounds& bounds);
    void OrbitStep();

    AnimSequence* Sequence() const { return sequence; }
    std::int16_t HalfWidth() const { return halfWidth; }
    std::int16_t Id() const { return id; }
    double vx = 0;
    double vy = 0;
    double lastTime = 0;

  private:
    SmileyActor(Animation* stage, std::int16_t id);
    bool Build(std::int16_t size);

    AnimSequence* sequence = nullptr;
    std::int16_t halfWidth = 0;
    std::int16_t id;
};
