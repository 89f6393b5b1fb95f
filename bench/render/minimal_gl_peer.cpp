// The smallest program of our own that does what the game does before its first picture:
// open an SDL2 window (offscreen driver) with a GL 3.3 core context, build one shader, draw
// one triangle, read the frame back and exit. The first-frame benchmark compares against it.
#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <initializer_list>
#include <utility>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("peer", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
    if (!w)
        return 2;
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c)
        return 3;
    const char* vs =
        "#version 330 core\nlayout(location=0) in vec2 p; void main(){ gl_Position = vec4(p, 0.0, 1.0); }";
    const char* fs = "#version 330 core\nout vec4 o; void main(){ o = vec4(1.0, 0.5, 0.0, 1.0); }";
    GLuint prog = glCreateProgram();
    for (auto [type, src] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint s = glCreateShader(type);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        glAttachShader(prog, s);
    }
    glLinkProgram(prog);
    const float tri[] = {-1, -1, 3, -1, -1, 3};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glViewport(0, 0, 540, 960);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(prog);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    unsigned char px[4] = {};
    glReadPixels(270, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    SDL_GL_SwapWindow(w);
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return px[0] == 255 ? 0 : 4;
}
