// The OpenGL 3.3 core entry points the desktop client calls, straight from the system libGL
// (Mesa exports every core function, so no loader is needed). Only the desktop client includes it.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
