// engine_bench's busy scenes written the plain SFML way, as a peer to measure our renderer
// against: the same four pictures, 1,000 sprites turning and drifting as they do there, six
// sparkle emitters of up to 250 particles over a backdrop, drawn into an offscreen 768 x 1024
// target with the GPU's part of the frame finished inside the timing (glFinish), as engine_bench
// does. SFML has no actions and no particle system: the update is a hand-written loop and the
// particles are a vertex array per emitter, with the same emission, motion and fading.
// SFML needs an X display for its GL context: run under `xvfb-run -a` where there is none.
#include <SFML/Graphics.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr unsigned kW = 768, kH = 1024;
constexpr float kDt = 1.0f / 60;
constexpr float kPi = 3.14159265f;

sf::RenderTexture* gTarget = nullptr;
std::vector<sf::Texture> gPictures;  // star, heart, bubble, comb

// The pictures engine_bench writes: discs of 48, 56, 64 and 72 pixels, clear outside.
std::vector<sf::Texture> makePictures() {
    std::vector<sf::Texture> out(4);
    for (int i = 0; i < 4; ++i) {
        const int n = 48 + 8 * i;
        std::vector<sf::Uint8> px(size_t(n) * n * 4);
        for (int p = 0; p < n * n; ++p) {
            int x = p % n - n / 2, y = p / n - n / 2;
            bool in = x * x + y * y < n * n / 4;
            px[p * 4 + 0] = static_cast<sf::Uint8>(80 + 40 * i);
            px[p * 4 + 1] = static_cast<sf::Uint8>(200 - 30 * i);
            px[p * 4 + 2] = 180;
            px[p * 4 + 3] = in ? 255 : 0;
        }
        sf::Image image;
        image.create(unsigned(n), unsigned(n), px.data());
        out[i].loadFromImage(image);
        out[i].setSmooth(true);  // our textures filter linearly too
    }
    return out;
}

void finishFrame() {
    gTarget->display();
    gTarget->setActive(true);
    glFinish();  // count the GPU's part of the frame too
}

// A sprite of the busy scene and its motion: a full turn every 2-6 s, and 12 px right and back
// over two seconds, as engine_bench's RotateBy and MoveBy sequence give it.
struct Mover {
    sf::Sprite sprite;
    sf::Vector2f home;
    float degreesPerSecond = 0;
    float clock = 0;

    void update(float dt) {
        clock += dt;
        float phase = std::fmod(clock, 2.0f);
        float dx = phase < 1 ? 12 * phase : 12 * (2 - phase);
        sprite.setPosition(home.x + dx, home.y);
        sprite.rotate(degreesPerSecond * dt);
    }
};

std::vector<Mover> busySprites(bool grouped) {
    std::vector<Mover> movers(1000);
    for (int i = 0; i < 1000; ++i) {
        const sf::Texture& t = gPictures[grouped ? i / 250 : i % 4];
        Mover& m = movers[i];
        m.sprite.setTexture(t);
        m.sprite.setOrigin(t.getSize().x / 2.0f, t.getSize().y / 2.0f);
        m.sprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(180 + i % 75)));
        m.home = {float((i * 37) % kW), float((i * 91) % kH)};
        m.sprite.setPosition(m.home);
        m.degreesPerSecond = 360 / (2.0f + float(i % 5));
    }
    return movers;
}

// Arg 1: update and drawing, each sprite drawn on its own (SFML's way); arg 0: the update alone.
void sprites(benchmark::State& state, bool grouped) {
    std::vector<Mover> movers = busySprites(grouped);
    const bool draw = state.range(0) != 0;
    auto frame = [&] {
        for (Mover& m : movers) m.update(kDt);
        if (!draw) return;
        gTarget->clear(sf::Color::White);
        for (const Mover& m : movers) gTarget->draw(m.sprite);
        finishFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    if (draw) state.counters["draw_calls"] = double(movers.size());
}

void BM_Frame_1000Sprites_Grouped(benchmark::State& state) { sprites(state, true); }
void BM_Frame_1000Sprites_Interleaved(benchmark::State& state) { sprites(state, false); }

// The grouped scene batched by hand: one vertex array per picture, rebuilt every frame from the
// sprites' transforms. Drawing order is unchanged because each picture's sprites follow one another.
void BM_Frame_1000Sprites_Grouped_VertexArrays(benchmark::State& state) {
    std::vector<Mover> movers = busySprites(true);
    std::vector<sf::VertexArray> batches(4, sf::VertexArray(sf::Triangles));
    auto frame = [&] {
        for (Mover& m : movers) m.update(kDt);
        for (auto& b : batches) b.clear();
        for (int i = 0; i < 1000; ++i) {
            const sf::Sprite& s = movers[i].sprite;
            const sf::Transform& t = s.getTransform();
            const sf::FloatRect r(s.getLocalBounds());
            const sf::Color c = s.getColor();
            sf::Vertex q[4] = {
                {t.transformPoint(0, 0), c, {0, 0}},
                {t.transformPoint(r.width, 0), c, {r.width, 0}},
                {t.transformPoint(0, r.height), c, {0, r.height}},
                {t.transformPoint(r.width, r.height), c, {r.width, r.height}},
            };
            sf::VertexArray& b = batches[i / 250];
            for (int k : {0, 1, 2, 2, 1, 3}) b.append(q[k]);
        }
        gTarget->clear(sf::Color::White);
        for (int p = 0; p < 4; ++p) gTarget->draw(batches[p], &gPictures[p]);
        finishFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    state.counters["draw_calls"] = 4;
}

// A sparkle emitter as the engine's "sparkle.plist" describes it: 125 a second up to 250 alive,
// living 2 +- 0.5 s, leaving at 80 +- 30 px/s in any direction from a 40 px wide source, falling
// at 30 px/s2, shrinking from 24 to 6 px, turning a full turn, orange to clear pink, added light.
class Emitter {
public:
    explicit Emitter(sf::Vector2f at, unsigned seed) : at_(at), random_(seed) {}

    void update(float dt) {
        for (Particle& p : particles_) {
            p.life -= dt;
            p.velocity.y += 30 * dt;
            p.position += p.velocity * dt;
            for (int k = 0; k < 4; ++k) p.color[k] = std::clamp(p.color[k] + p.colorStep[k] * dt, 0.0f, 1.0f);
            p.size = std::max(0.0f, p.size + p.sizeStep * dt);
            p.rotation += p.rotationStep * dt;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.life <= 0; });
        emitClock_ += dt;
        while (particles_.size() < 250 && emitClock_ >= 1.0f / 125) {
            emit();
            emitClock_ -= 1.0f / 125;
        }
    }

    void draw(sf::RenderTarget& target, const sf::Texture& texture) {
        vertices_.clear();
        const float tw = float(texture.getSize().x), th = float(texture.getSize().y);
        for (const Particle& p : particles_) {
            if (p.size <= 0) continue;
            const float half = p.size / 2, rad = p.rotation * kPi / 180;
            const float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
            const sf::Vector2f ax(cs, sn), ay(-sn, cs), c = at_ + p.position;
            const sf::Color colour(sf::Uint8(p.color[0] * 255), sf::Uint8(p.color[1] * 255), sf::Uint8(p.color[2] * 255),
                                   sf::Uint8(p.color[3] * 255));
            sf::Vertex q[4] = {{c - ax - ay, colour, {0, 0}},
                               {c + ax - ay, colour, {tw, 0}},
                               {c - ax + ay, colour, {0, th}},
                               {c + ax + ay, colour, {tw, th}}};
            for (int k : {0, 1, 2, 2, 1, 3}) vertices_.push_back(q[k]);
        }
        sf::RenderStates states(sf::BlendAdd);
        states.texture = &texture;
        target.draw(vertices_.data(), vertices_.size(), sf::Triangles, states);
    }

    size_t count() const { return particles_.size(); }

private:
    struct Particle {
        sf::Vector2f position, velocity;
        float color[4], colorStep[4];
        float life, size, sizeStep, rotation, rotationStep;
    };

    float random11() { return std::uniform_real_distribution<float>(-1, 1)(random_); }

    void emit() {
        Particle p;
        p.life = std::max(0.0f, 2 + 0.5f * random11());
        const float life = std::max(p.life, 1e-6f);
        p.position = {40 * random11(), 0};
        const float angle = (90 + 180 * random11()) * kPi / 180, speed = 80 + 30 * random11();
        p.velocity = {std::cos(angle) * speed, -std::sin(angle) * speed};
        const float start[4] = {1, 0.8f, 0.4f, 1}, end[4] = {1, 0.4f, 0.9f, 0};
        for (int k = 0; k < 4; ++k) {
            p.color[k] = start[k];
            p.colorStep[k] = (end[k] - start[k]) / life;
        }
        p.size = 24;
        p.sizeStep = (6 - 24) / life;
        p.rotation = 0;
        p.rotationStep = 360 / life;
        particles_.push_back(p);
    }

    sf::Vector2f at_;
    std::minstd_rand random_;
    std::vector<Particle> particles_;
    std::vector<sf::Vertex> vertices_;
    float emitClock_ = 0;
};

// Six emitters over a backdrop sprite, as engine_bench's particle scene.
void BM_Frame_ParticleSystems_VertexArrays(benchmark::State& state) {
    sf::Sprite back(gPictures[3]);
    back.setOrigin(36, 36);
    back.setPosition(384, 512);
    back.setScale(12, 12);
    std::vector<Emitter> emitters;
    for (int i = 0; i < 6; ++i) emitters.emplace_back(sf::Vector2f(float(130 + (i % 3) * 250), float(300 + (i / 3) * 400)), 7u + i);
    auto frame = [&] {
        for (Emitter& e : emitters) e.update(kDt);
        gTarget->clear(sf::Color::White);
        gTarget->draw(back);
        for (Emitter& e : emitters) e.draw(*gTarget, gPictures[0]);
        finishFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    size_t live = 0;
    for (const Emitter& e : emitters) live += e.count();
    state.counters["particles"] = double(live);
    state.counters["draw_calls"] = 7;  // the backdrop and one per emitter
}

BENCHMARK(BM_Frame_1000Sprites_Grouped)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_1000Sprites_Interleaved)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_1000Sprites_Grouped_VertexArrays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_ParticleSystems_VertexArrays)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Without a display SFML aborts the process; say what to do instead.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "sfml_scene_bench: no X display: run it under xvfb-run -a\n");
        return 1;
    }
    auto target = std::make_unique<sf::RenderTexture>();
    if (!target->create(kW, kH)) {
        std::fprintf(stderr, "sfml_scene_bench: no offscreen target (is there an X display? try xvfb-run -a)\n");
        return 1;
    }
    gTarget = target.get();
    gTarget->setActive(true);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    benchmark::AddCustomContext("gl_renderer", renderer ? renderer : "unknown");
    gPictures = makePictures();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    gPictures.clear();
    gTarget = nullptr;
    return 0;
}
