#pragma once
// Shader programs from GLSL ES 3.00 source.
#include "platform/backends/gl/gl_api.h"

#include <string>

namespace platform::gl {

// The linked program, or 0 with `error` saying which stage failed and the driver's log.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

} // namespace platform::gl
