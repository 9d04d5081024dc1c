// Cooperation with the Windows host through the multiplex interrupt 2Fh: which
// Windows runs us, critical sections in which enhanced mode does not switch
// our virtual machine away, and giving up the rest of a time slice.
#pragma once

#include <windows.h>

// Results of HostDetect: the Windows version (0x030A for 3.10) and mode
// (2 standard, 3 enhanced, 0 none known).
extern WORD hostVersion;
extern WORD hostMode;
// Nesting depth of HostEnterCritical.
extern SHORT criticalDepth;

// Start-up routine: finds the Windows version and mode.
void HostDetect();
// Only the outermost enter and leave reach Windows.
void HostEnterCritical();
void HostLeaveCritical();
void HostReleaseSlice();
void HostReleaseSlices(WORD count);
// Gives up two slices, stepping out of a critical section for them.
void HostIdle();
// Gives up two slices unless a critical section is open.
void HostIdleOutsideCritical();

// The interrupt the services issue; the layer's Win16Int2F unless replaced,
// so that the answers of other Windows versions and modes can be tried.
using HostInterrupt = void (*)(WIN16REGS* regs);
// Returns the interrupt that was in use.
HostInterrupt HostUseInterrupt(HostInterrupt interrupt);
