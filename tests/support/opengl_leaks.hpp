#pragma once

// Mesa's OpenGL keeps a little memory it never frees, and unloads its driver
// before LeakSanitizer looks, so the sanitizer build would report it with no
// name to suppress it by. What is allocated on this thread while one of these
// lives is not counted as a leak; every other check of the sanitizers goes on.
// Tests keep it to the making of an OpenGL renderer and its first frame.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
using OpenGlLeaksIgnored = __lsan::ScopedDisabler;
#else
struct [[maybe_unused]] OpenGlLeaksIgnored
{
};
#endif
