/* The Windows 3.1 API as this layer provides it.
 *
 * Programs and resource scripts include this one header. Resource scripts see
 * only the #defines: everything else sits under #ifndef RC_INVOKED in the
 * companion headers. Declarations follow the public API documentation; widths
 * follow Windows 3.1 except where a host pointer has to fit (see win16/types.h). */
#ifndef WIN16_WINDOWS_H
#define WIN16_WINDOWS_H

#include <win16/gdi.h>
#include <win16/kernel.h>
#include <win16/types.h>
#include <win16/user.h>

#endif
