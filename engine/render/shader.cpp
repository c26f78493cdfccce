/*
 * Builds GLSL programs for whichever GL context is current. The constructor compiles both stages
 * with the matching preamble, links them, and turns a failure at either step into a RenderError
 * carrying the driver's log. Since a throwing constructor never reaches the destructor, each
 * failure path deletes its own GL objects first.
 */
#include "engine/render/shader.h"

#include <vector>

namespace cw {

bool contextIsEs() { return !epoxy_is_desktop_gl(); }

std::string shaderPreamble(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

namespace {

// The driver's message for a shader or a program that failed (its glGet*iv and glGet*InfoLog pair).
template <class GetParameter, class GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing null and is 0 without a log; one zeroed char then
    // still reads as an empty string.
    std::vector<char> log(std::size_t(length > 1 ? length : 1));
    getLog(object, GLsizei(log.size()), nullptr, log.data());
    return log.data();
}

GLuint compile(std::string_view name, GLenum stage, std::string_view source) {
    // The preamble goes first because GLSL allows only blanks and comments before #version.
    std::string text = shaderPreamble(contextIsEs()) + std::string(source);
    const char* ptr = text.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // The log belongs to the shader object, so it is copied before the delete.
        const std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw RenderError("RENDER: shader " + std::string(name) +
                          (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GLuint makeSampler(GLenum wrap) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    // This filter needs a complete mipmap chain on the texture. While bound to a unit, the sampler
    // overrides the texture's own filter and wrap settings.
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GLint(wrap));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GLint(wrap));
    return sampler;
}

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = infoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(program_);
        throw RenderError("RENDER: shader " + std::string(name) + " does not link: " + log);
    }
}

// Needs the context the program was made in, or one sharing with it, to be current.
ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace cw
