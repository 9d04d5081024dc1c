// The walk over the command line: "-" or "/" followed by c or C shows the
// About box, by s or S runs the saver; options run at once, in order, and a
// line without a recognised option runs the saver.
#pragma once

// What the options do; the program gives ShowAboutBox and RunSaver.
struct CommandActions {
    void (*about)(void* context);
    void (*saver)(void* context);
    void* context;
};

// Carries out the line; the number of recognised options (0 means the
// saver ran once for want of one).
int WalkCommandLine(const char* line, const CommandActions& actions);
