#include <engine/picture.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include "gl_context.h"
#include "texture_storage.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace eng {

const BlendFunc BlendFunc::Premultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::Additive{GL_ONE, GL_ONE};
const BlendFunc BlendFunc::Erase{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};

namespace {

// Textures hold premultiplied colour; the vertex colour comes straight and is premultiplied here,
// so a half-transparent white tint halves every channel of the picture.
const char* kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_unit;
uniform vec4 u_proj;
varying highp vec2 v_uv;
varying vec4 v_color;
varying float v_unit;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_unit = a_unit;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";

// Texture coordinates in high precision where there is one: on an atlas page 2048 texels wide,
// half precision would miss a picture's texels by up to one. A batch draws from up to eight
// textures, one per unit; each quad names its unit (GL ES 2 cannot index samplers by a varying).
// The choice of unit is made for `units` units only: software GL drivers run the whole chain for
// every fragment, so a batch of one texture (most of them) gets a program without any choice.
std::string fragmentShader(int units) {
    std::string src = R"(
precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_uv;
#else
varying vec2 v_uv;
#endif
varying vec4 v_color;
varying float v_unit;
)";
    for (int u = 0; u < units; ++u) src += "uniform sampler2D u_tex" + std::to_string(u) + ";\n";
    src += "vec4 texel() {\n";
    for (int u = 0; u + 1 < units; ++u)
        src += "    if (v_unit < " + std::to_string(u) + ".5) return texture2D(u_tex" + std::to_string(u) + ", v_uv);\n";
    src += "    return texture2D(u_tex" + std::to_string(units - 1) + ", v_uv);\n}\n";
    src += "void main() {\n    gl_FragColor = texel() * v_color;\n}\n";
    return src;
}

constexpr int kMaxUnits = 8;
// One program for batches of up to 1, 2, 4 and 8 textures.
constexpr int kPrograms = 4;
constexpr int unitsOfProgram(int i) { return 1 << i; }

// Every program takes its attributes at the same places, so one vertex layout serves them all.
enum Attribute : GLuint { kPos = 0, kUv = 1, kColor = 2, kUnit = 3 };

// What the vertex buffer holds: a vertex and the texture unit of its quad.
struct BatchVertex {
    Vertex v;
    float unit;
};

constexpr size_t kMaxQuads = 4096;  // 16384 vertices: well inside 16-bit indices

// A run of quads from one texture that covers at least this many pixels is drawn on its own,
// through the one-texture program: a software driver samples every unit of a program at every
// fragment, so four textures in one call cost four times the fill of four calls. Smaller runs
// next to each other (small pictures taking turns) share one call choosing per quad, since each
// call costs the main thread and the driver some too. A batch that changes texture more often
// than kMaxRunsDrawnApart times draws only its very big runs apart (a background, a whole
// character) and each stretch between them in one call: a list of many pictures from a few pages
// would otherwise cost a call per picture, and a big picture in a choosing call its fill again
// for every unit.
constexpr float kPixelsDrawnApart = 64 * 64;
constexpr size_t kMaxRunsDrawnApart = 8;
constexpr float kPixelsAlwaysDrawnApart = 256 * 256;

GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "renderer: shader does not compile: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint link(GLuint vs, GLuint fs) {
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, kPos, "a_pos");
    glBindAttribLocation(program, kUv, "a_uv");
    glBindAttribLocation(program, kColor, "a_color");
    glBindAttribLocation(program, kUnit, "a_unit");
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::fprintf(stderr, "renderer: shader program does not link\n");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

struct Renderer::Impl {
    struct Target {
        GLuint fbo;
        int w, h;           // pixels
        Size space;         // the rectangle of target space shown over those pixels
        GLint viewport[4];  // for an outside framebuffer we return to: its viewport
        bool outside;       // not ours: we only restore it when popped
        std::vector<Rect> clips;
    };

    bool ready = false;
    GLuint programs[kPrograms] = {};
    GLint uProj[kPrograms] = {-1, -1, -1, -1};
    GLuint vbo = 0, ibo = 0, white = 0;
    GLuint inUse = 0;  // the program bound now
    int units = 1;  // texture units a batch may use
    std::vector<BatchVertex> batch;
    std::vector<GLuint> batchTextures;  // by unit
    struct Run {
        size_t firstQuad;
        size_t unit;
        float pixels;  // of the target, covered by its quads
    };
    std::vector<Run> runs;              // the batch's quads, in runs of one texture
    GLuint boundOn[kMaxUnits] = {};     // what the draw call before had on each unit
    BlendFunc batchBlend = BlendFunc::Premultiplied;
    std::vector<Target> targets;
    bool inFrame = false;
    int warmed = 0;                    // kinds of batch drawn by warmUpStep()
    GLuint warmFbo = 0, warmTex = 0;   // its offscreen target

    ~Impl() {
        // With no context current these calls do nothing, which is what we want then.
        if (!ready) return;
        for (GLuint p : programs) glDeleteProgram(p);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteTextures(1, &white);
        dropWarmTarget();
    }

    bool makeWarmTarget() {
        if (warmFbo) return true;
        GLint boundFbo = 0, boundTex = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &boundFbo);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTex);
        glGenTextures(1, &warmTex);
        glBindTexture(GL_TEXTURE_2D, warmTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &warmFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, warmFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, warmTex, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(boundFbo));
        glBindTexture(GL_TEXTURE_2D, GLuint(boundTex));
        if (!complete) dropWarmTarget();
        return complete;
    }
    void dropWarmTarget() {
        if (warmFbo) glDeleteFramebuffers(1, &warmFbo);
        if (warmTex) glDeleteTextures(1, &warmTex);
        warmFbo = warmTex = 0;
    }

    bool init() {
        // No picture is decoded larger than this context can hold as a texture, with room for
        // the extra texel a power-of-two side is stored with.
        GLint maxSide = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
        pictures::setMaxSide(maxSide - 1);
        GLint available = 1;
        glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &available);
        units = std::clamp(int(available), 1, kMaxUnits);
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
        bool linked = vs != 0;
        for (int i = 0; i < kPrograms && linked; ++i) {
            GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentShader(unitsOfProgram(i)).c_str());
            programs[i] = fs ? link(vs, fs) : 0;
            glDeleteShader(fs);
            linked = programs[i] != 0;
            if (!linked) break;
            uProj[i] = glGetUniformLocation(programs[i], "u_proj");
            glUseProgram(programs[i]);
            for (int u = 0; u < unitsOfProgram(i); ++u) {
                const std::string name = "u_tex" + std::to_string(u);
                glUniform1i(glGetUniformLocation(programs[i], name.c_str()), std::min(u, units - 1));
            }
        }
        glDeleteShader(vs);
        if (!linked) {
            for (GLuint& p : programs) {
                glDeleteProgram(p);
                p = 0;
            }
            return false;
        }

        std::vector<GLushort> idx(kMaxQuads * 6);
        for (size_t q = 0; q < kMaxQuads; ++q) {
            auto b = static_cast<GLushort>(q * 4);
            GLushort* i = &idx[q * 6];
            i[0] = b; i[1] = b + 1; i[2] = b + 2;      // bl, br, tl
            i[3] = b + 2; i[4] = b + 1; i[5] = b + 3;  // tl, br, tr
        }
        glGenBuffers(1, &ibo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(BatchVertex)), nullptr, GL_STREAM_DRAW);

        // Flat colour quads sample opaque white, so they batch like any picture. It is sampled
        // and shaped as every picture is (see texture_storage.h), so it costs no shader of its own.
        constexpr int side = texture_storage::extent(1);
        const std::vector<unsigned char> px(side * side * 4, 255);
        white = texture_storage::newBoundTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        batch.reserve(kMaxQuads * 4);
        ready = true;
        return true;
    }

    // Which of the programs draws a batch of `n` textures.
    int programIndexFor(size_t n) const {
        int i = 0;
        while (i + 1 < kPrograms && size_t(unitsOfProgram(i)) < n) ++i;
        return i;
    }

    // Everything we rely on, set afresh: another renderer or the platform may have changed it.
    void applyState() {
        inUse = programs[kPrograms - 1];
        glUseProgram(inUse);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        for (GLuint a : {kPos, kUv, kColor, kUnit}) glEnableVertexAttribArray(a);
        constexpr GLsizei stride = sizeof(BatchVertex);
        auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
        glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, v) + offsetof(Vertex, x)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, v) + offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              at(offsetof(BatchVertex, v) + offsetof(Vertex, color)));
        glVertexAttribPointer(kUnit, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, unit)));
        glActiveTexture(GL_TEXTURE0);
        std::fill(std::begin(boundOn), std::end(boundOn), 0u);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(batchBlend.src, batchBlend.dst);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    // Binds the top target: framebuffer, viewport, projection and its clip.
    void applyTarget() {
        const Target& t = targets.back();
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(0, 0, t.w, t.h);
        float sx = t.space.width > 0 ? 2.0f / t.space.width : 0;
        float sy = t.space.height > 0 ? 2.0f / t.space.height : 0;
        for (int i = 0; i < kPrograms; ++i) {
            glUseProgram(programs[i]);
            glUniform4f(uProj[i], sx, sy, -1.0f, -1.0f);
        }
        inUse = programs[kPrograms - 1];
        applyClip();
    }

    void applyClip() {
        const Target& t = targets.back();
        if (t.clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        const Rect& c = t.clips.back();
        float kx = t.space.width > 0 ? float(t.w) / t.space.width : 0;
        float ky = t.space.height > 0 ? float(t.h) / t.space.height : 0;
        int x0 = int(std::lround(c.minX() * kx)), y0 = int(std::lround(c.minY() * ky));
        int x1 = int(std::lround(c.maxX() * kx)), y1 = int(std::lround(c.maxY() * ky));
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    }

    void restoreOutside(const Target& t) {
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glViewport(t.viewport[0], t.viewport[1], t.viewport[2], t.viewport[3]);
        glDisable(GL_SCISSOR_TEST);
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::initGL() {
    if (impl_->ready) return true;
    return impl_->init();
}

bool Renderer::ready() const { return impl_->ready; }

void Renderer::abandonGL() { impl_ = std::make_unique<Impl>(); }

namespace {
struct Shared {
    Renderer* renderer = nullptr;  // never freed at exit: its context may be gone by then
    void* context = nullptr;
};
Shared& sharedSlot() {
    static Shared s;
    return s;
}
}  // namespace

Renderer* Renderer::shared() {
    void* ctx = currentGLContext();
    if (!ctx) return nullptr;
    Shared& s = sharedSlot();
    if (s.renderer && s.context != ctx) s.renderer->abandonGL();  // its context went away
    if (!s.renderer) s.renderer = new Renderer();
    s.context = ctx;
    return s.renderer->initGL() ? s.renderer : nullptr;
}

void Renderer::releaseShared() {
    Shared& s = sharedSlot();
    delete s.renderer;
    s.renderer = nullptr;
    s.context = nullptr;
}

void Renderer::beginFrame(int pixelWidth, int pixelHeight, Size design, Color4F clear) {
    if (!impl_->ready) return;
    Impl& m = *impl_;
    m.batch.clear();
    m.targets.clear();
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    m.targets.push_back({GLuint(bound), pixelWidth, pixelHeight, design, {0, 0, pixelWidth, pixelHeight}, false, {}});
    m.inFrame = true;
    drawCalls_ = 0;
    binds_ = 0;
    m.applyState();
    m.applyTarget();
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() {
    if (!impl_->ready) return;
    flush();
    impl_->targets.clear();
    impl_->inFrame = false;
    glDisable(GL_SCISSOR_TEST);
    lastDrawCalls_ = drawCalls_;
    lastBinds_ = binds_;
}

namespace {
// The kinds of batch warmUpStep() draws: each program under each blend, on the screen and then
// on a texture (the render textures' format may differ from the screen's).
const BlendFunc* const kWarmBlends[] = {&BlendFunc::Premultiplied, &BlendFunc::Additive, &BlendFunc::Erase};
constexpr int kBlends = int(std::size(kWarmBlends));
// And last a clear inside a clip, on a texture (render textures paint parts of themselves anew).
constexpr int kWarmKinds = kPrograms * kBlends * 2 + 1;
}  // namespace

void Renderer::sign(const void* data, size_t bytes) {
    // FNV-1a, 64 bits.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) signature_ = (signature_ ^ p[i]) * 0x100000001b3ull;
}

void Renderer::beginSignature(int pixelWidth, int pixelHeight, Size design, Color4F clear) {
    signing_ = true;
    signature_ = 0xcbf29ce484222325ull;
    const float header[] = {float(pixelWidth), float(pixelHeight), design.width, design.height, clear.r, clear.g, clear.b, clear.a};
    sign(header, sizeof header);
    const uint64_t contents = textures::contentVersion();
    sign(&contents, sizeof contents);
}

uint64_t Renderer::endSignature() {
    signing_ = false;
    return signature_;
}

bool Renderer::warmingUp() const { return impl_->ready && impl_->warmed < kWarmKinds; }

void Renderer::drawQuad(Texture* tex, const Vertex v[4], BlendFunc blend) {
    Impl& m = *impl_;
    if (signing_) {
        const Texture* id = tex;
        sign(&id, sizeof id);
        sign(v, sizeof(Vertex) * 4);
        sign(&blend, sizeof blend);
        return;
    }
    if (keeping_) {
        // (A texture not held by a shared pointer cannot be kept; all of the engine's are.)
        auto held = tex ? tex->weak_from_this().lock() : nullptr;
        if (held || !tex) keeping_->push_back({std::move(held), {v[0], v[1], v[2], v[3]}, blend});
        if (!keepDrawing_) return;
    }
    if (!m.ready || m.targets.empty()) return;
    GLuint name = m.white;
    if (tex) {
        name = tex->glName();
        if (!name) return;  // a missing or broken picture draws nothing
    }
    auto unit = std::find(m.batchTextures.begin(), m.batchTextures.end(), name);
    const bool full = unit == m.batchTextures.end() && int(m.batchTextures.size()) >= m.units;
    if (!m.batch.empty() && (full || !(blend == m.batchBlend) || m.batch.size() >= kMaxQuads * 4)) {
        flush();
        unit = m.batchTextures.end();
    }
    if (m.batch.empty() && !(blend == m.batchBlend)) {
        m.batchBlend = blend;
        glBlendFunc(blend.src, blend.dst);
    }
    if (unit == m.batchTextures.end()) unit = m.batchTextures.insert(m.batchTextures.end(), name);
    const size_t index = size_t(unit - m.batchTextures.begin());
    if (m.runs.empty() || m.runs.back().unit != index) m.runs.push_back({m.batch.size() / 4, index, 0});
    const Impl::Target& t = m.targets.back();
    const float kx = t.space.width > 0 ? float(t.w) / t.space.width : 0, ky = t.space.height > 0 ? float(t.h) / t.space.height : 0;
    m.runs.back().pixels += std::abs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) * kx * ky;
    for (int i = 0; i < 4; ++i) m.batch.push_back({v[i], float(index)});
}

void Renderer::flush() {
    Impl& m = *impl_;
    if (!m.ready || m.batch.empty()) return;
    submit(-1, m.runs.size() > kMaxRunsDrawnApart ? kPixelsAlwaysDrawnApart : kPixelsDrawnApart);
}

void Renderer::submit(int program, float drawnApart) {
    Impl& m = *impl_;
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m.batch.size() * sizeof(BatchVertex)), m.batch.data());
    // Every unit a draw uses is bound afresh: uploads and other renderers bind behind our back,
    // and a GL name given back may come again for another texture. Unit 0 is left active.
    auto bind = [&](size_t u, GLuint name) {
        glActiveTexture(GLenum(GL_TEXTURE0 + u));
        glBindTexture(GL_TEXTURE_2D, name);
        if (m.boundOn[u] != name) ++binds_;  // a change, for the figures
        m.boundOn[u] = name;
    };
    auto draw = [&](size_t firstQuad, size_t quads) {
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(firstQuad * 6 * sizeof(GLushort)));
        ++drawCalls_;
    };
    auto use = [&](int program) {
        const GLuint wanted = m.programs[program];
        if (m.inUse != wanted) glUseProgram(m.inUse = wanted);
    };
    // The program's units its quads do not use get the batch's first texture: what a driver sees
    // bound never depends on earlier batches (a stale or deleted texture there could cost a
    // shader variant).
    auto drawChoosing = [&](int p, size_t firstQuad, size_t quads) {
        for (size_t u = size_t(std::min(unitsOfProgram(p), m.units)); u-- > 0;)
            bind(u, u < m.batchTextures.size() ? m.batchTextures[u] : m.batchTextures.front());
        use(p);
        draw(firstQuad, quads);
    };
    const size_t quads = m.batch.size() / 4;
    const auto endOf = [&](size_t r) { return r + 1 < m.runs.size() ? m.runs[r + 1].firstQuad : quads; };
    for (size_t r = 0; program < 0 && r < m.runs.size();) {
        size_t last = r, units = m.runs[r].unit + 1;
        if (m.runs[r].pixels < drawnApart)
            while (last + 1 < m.runs.size() && m.runs[last + 1].pixels < drawnApart) units = std::max(units, m.runs[++last].unit + 1);
        if (last == r) {
            use(0);
            bind(0, m.batchTextures[m.runs[r].unit]);
            draw(m.runs[r].firstQuad, endOf(r) - m.runs[r].firstQuad);
        } else {
            drawChoosing(m.programIndexFor(units), m.runs[r].firstQuad, endOf(last) - m.runs[r].firstQuad);
        }
        r = last + 1;
    }
    if (program >= 0) drawChoosing(program, 0, quads);
    m.batch.clear();
    m.batchTextures.clear();
    m.runs.clear();
}

bool Renderer::warmUpStep() {
    Impl& m = *impl_;
    if (!m.ready || m.targets.empty() || m.warmed >= kWarmKinds) return false;
    const int kind = m.warmed++;
    if (kind == kWarmKinds - 1 && m.makeWarmTarget()) {
        flush();
        pushTarget(m.warmFbo, 3, 3);
        pushClip(Rect(0, 0, 1, 1));
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        popClip();
        popTarget();
    }
    const int program = kind % kPrograms;
    const BlendFunc blend = *kWarmBlends[kind / kPrograms % kBlends];
    const bool offscreen = kind >= kPrograms * kBlends;
    if (kind < kWarmKinds - 1 && unitsOfProgram(program) <= m.units && (!offscreen || m.makeWarmTarget())) {
        flush();
        const int calls = drawCalls_, binds = binds_;  // the figures are the scene's
        if (offscreen) pushTarget(m.warmFbo, 3, 3);
        if (!(blend == m.batchBlend)) glBlendFunc((m.batchBlend = blend).src, blend.dst);
        // A transparent quad over one pixel: under each of the blends it leaves that pixel as it was.
        const Color4B clear{0, 0, 0, 0};
        const Vertex v[4] = {{0, 0, 0, 0, clear}, {1, 0, 1, 0, clear}, {0, 1, 0, 1, clear}, {1, 1, 1, 1, clear}};
        for (const Vertex& corner : v) m.batch.push_back({corner, 0});
        m.batchTextures.assign(size_t(unitsOfProgram(program)), m.white);
        m.runs.assign(1, {0, 0, 0});
        submit(program);
        if (offscreen) popTarget();
        drawCalls_ = calls;
        binds_ = binds;
    }
    if (m.warmed < kWarmKinds) return true;
    m.dropWarmTarget();
    return false;
}

void Renderer::pushClip(const Rect& r) {
    Impl& m = *impl_;
    if (signing_) return sign(&r, sizeof r);
    if (keeping_) keptClip_ = true;
    if ((keeping_ && !keepDrawing_) || !m.ready || m.targets.empty()) return;
    flush();
    auto& clips = m.targets.back().clips;
    Rect c = r;
    if (!clips.empty()) {
        const Rect& o = clips.back();
        float x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
        float x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
        c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips.push_back(c);
    m.applyClip();
}

void Renderer::popClip() {
    Impl& m = *impl_;
    if (signing_) return sign("pop", 3);
    if ((keeping_ && !keepDrawing_) || !m.ready || m.targets.empty() || m.targets.back().clips.empty()) return;
    flush();
    m.targets.back().clips.pop_back();
    m.applyClip();
}

void Renderer::pushTarget(unsigned framebuffer, int w, int h) {
    Impl& m = *impl_;
    if (!m.ready) return;
    flush();
    if (m.targets.empty()) {
        // Outside a frame (a render texture drawn from a game callback): remember what was bound.
        Impl::Target outside{0, 0, 0, {}, {}, true, {}};
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        outside.fbo = GLuint(bound);
        glGetIntegerv(GL_VIEWPORT, outside.viewport);
        m.targets.push_back(outside);
        m.applyState();
    }
    m.targets.push_back({framebuffer, w, h, {float(w), float(h)}, {0, 0, w, h}, false, {}});
    m.applyTarget();
}

void Renderer::popTarget() {
    Impl& m = *impl_;
    if (!m.ready || m.targets.size() < 2) return;
    flush();
    m.targets.pop_back();
    if (m.targets.back().outside) {
        m.restoreOutside(m.targets.back());
        m.targets.pop_back();
    } else {
        m.applyTarget();
    }
}

std::vector<unsigned char> Renderer::readPixels(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    if (!impl_->ready) return px;
    flush();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL gives the bottom row first; pictures are read top row first.
    std::vector<unsigned char> row(size_t(w) * 4);
    for (int r = 0; r < h / 2; ++r) {
        unsigned char* a = &px[size_t(r) * row.size()];
        unsigned char* b = &px[size_t(h - 1 - r) * row.size()];
        std::swap_ranges(a, a + row.size(), b);
    }
    return px;
}

}  // namespace eng
