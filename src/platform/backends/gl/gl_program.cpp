// Implemented: compile and link with the driver's logs in the error. Missing: binary caching.
#include "platform/backends/gl/gl_program.h"

#include <vector>

namespace platform::gl {

namespace {

// GL_INFO_LOG_LENGTH counts the terminating zero and is 0 when there is no log, so the buffer
// keeps at least one zero byte and the result is then an empty string.
std::string Log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// The caller owns the returned shader. On failure the log is read before the shader is deleted,
// because the log goes with it; `error` is left alone on success.
GLuint Compile(GLenum stage, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error =
            std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + Log(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs)
        return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    // The vertex shader has already compiled here, so it has to be released before giving up.
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion: it lives on until the program
    // goes, so BuildProgram's caller has one object to delete.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + Log(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace platform::gl
