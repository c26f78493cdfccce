#pragma once
// The web build's OpenGL header: the browser's WebGL 2 is OpenGL ES 3.0, called directly, so the
// renderer's GL code and its ES 3.0 shader path serve unchanged where the desktop loads GL through
// libepoxy.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
