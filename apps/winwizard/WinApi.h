// The Windows API as this front end includes it. <windows.h> defines
// MessageBox as a macro (MessageBoxW), which would rename the method of the
// same name of the host's user interface in some files and not in others;
// the front end calls MessageBoxW by its own name.
#pragma once

#include <windows.h>

#undef MessageBox
