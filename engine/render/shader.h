#pragma once
// A linked GLSL program. Sources are written once, without a #version line; the line is chosen for
// the context that is current (GLSL 3.30 core on desktop, GLSL ES 3.00 with high precision on a
// phone), so the same text runs on both.
#include <stdexcept>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace cw {

class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the current context is OpenGL ES.
bool contextIsEs();

// The first lines of every shader for that API.
std::string shaderPreamble(bool es);

// A sampler with trilinear filtering and the given wrap mode on both axes; the caller deletes it.
GLuint makeSampler(GLenum wrap);

class ShaderProgram {
public:
    // Compiles and links for the current context; throws RenderError naming `name` and the driver's log.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // Location of a uniform; -1 (ignored by glUniform) when the driver optimised it away.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

}  // namespace cw
