#pragma once
// The one place the GL ES 3 headers come in (WebGL2 takes the same calls and shaders).
#include <GLES3/gl3.h>
