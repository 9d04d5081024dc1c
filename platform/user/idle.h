// The host's turn in the program's message loop.
//
// An empty PeekMessage or a GetMessage that finds nothing is where Windows
// lets the rest of the system run; here the host reads the display's input,
// plays due script events, presents the screen, checks the time limit, waits
// for the next frame when waiting costs the program nothing, and advances
// the virtual clock. Only the main stack does this: the program's own tasks
// run on stacks of their own and never reach the display.
#pragma once

namespace win16 {

bool OnMainStack();
// Display input and due script events become messages; false when nothing
// came, so that nothing changed for the program.
bool IdleCollectInput();
// A PeekMessage found a message (false) or none (true).
void IdleNotePoll(bool empty);
// After an empty PeekMessage.
void IdleAfterEmptyPeek();
// GetMessage has nothing to return: wait for input, a script event or a frame.
void IdleBlock();

} // namespace win16
