// The scene the saver shows: an animation window filling the blanking
// window, a black and a white background and the logo on its stage, six
// smiley actors, and a task that alternates forever between the bounce
// phase (black, smileys flying) and the orbit phase (white, the logo, the
// smileys circling it), each of random length.
#pragma once

#include "foundation/list.h"
#include "kernel/task_object.h"

#include <windows.h>

#include <cstdint>

class Animation;
class AnimObject;

// Property ids of the scene's objects.
enum SceneId : std::int16_t {
    SCENE_BLACK = 1,
    SCENE_WHITE = 2,
    SCENE_FIRST_SMILEY = 10,
    SCENE_LAST_SMILEY = 15,
    SCENE_SMALL_LOGO = 640,
    SCENE_LARGE_LOGO = 800,
};

class SmileyScene : public Object, public TaskObject {
  public:
    // Creates the animation window as a child of `parent` (not shown yet),
    // installs `inputProc` as its window procedure, keeping the one it
    // replaces in `*replaced`, takes its stage, and creates the scene's
    // task, which builds the picture at its first turn.
    SmileyScene(HWND parent, WNDPROC inputProc, WNDPROC* replaced);
    SmileyScene(const SmileyScene&) = delete;
    SmileyScene& operator=(const SmileyScene&) = delete;
    // Deletes the actors (their tasks end first), destroys the window with
    // its stage and the objects on it, ends the scene's task, and purges the
    // shared smiley pictures, which were built for this stage's palette.
    ~SmileyScene() override;

    void Resize(std::int16_t width, std::int16_t height);
    // SetVisible (flag) on each smiley sequence still on the stage, then
    // paints the change at once.
    void ShowSmileys(std::int16_t flag);
    void Run() override;

    HWND Window() const { return window; }
    Animation* Stage() const { return stage; }
    List& Actors() { return actors; }

  private:
    // Builds the backgrounds, the logo and the actors.
    void Build();
    AnimObject* Find(std::int16_t id) const;

    HWND window = nullptr;
    Animation* stage = nullptr;
    List actors;
    AnimObject* white = nullptr;
    AnimObject* logo = nullptr;
};
