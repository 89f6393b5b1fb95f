/*
 * Turns meshes, materials and shader passes into OpenGL calls, building the GL objects on first
 * use and keeping them in maps keyed by the address of the engine object. A draw finds its
 * program, brings buffers and textures up to date by comparing version numbers, uploads uniforms,
 * applies the pass state and issues the call. Repeated work is skipped by comparing with the
 * cached program, unit 0 texture, pass state, view id and material, so code that changes GL behind
 * a cache has to reset that cache. BeginFrame forgets the caches and frees objects whose owners
 * are gone, so it comes before the frame's draws. Shadow maps are a pair, one written while the
 * other is read, and BeginShadowMap needs a matching EndShadowMap to restore the target.
 */
#include "engine/render/graphics_device.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/gl_api.h"

namespace Engine::Render {

// A linked program with the uniform locations the draw code uses. A location of -1 means the
// program has no such uniform, and most uploads test for it first.
struct GraphicsDevice::Program {
    // Stays 0 when a stage fails to compile, but is set when only the link fails, so `ok` is the
    // flag that tells whether the program can draw.
    GLuint id = 0;
    bool ok = false;
    GLint objectToWorld = -1, normalMatrix = -1, viewProjection = -1, lightDir = -1, lightColor = -1;
    GLint skyColor = -1, groundColor = -1, fullScreen = -1, mainTex = -1, mainTexelSize = -1;
    GLint worldToShadow = -1, shadowStrength = -1, shadowTexel = -1, shadowNormalOffset = -1;
    bool instanced = false;  // the vertex stage reads a_instanceMatrix
    // Locations looked up by material property name. Misses are stored too, as -1, so GL is asked
    // once per name.
    std::unordered_map<std::string, GLint> locations;
    // All bits set stands for no view yet, so the first draw with any other id uploads the view's
    // uniforms.
    std::uint64_t frameId = ~0ull;           // view whose uniforms were uploaded last
    const Material* lastMaterial = nullptr;  // material uniforms last uploaded (within that frame id)
    GLint Location(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end())
            return it->second;
        GLint loc = glGetUniformLocation(id, name.c_str());
        locations.emplace(name, loc);
        return loc;
    }
};

// GL side of one mesh. The vertex array remembers the attribute layout and the index buffer, so a
// draw has to bind nothing but `vao`.
struct GraphicsDevice::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // The mesh version the buffers hold. Upload refills them when it differs, so a mesh with data
    // must report a version other than 0.
    std::uint64_t version = 0;
    GLsizei indexCount = 0;
    // Bytes of storage allocated, not bytes in use: a dynamic mesh that shrinks keeps its larger
    // buffers.
    std::size_t vboBytes = 0, iboBytes = 0;
    // Expires with the mesh. It tells a living mesh from a new one that happens to sit at the same
    // address.
    std::weak_ptr<const void> life;
};

// GL side of one texture. `fbo` is set for render textures, and `depth` for those that ask for
// depth bits; otherwise they stay 0.
struct GraphicsDevice::GpuTexture {
    GLuint texture = 0, fbo = 0, depth = 0;
    std::uint64_t version = 0;
    // Sampling as last set on the GL texture; -1 before the first time.
    int filter = -1, wrap = -1, mipmaps = -1;
    std::weak_ptr<const void> life;
};

namespace {

// ProgramFor binds locations 0 to 3 by name, but not these: the shader source has to place its
// instance inputs and occlusion at 4 to 9 itself.
constexpr GLuint kInstanceMatrixLocation = 4;  // four vec4 columns: 4 to 7
constexpr GLuint kInstanceColorLocation = 8;
// Lies past the instance inputs, so the loop that switches off 4 to 8 after an instanced draw
// leaves the mesh's occlusion array on.
constexpr GLuint kOcclusionLocation = 9;
// Material textures are numbered upwards from unit 1, so a material can bind 14 of them (units 1
// to 14) before reaching this one.
constexpr GLuint kShadowMapUnit = 15;  // the last of the 16 units GLES 3.0 guarantees

// Returns a shader the caller must delete, or 0 on failure. Errors are appended to `log`, so the
// messages of both stages end up in one report; each is cut at the buffer's 2048 bytes.
GLuint Compile(GLenum type, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The three matching arguments glTexImage2D needs to allocate storage in one format.
struct TextureLayout {
    GLint internal;
    GLenum format;
    GLenum type;
};

// Used for render textures; Texture2D pixels go up as RGBA8 whatever this returns. RGBA32 leaves
// the switch for the final return, which also catches a value outside the enum.
TextureLayout LayoutOf(TextureFormat f) {
    switch (f) {
        case TextureFormat::RGB565:
            return {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case TextureFormat::R8:
            return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::RGBA32:
            break;
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

}  // namespace

// Needs a current context on this thread. The context and version checks come first, so a refusal
// throws before any GL object has been made.
GraphicsDevice::GraphicsDevice() {
    if (!Gl::HasContext())
        throw GraphicsError("GraphicsDevice: no current OpenGL context");
    gles_ = !Gl::IsDesktop();
    // Versions are times ten: desktop 3.2 gives 32 and is refused, while ES 3.0 gives 30 and
    // passes.
    int version = Gl::Version();
    if ((gles_ && version < 30) || (!gles_ && version < 33))
        throw GraphicsError("GraphicsDevice: OpenGL " + std::string(gles_ ? "ES 3.0" : "3.3") +
                            " needed, context has " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    description_ = std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " / " +
                   reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    white_ = std::make_unique<Texture2D>(1, 1);
    // One triangle that covers the whole -1..1 square: its long edge runs from (3, -1) to (-1, 3)
    // and passes through the corner (1, 1). The UVs are (position + 1) / 2, so they reach exactly
    // 1 at the screen's edge and 2 at the far vertex.
    std::vector<Vertex> tri = {{{-1, -1, 0}, {0, 0, 1}, {0, 0}, glm::vec4(1)},
                               {{3, -1, 0}, {0, 0, 1}, {2, 0}, glm::vec4(1)},
                               {{-1, 3, 0}, {0, 0, 1}, {0, 2}, glm::vec4(1)}};
    fullScreen_ = std::make_unique<Mesh>(tri, std::vector<std::uint32_t>{0, 1, 2});
    // Refilled for each canvas batch; being dynamic, it lets Upload reuse its buffers while the
    // batch fits.
    canvasMesh_ = std::make_unique<Mesh>();
    canvasMesh_->SetDynamic(true);
    const Shader* ui = ShaderLibrary::Find("Engine/UI");
    // A copy with an address of its own. Programs are keyed by pass address, so the canvas gets
    // its own program, apart from the one for the library's pass.
    canvasPass_ = std::make_unique<ShaderPass>(ui->SubShaders()[0].passes[0]);
    canvasMaterial_ = std::make_unique<Material>(ui);
    glGenBuffers(1, &instanceBuffer_);
    glFrontFace(GL_CW);  // meshes are wound clockwise seen from the front
}

// The context must still be current. The cached structs hold bare GL names and free nothing
// themselves, so every name has to be deleted here.
GraphicsDevice::~GraphicsDevice() {
    glDeleteBuffers(1, &instanceBuffer_);
    DeleteShadowMaps();
    for (auto& [k, p] : programs_)
        if (p->id)
            glDeleteProgram(p->id);
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m->vao);
        glDeleteBuffers(1, &m->vbo);
        glDeleteBuffers(1, &m->ibo);
    }
    for (auto& [k, t] : textures_) {
        glDeleteTextures(1, &t->texture);
        if (t->fbo)
            glDeleteFramebuffers(1, &t->fbo);
        if (t->depth)
            glDeleteRenderbuffers(1, &t->depth);
    }
}

// The size is that of the default frame buffer, and TargetWidth and TargetHeight report it while
// no render texture is the target.
void GraphicsDevice::BeginFrame(int w, int h) {
    backWidth_ = w;
    backHeight_ = h;
    stats_ = {};
    // GL state may have been changed by others between frames; forget what was cached.
    currentProgram_ = 0;
    currentMainTexture_ = 0;
    stateKnown_ = false;
    // Uniform values live on in a program between frames. Forgetting the view and material makes
    // the next draw upload them again, even if a view id repeats or a new material has an old
    // one's address.
    for (auto& [pass, program] : programs_) {
        program->frameId = ~0ull;
        program->lastMaterial = nullptr;
    }
    CollectGarbage();
    SetTarget(nullptr);
}

// Frees the GL objects of meshes and textures that no longer exist. The map keys may be dangling
// pointers by now, so the loops look at the stored life token and never follow the key.
void GraphicsDevice::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second->life.expired()) {
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vbo);
            glDeleteBuffers(1, &it->second->ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->life.expired()) {
            glDeleteTextures(1, &it->second->texture);
            if (it->second->fbo)
                glDeleteFramebuffers(1, &it->second->fbo);
            if (it->second->depth)
                glDeleteRenderbuffers(1, &it->second->depth);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

int GraphicsDevice::TargetWidth() const {
    return target_ ? target_->Width() : backWidth_;
}
int GraphicsDevice::TargetHeight() const {
    return target_ ? target_->Height() : backHeight_;
}

// Keeps the pointer without owning it, so the texture must live until another target is set. Null
// selects the default frame buffer. The viewport goes back to the whole target, so a camera's
// rectangle has to be set after this call.
void GraphicsDevice::SetTarget(const RenderTexture* target) {
    target_ = target;
    if (target) {
        // The first use creates the frame buffer and then restores the old binding, so binding the
        // new target has to come after it.
        GpuTexture& t = Upload(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SetViewport({0, 0, TargetWidth(), TargetHeight()});
}

// The scissor box follows the viewport because glClear ignores the viewport; Clear switches the
// scissor test on to stay inside this rectangle.
void GraphicsDevice::SetViewport(const glm::ivec4& r) {
    glViewport(r.x, r.y, r.z, r.w);
    glScissor(r.x, r.y, r.z, r.w);
}

void GraphicsDevice::Clear(bool color, bool depth, const glm::vec4& c) {
    if (!color && !depth)
        return;
    // Limits the clear to the current viewport: with a viewport over the left half of the target,
    // the right half keeps its picture.
    glEnable(GL_SCISSOR_TEST);
    // Clears obey the write masks. If the last draw had depth writes off, the old depths would
    // survive without this.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0u) | (depth ? GL_DEPTH_BUFFER_BIT : 0u));
    stateKnown_ = false;  // the masks above changed
    glDisable(GL_SCISSOR_TEST);
}

// Builds the program on the first request and finds it by the pass's address afterwards, so a pass
// has to keep its address and its sources. A failed build is stored as well, with `ok` false, so
// it is logged once and later draws just skip it.
GraphicsDevice::Program& GraphicsDevice::ProgramFor(const ShaderPass& pass) {
    auto it = programs_.find(&pass);
    if (it != programs_.end())
        return *it->second;
    auto p = std::make_unique<Program>();
    // GLSL wants the version line before any other code, so it is put in front here and the pass
    // sources must not carry one.
    const std::string version = gles_ ? "#version 300 es\n" : "#version 330 core\n";
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, version + pass.vertexSource, log);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, version + pass.fragmentSource, log);
    if (vs && fs) {
        p->id = glCreateProgram();
        glAttachShader(p->id, vs);
        glAttachShader(p->id, fs);
        // Attribute bindings take effect at link time, so they have to precede glLinkProgram. The
        // numbers match the arrays that Upload sets up for a mesh.
        glBindAttribLocation(p->id, 0, "a_position");
        glBindAttribLocation(p->id, 1, "a_normal");
        glBindAttribLocation(p->id, 2, "a_uv");
        glBindAttribLocation(p->id, 3, "a_color");
        glLinkProgram(p->id);
        GLint ok = 0;
        glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
        if (ok) {
            p->ok = true;
        } else {
            char buf[2048];
            glGetProgramInfoLog(p->id, sizeof buf, nullptr, buf);
            log += buf;
        }
    }
    // Shaders attached to a program are merely marked for deletion here; GL keeps them until the
    // program goes.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    if (!p->ok) {
        ++failedPrograms_;
        Log::ErrorF("GraphicsDevice: shader program failed to build: {}", log);
    } else {
        p->objectToWorld = glGetUniformLocation(p->id, "qf_ObjectToWorld");
        p->normalMatrix = glGetUniformLocation(p->id, "qf_NormalMatrix");
        p->viewProjection = glGetUniformLocation(p->id, "qf_MatrixVP");
        p->lightDir = glGetUniformLocation(p->id, "qf_LightDir");
        p->lightColor = glGetUniformLocation(p->id, "qf_LightColor");
        p->skyColor = glGetUniformLocation(p->id, "qf_SkyColor");
        p->groundColor = glGetUniformLocation(p->id, "qf_GroundColor");
        p->fullScreen = glGetUniformLocation(p->id, "qf_FullScreen");
        p->mainTex = glGetUniformLocation(p->id, "_MainTex");
        p->mainTexelSize = glGetUniformLocation(p->id, "_MainTex_TexelSize");
        p->worldToShadow = glGetUniformLocation(p->id, "qf_WorldToShadow");
        p->shadowStrength = glGetUniformLocation(p->id, "qf_ShadowStrength");
        p->shadowTexel = glGetUniformLocation(p->id, "qf_ShadowTexel");
        p->shadowNormalOffset = glGetUniformLocation(p->id, "qf_ShadowNormalOffset");
        // The shadow map keeps a unit of its own: a depth sampler may not share one with colour.
        if (const GLint map = glGetUniformLocation(p->id, "qf_ShadowMap"); map >= 0) {
            // glUniform acts on the program in use, so this one is made current for a moment and
            // the cached one put back, which keeps `currentProgram_` true. The value stays in the
            // program, so setting it once is enough.
            glUseProgram(p->id);
            glUniform1i(map, static_cast<GLint>(kShadowMapUnit));
            glUseProgram(currentProgram_);
        }
        // A pass without this input yields -1, and one that has it at another location is also
        // treated as not instanced, since the arrays are fed to fixed locations.
        p->instanced =
            glGetAttribLocation(p->id, "a_instanceMatrix") == static_cast<GLint>(kInstanceMatrixLocation);
    }
    // The program is held by pointer, so the returned reference stays valid when later insertions
    // rearrange the map.
    return *programs_.emplace(&pass, std::move(p)).first->second;
}

// Makes the GL objects on first sight of a mesh and refills the buffers whenever its version has
// moved on. May leave another vertex array bound, so callers bind theirs just before drawing.
GraphicsDevice::GpuMesh& GraphicsDevice::Upload(const Mesh& mesh) {
    auto& slot = meshes_[&mesh];
    if (slot && slot->life.expired()) {  // a released mesh's address was reused
        glDeleteVertexArrays(1, &slot->vao);
        glDeleteBuffers(1, &slot->vbo);
        glDeleteBuffers(1, &slot->ibo);
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        slot->life = mesh.LifeToken();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
        // The attribute pointers and the index buffer binding below are recorded in this vertex
        // array. Each pointer also captures the array buffer bound at that moment, so the binds
        // must come before the pointer calls.
        glBindVertexArray(slot->vao);
        glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        glEnableVertexAttribArray(kOcclusionLocation);
        glVertexAttribPointer(kOcclusionLocation, 1, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, occlusion)));
    }
    GpuMesh& gm = *slot;
    if (gm.version != mesh.Version()) {
        // Brings back this mesh's index buffer, which is not bound by name below. Without it the
        // indices would be written into the buffer of whichever vertex array was bound last.
        glBindVertexArray(gm.vao);
        const GLenum usage = mesh.IsDynamic() ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        const std::size_t vb = mesh.Vertices().size() * sizeof(Vertex);
        const std::size_t ib = mesh.Indices().size() * sizeof(std::uint32_t);
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        // Dynamic meshes get new storage only when they outgrow the old. With room for 100
        // vertices, an update to 60 overwrites the front and keeps the size, and one to 120
        // reallocates. Static meshes are reallocated at exact size on each change.
        if (vb > gm.vboBytes || !mesh.IsDynamic()) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vb), mesh.Vertices().data(), usage);
            gm.vboBytes = vb;
        } else if (vb) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), mesh.Vertices().data());
        }
        if (ib > gm.iboBytes || !mesh.IsDynamic()) {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), mesh.Indices().data(), usage);
            gm.iboBytes = ib;
        } else if (ib) {
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), mesh.Indices().data());
        }
        // Draws use this count rather than the buffer size, so stale indices left behind a
        // shrunken dynamic mesh are not drawn.
        gm.indexCount = static_cast<GLsizei>(mesh.Indices().size());
        gm.version = mesh.Version();
    }
    return gm;
}

// Works in three steps: create the GL objects, send new pixels, then bring filter, wrap and
// mipmaps up to date. A texture that has not changed passes through without a GL call.
GraphicsDevice::GpuTexture& GraphicsDevice::Upload(const Texture& texture) {
    auto& slot = textures_[&texture];
    if (slot && slot->life.expired()) {
        glDeleteTextures(1, &slot->texture);
        if (slot->fbo)
            glDeleteFramebuffers(1, &slot->fbo);
        if (slot->depth)
            glDeleteRenderbuffers(1, &slot->depth);
        slot.reset();
    }
    // The two kinds differ in where pixels come from: a render texture gets empty storage once and
    // is filled by draws, a Texture2D is sent again whenever its version changes.
    const auto* rt = dynamic_cast<const RenderTexture*>(&texture);
    const auto* t2d = dynamic_cast<const Texture2D*>(&texture);
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        slot->life = texture.LifeToken();
        glGenTextures(1, &slot->texture);
        glBindTexture(GL_TEXTURE_2D, slot->texture);
        // The bind above may have displaced the texture the cache names, so the next
        // BindMainTexture must bind for real.
        currentMainTexture_ = 0;
        if (rt) {
            TextureLayout l = LayoutOf(rt->Format());
            glTexImage2D(GL_TEXTURE_2D, 0, l.internal, rt->Width(), rt->Height(), 0, l.format, l.type,
                         nullptr);
            // A render texture may be met for the first time as a draw's input while another
            // target is bound; that binding is saved here and restored below, so the draw still
            // lands in the right place.
            GLint previous = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            glGenFramebuffers(1, &slot->fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, slot->fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, slot->texture, 0);
            // Zero depth bits means no depth attachment at all. 16 is honoured as given, and any
            // other positive number gets 24.
            if (rt->DepthBits() > 0) {
                glGenRenderbuffers(1, &slot->depth);
                glBindRenderbuffer(GL_RENDERBUFFER, slot->depth);
                glRenderbufferStorage(GL_RENDERBUFFER,
                                      rt->DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                                      rt->Width(), rt->Height());
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, slot->depth);
            }
            GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
            if (status != GL_FRAMEBUFFER_COMPLETE)
                throw GraphicsError("GraphicsDevice: render texture " + std::to_string(rt->Width()) + " x " +
                                    std::to_string(rt->Height()) +
                                    " is not a complete frame buffer (status " + std::to_string(status) +
                                    ")");
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        }
    }
    GpuTexture& gt = *slot;
    const bool mipmaps = t2d && texture.Mipmaps();
    // False for render textures, whose contents must not be overwritten from the CPU side.
    const bool newPixels = t2d && gt.version != t2d->Version();
    if (newPixels) {
        glBindTexture(GL_TEXTURE_2D, gt.texture);
        currentMainTexture_ = 0;  // the unit now holds this texture, whatever was cached
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2d->Width(), t2d->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t2d->Pixels().data());
        gt.version = t2d->Version();
    }
    const int filter = static_cast<int>(texture.Filter()), wrap = static_cast<int>(texture.Wrap());
    // Sampling settings are stored in the GL texture, so they are sent when they differ from the
    // last ones; the initial -1 forces the first time. New pixels on a mipmapped texture come here
    // too, since the smaller levels still show the old image.
    if (gt.filter != filter || gt.wrap != wrap || gt.mipmaps != static_cast<int>(mipmaps) ||
        (newPixels && mipmaps)) {
        glBindTexture(GL_TEXTURE_2D, gt.texture);
        currentMainTexture_ = 0;
        const GLint magnify = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint minify = magnify;
        if (mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            minify =
                texture.Filter() == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        }
        // Must be set even without mipmaps: GL's default minifying filter expects a full chain,
        // and a texture lacking one would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
        const GLint mode = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
        gt.filter = filter;
        gt.wrap = wrap;
        gt.mipmaps = mipmaps;
    }
    return gt;
}

void GraphicsDevice::UseProgram(const Program& p) {
    if (currentProgram_ != p.id) {
        glUseProgram(p.id);
        currentProgram_ = p.id;
    }
}

// Knows about unit 0 alone. Other code that binds there has to zero `currentMainTexture_`, or a
// needed bind could be skipped.
void GraphicsDevice::BindMainTexture(unsigned texture) {
    if (currentMainTexture_ != texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        currentMainTexture_ = texture;
    }
}

// Compares the whole state at once and, on a difference, sets all of it. Clearing `stateKnown_`
// forces that, which is how Clear and the shadow pass report masks they changed directly.
void GraphicsDevice::ApplyState(const PassState& s) {
    if (stateKnown_ && s.blend == currentState_.blend && s.depthTest == currentState_.depthTest &&
        s.depthWrite == currentState_.depthWrite && s.cull == currentState_.cull)
        return;
    stateKnown_ = true;
    currentState_ = s;
    if (s.blend == BlendMode::Off) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 drawn over a target alpha of 0.5
        // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5. The other branch
        // adds colour weighted by source alpha and leaves the target's alpha as it was.
        if (s.blend == BlendMode::Alpha)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    }
    if (s.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    // Equal depths pass, so a later pass can draw again over the very surface an earlier one
    // wrote.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Makes the program current and uploads the material's values and textures. The main texture is
// the override if given, else the material's `_MainTex`, else the one-texel `white_`, so the
// sampler has something to read even with no material.
void GraphicsDevice::Bind(const Program& cp, const Material* material, const Texture* mainTexOverride) {
    auto& p = const_cast<Program&>(cp);
    UseProgram(p);
    const Texture* main =
        mainTexOverride ? mainTexOverride : (material ? material->GetTexture("_MainTex") : nullptr);
    if (!main)
        main = white_.get();
    // Upload runs even when the texture is already bound, because that is what notices changed
    // pixels or sampling. It may reset the unit 0 cache, so it must finish before the cache is
    // compared.
    BindMainTexture(Upload(*main).texture);
    if (p.mainTex >= 0)
        glUniform1i(p.mainTex, 0);
    // One texel's size followed by the size in texels: a 256 x 128 texture gives (1/256, 1/128,
    // 256, 128).
    if (p.mainTexelSize >= 0) {
        float w = static_cast<float>(main->Width()), h = static_cast<float>(main->Height());
        glUniform4f(p.mainTexelSize, 1.0f / w, 1.0f / h, w, h);
    }
    // Consecutive draws with one material skip the uploads below. A value changed on that material
    // within a view is therefore not seen until the view or the material changes.
    if (!material || (p.lastMaterial == material && !mainTexOverride))
        return;
    // An override draw is not remembered, so the next draw uploads its material in full.
    p.lastMaterial = mainTexOverride ? nullptr : material;
    for (auto& [name, value] : material->Colors()) {
        GLint loc = p.Location(name);
        if (loc >= 0)
            glUniform4fv(loc, 1, glm::value_ptr(value));
    }
    // A program keeps its uniform values from draw to draw. Without these defaults, a material
    // that lacks the property would show the value of the material drawn before it.
    if (!material->Colors().count("_Color")) {
        GLint loc = p.Location("_Color");
        if (loc >= 0)
            glUniform4f(loc, 1, 1, 1, 1);
    }
    if (!material->Colors().count("_MainTex_ST")) {  // the texture once over the mesh's UVs
        GLint loc = p.Location("_MainTex_ST");
        if (loc >= 0)
            glUniform4f(loc, 1, 1, 0, 0);
    }
    for (auto& [name, value] : material->Floats()) {
        GLint loc = p.Location(name);
        if (loc >= 0)
            glUniform1f(loc, value);
    }
    if (!material->Floats().count("_WorldUV")) {
        GLint loc = p.Location("_WorldUV");
        if (loc >= 0)
            glUniform1f(loc, 0.0f);
    }
    // Unit 0 belongs to the main texture. Textures the program does not sample are skipped without
    // using up a unit.
    int unit = 1;
    for (auto& [name, tex] : material->Textures()) {
        if (name == "_MainTex")
            continue;
        GLint loc = p.Location(name);
        if (loc < 0)
            continue;
        const GLuint id = Upload(*tex).texture;
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, id);
        glUniform1i(loc, unit);
        ++unit;
    }
    if (unit > 1)
        glActiveTexture(GL_TEXTURE0);
}

// The null pointer is an offset of 0 into the index buffer that the vertex array carries.
void GraphicsDevice::DrawGpuMesh(GpuMesh& gm) {
    glBindVertexArray(gm.vao);
    glDrawElements(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += gm.indexCount / 3;
}

// Prepares a program for a scene mesh. View uniforms go up once per program and view id, so two
// views drawn in one frame need different ids.
void GraphicsDevice::BindMeshDraw(Program& p, const Material& material, const FrameUniforms& frame) {
    // An id of 0 is never taken as already seen: draws with it upload the view's uniforms every
    // time.
    const bool newView = p.frameId != frame.id || frame.id == 0;
    if (newView) {
        p.frameId = frame.id;
        p.lastMaterial = nullptr;  // a new view may follow changed material values
    }
    // Has to come before the uniform calls below, which write to whichever program is current, and
    // after the reset above, which makes it send the material again.
    Bind(p, &material, nullptr);
    if (newView) {
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
        if (p.lightDir >= 0)
            glUniform3fv(p.lightDir, 1, glm::value_ptr(frame.lightDirection));
        if (p.lightColor >= 0)
            glUniform3fv(p.lightColor, 1, glm::value_ptr(frame.lightColor));
        if (p.skyColor >= 0)
            glUniform3fv(p.skyColor, 1, glm::value_ptr(frame.skyColor));
        if (p.groundColor >= 0)
            glUniform3fv(p.groundColor, 1, glm::value_ptr(frame.groundColor));
        if (p.fullScreen >= 0)
            glUniform1f(p.fullScreen, 0.0f);
        if (p.worldToShadow >= 0)
            glUniformMatrix4fv(p.worldToShadow, 1, GL_FALSE, glm::value_ptr(frame.worldToShadow));
        if (p.shadowStrength >= 0)
            glUniform1f(p.shadowStrength, frame.shadowStrength);
        if (p.shadowTexel >= 0)
            glUniform2f(p.shadowTexel, frame.shadowTexel, frame.shadowTexel);
        if (p.shadowNormalOffset >= 0)
            glUniform1f(p.shadowNormalOffset, frame.shadowNormalOffset);
    }
}

// Lets a program written for instancing serve a single draw. With their arrays disabled, the
// instance inputs read these constant values: one matrix column per location, and white as the
// instance colour.
void GraphicsDevice::SetInstanceConstants(const Program& p, const glm::mat4& objectToWorld) {
    if (!p.instanced)
        return;
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttrib4fv(kInstanceMatrixLocation + c, glm::value_ptr(objectToWorld[static_cast<int>(c)]));
    glVertexAttrib4f(kInstanceColorLocation, 1.0f, 1.0f, 1.0f, 1.0f);
}

void GraphicsDevice::Draw(const Mesh& mesh, const Material& material, const ShaderPass& pass,
                          const PassState& state, const glm::mat4& objectToWorld,
                          const FrameUniforms& frame) {
    if (mesh.IsEmpty())
        return;
    // A program that failed to build was logged at that time, so its draws drop out silently here.
    Program& p = ProgramFor(pass);
    if (!p.ok)
        return;
    GpuMesh& gm = Upload(mesh);
    BindMeshDraw(p, material, frame);
    SetInstanceConstants(p, objectToWorld);
    if (p.objectToWorld >= 0)
        glUniformMatrix4fv(p.objectToWorld, 1, GL_FALSE, glm::value_ptr(objectToWorld));
    if (p.normalMatrix >= 0) {
        // The inverse transpose keeps normals perpendicular under uneven scale. With scale (2, 1,
        // 1), the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface
        // direction (1, -1, 0), now (2, -1, 0). Lengths are not kept, and a zero scale on an axis
        // has no inverse.
        glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(objectToWorld)));
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
    }
    ApplyState(state);
    DrawGpuMesh(gm);
}

// Builds the program if it is new, so the first question about a pass costs a compile.
bool GraphicsDevice::CanInstance(const ShaderPass& pass) {
    const Program& p = ProgramFor(pass);
    return p.ok && p.instanced;
}

// Draws `count` copies of one mesh in one call. The pass must satisfy CanInstance, otherwise
// nothing is drawn. The instances are copied into a GL buffer, so the caller may reuse its array
// as soon as this returns.
void GraphicsDevice::DrawInstanced(const Mesh& mesh, const Material& material, const ShaderPass& pass,
                                   const PassState& state, const InstanceData* instances, int count,
                                   bool colorFromInstances, const FrameUniforms& frame) {
    if (mesh.IsEmpty() || count <= 0)
        return;
    Program& p = ProgramFor(pass);
    if (!p.ok || !p.instanced)
        return;
    GpuMesh& gm = Upload(mesh);
    BindMeshDraw(p, material, frame);
    // The instances then already carry the material's colour, so `_Color` is made white to keep it
    // from being applied twice.
    if (colorFromInstances) {
        const GLint color = p.Location("_Color");
        if (color >= 0)
            glUniform4f(color, 1.0f, 1.0f, 1.0f, 1.0f);
        p.lastMaterial = nullptr;  // the material's own colour is not what the program holds now
    }
    ApplyState(state);
    // The instance arrays below are recorded in the mesh's own vertex array, so it must be bound
    // before they are set up.
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphans last draw's storage, so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(InstanceData) * static_cast<std::size_t>(count)), instances,
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(InstanceData);
    // A matrix input takes four locations, one per column of 16 bytes; column 2 is read from
    // location 6, 32 bytes into the matrix.
    for (GLuint c = 0; c < 4; ++c) {
        const GLuint location = kInstanceMatrixLocation + c;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(offsetof(InstanceData, objectToWorld) + c * sizeof(glm::vec4)));
        // Steps to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
    glEnableVertexAttribArray(kInstanceColorLocation);
    glVertexAttribPointer(kInstanceColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(InstanceData, color)));
    glVertexAttribDivisor(kInstanceColorLocation, 1);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, count);
    // Counts as one call but with all its triangles: 36 indices drawn 50 times add 12 * 50 = 600.
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long>(gm.indexCount / 3) * count;
    // The mesh's own draws read these inputs as constants again.
    for (GLuint location = kInstanceMatrixLocation; location <= kInstanceColorLocation; ++location)
        glDisableVertexAttribArray(location);
}

// Covers the current target with `source`, using the given pass of the material's first
// sub-shader, or the built-in blit when there is no material. A pass index out of range draws
// nothing. The source replaces the material's own `_MainTex`.
void GraphicsDevice::DrawFullScreen(const Texture& source, const Material* material, int pass) {
    static const ShaderPass* blit = &ShaderLibrary::Find("Engine/Blit")->SubShaders()[0].passes[0];
    const ShaderPass* sp = blit;
    if (material) {
        const Shader* shader = material->GetShader();
        if (!shader || shader->SubShaders().empty())
            return;  // a material without a shader draws nothing
        const auto& passes = shader->SubShaders()[0].passes;
        if (pass < 0 || pass >= static_cast<int>(passes.size()))
            return;
        sp = &passes[static_cast<std::size_t>(pass)];
    }
    Program& p = ProgramFor(*sp);
    if (!p.ok)
        return;
    GpuMesh& gm = Upload(*fullScreen_);
    // The source must not stay bound as the target it is read from.
    Bind(p, material, &source);
    // The triangle is already in clip space, so every transform is the identity.
    const glm::mat4 identity(1.0f);
    const glm::mat3 identity3(1.0f);
    if (p.objectToWorld >= 0)
        glUniformMatrix4fv(p.objectToWorld, 1, GL_FALSE, glm::value_ptr(identity));
    if (p.viewProjection >= 0)
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    if (p.normalMatrix >= 0)
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
    if (p.fullScreen >= 0)
        glUniform1f(p.fullScreen, 1.0f);
    SetInstanceConstants(p, identity);
    // Only blending is taken from the pass. Depth is neither tested nor written, and culling must
    // be off because the triangle is wound counter-clockwise, which the constructor's front-face
    // setting makes a back face.
    ApplyState({sp->blend, false, false, CullMode::Off});
    DrawGpuMesh(gm);
}

// Takes three vertices per triangle in target pixels, origin bottom-left. Batches blend over what
// is there in call order, as depth is not used.
void GraphicsDevice::DrawCanvasTriangles(const std::vector<Vertex>& vertices, const Texture* texture) {
    if (vertices.empty())
        return;
    // The vertices come unshared, so the indices simply count 0, 1, 2 and so on; they exist
    // because the mesh path draws by index.
    std::vector<std::uint32_t> indices(vertices.size());
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint32_t>(i);
    canvasMesh_->SetData(vertices, std::move(indices));
    Program& p = ProgramFor(*canvasPass_);
    if (!p.ok)
        return;
    GpuMesh& gm = Upload(*canvasMesh_);
    Bind(p, canvasMaterial_.get(), texture ? texture : white_.get());
    const float w = static_cast<float>(TargetWidth()), h = static_cast<float>(TargetHeight());
    // Maps 0..w and 0..h to -1..1. At a width of 800, x = 400 gives 400 * 2 / 800 - 1 = 0 and x =
    // 800 gives 1.
    glm::mat4 proj(1.0f);
    proj[0][0] = 2.0f / w;
    proj[1][1] = 2.0f / h;
    proj[3][0] = -1.0f;
    proj[3][1] = -1.0f;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(proj));
    ApplyState({BlendMode::Alpha, false, false, CullMode::Off});
    DrawGpuMesh(gm);
}

// Prepares the spare map for depth-only draws, remaking both maps when the size changes. `target_`
// is left alone so that EndShadowMap can return to it; target changes and reads have to wait until
// then.
void GraphicsDevice::BeginShadowMap(int size) {
    if (size != shadowSize_) {
        DeleteShadowMaps();
        for (ShadowMap& map : shadowMaps_) {
            glGenTextures(1, &map.texture);
            // Working on the shadow unit leaves unit 0's binding, and so its cache, untouched.
            glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
            glBindTexture(GL_TEXTURE_2D, map.texture);
            // 16 bits resolve millimetres over the light's depth range, at half the memory of 24.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_SHORT, nullptr);
            // Linear filtering of a compared depth texture gives four compares blended in hardware.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            // Lit where the receiver is no farther from the light than the nearest caster.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glActiveTexture(GL_TEXTURE0);
            glGenFramebuffers(1, &map.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, map.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
            // There is no colour attachment, so colour output and reading are turned off; desktop
            // GL may otherwise call the frame buffer incomplete.
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
            const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
            if (status != GL_FRAMEBUFFER_COMPLETE)
                throw GraphicsError("GraphicsDevice: shadow map " + std::to_string(size) +
                                    " is not a complete frame buffer (status " + std::to_string(status) +
                                    ")");
        }
        shadowSize_ = size;
        // A finished map waiting to be read was deleted with the old pair, so there is nothing
        // left to swap to.
        shadowPending_ = false;
    }
    // Into the map lit draws do not read: drawing it never waits for draws still reading the other.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowMaps_[1 - shadowRead_].fbo);
    SetViewport({0, 0, size, size});
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    stateKnown_ = false;  // the depth mask above
    // Pushes stored depths a little away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves. It stays on until EndShadowMap.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
}

// With `readNow`, lit draws from here on use the new map. Otherwise they keep reading the earlier
// one until ReadLatestShadowMap is called.
void GraphicsDevice::EndShadowMap(bool readNow) {
    glDisable(GL_POLYGON_OFFSET_FILL);
    shadowPending_ = true;
    if (readNow)
        ReadLatestShadowMap();
    // Rebinds the interrupted target and sets the viewport to all of it, so a smaller camera
    // rectangle has to be set again.
    SetTarget(target_);
}

// Swaps the roles of the two maps. The pending flag makes a second call do nothing; without it,
// that call would swap back to the older map.
void GraphicsDevice::ReadLatestShadowMap() {
    if (!shadowPending_)
        return;
    shadowPending_ = false;
    shadowRead_ = 1 - shadowRead_;
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    // Programs had their shadow sampler pointed at this unit when built, so changing the binding
    // is enough to switch them all.
    glBindTexture(GL_TEXTURE_2D, shadowMaps_[shadowRead_].texture);
    glActiveTexture(GL_TEXTURE0);
}

void GraphicsDevice::DeleteShadowMaps() {
    for (ShadowMap& map : shadowMaps_) {
        if (map.fbo)
            glDeleteFramebuffers(1, &map.fbo);
        if (map.texture)
            glDeleteTextures(1, &map.texture);
        map = {};
    }
    // No longer matches a real size, so the next BeginShadowMap creates the maps afresh.
    shadowSize_ = 0;
}

// Returns RGBA bytes, bottom row first, 4 per pixel: a 64 x 32 rectangle gives 8192. Width and
// height must not be negative, as they are converted to unsigned sizes. A null target reads the
// default frame buffer.
std::vector<std::uint8_t> GraphicsDevice::ReadPixels(const RenderTexture* target, const glm::ivec4& r) {
    const RenderTexture* previous = target_;
    if (target != previous)
        SetTarget(target);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(r.z) * static_cast<std::size_t>(r.w) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Waits for all queued drawing to end, so a read stalls the frame.
    glFinish();
    glReadPixels(r.x, r.y, r.z, r.w, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // Going back through SetTarget widens the viewport to the whole target, so a partial one is
    // lost.
    if (target != previous)
        SetTarget(previous);
    return out;
}

}  // namespace Engine::Render
