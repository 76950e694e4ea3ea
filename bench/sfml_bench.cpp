// The engine benchmark's busy screens again, drawn by SFML (Debian libsfml-dev) into a render
// texture of the same size, so compare_sfml.py can print our frame cost beside a peer's: 1,000
// turning, drifting sprites from four pictures, grouped and interleaved, and six sparkle
// fountains of about 250 particles over a backdrop. Same pictures, same motion, same frame
// finishing (glFinish through sf::RenderTexture::display and a pixel read of one texel).
// Needs an X display (Xvfb will do).
#include <SFML/Graphics.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kW = 768, kH = 1024;

// The four round pictures of engine_bench, made in memory.
std::vector<sf::Texture>& pictures() {
    static std::vector<sf::Texture> textures = [] {
        std::vector<sf::Texture> out(4);
        for (int i = 0; i < 4; ++i) {
            const unsigned n = 48 + 8 * i;
            sf::Image img;
            img.create(n, n, sf::Color::Transparent);
            for (unsigned y = 0; y < n; ++y)
                for (unsigned x = 0; x < n; ++x) {
                    int dx = int(x) - int(n) / 2, dy = int(y) - int(n) / 2;
                    bool in = dx * dx + dy * dy < int(n * n) / 4;
                    img.setPixel(x, y, sf::Color(uint8_t(80 + 40 * i), uint8_t(200 - 30 * i), 180, in ? 255 : 0));
                }
            out[size_t(i)].loadFromImage(img);
            out[size_t(i)].setSmooth(true);
        }
        return out;
    }();
    return textures;
}

sf::RenderTexture& target() {
    static sf::RenderTexture* t = [] {
        auto* rt = new sf::RenderTexture();
        rt->create(kW, kH);
        return rt;
    }();
    return *t;
}

void finishFrame() {
    target().display();
    // Reading a texel waits for the GPU, as engine_bench's glFinish does.
    benchmark::DoNotOptimize(target().getTexture().copyToImage().getPixel(0, 0));
}

struct Mover {
    sf::Sprite sprite;
    float spin, phase;
    sf::Vector2f home;
};

// As engine_bench: rotate 360 degrees in 2..6 s, sway 12 units right and back each 2 s.
void sprites(benchmark::State& state, bool grouped) {
    std::vector<Mover> movers;
    for (int i = 0; i < 1000; ++i) {
        const int pic = grouped ? i / 250 : i % 4;
        Mover m{sf::Sprite(pictures()[size_t(pic)]), 360.0f / (2.0f + float(i % 5)), 0, {float((i * 37) % kW), float((i * 91) % kH)}};
        const auto size = pictures()[size_t(pic)].getSize();
        m.sprite.setOrigin(float(size.x) / 2, float(size.y) / 2);
        m.sprite.setColor(sf::Color(255, 255, 255, uint8_t(180 + i % 75)));
        movers.push_back(m);
    }
    float t = 0;
    auto frame = [&] {
        t += 1.0f / 60;
        target().clear(sf::Color::Black);
        for (Mover& m : movers) {
            const float sway = std::fmod(t, 2.0f);
            const float dx = sway < 1 ? 12 * sway : 12 * (2 - sway);
            m.sprite.setPosition(m.home.x + dx, float(kH) - m.home.y);
            m.sprite.setRotation(std::fmod(m.spin * t, 360.0f));
            target().draw(m.sprite);
        }
        finishFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
}

void BM_Sfml_1000Sprites_Grouped(benchmark::State& state) { sprites(state, true); }
void BM_Sfml_1000Sprites_Interleaved(benchmark::State& state) { sprites(state, false); }

// Six fountains as engine_bench's sparkle.plist has them: 125 a second, living 2 +- 0.5 s,
// 80 +- 30 units a second in any direction, falling at 30, 24 units shrinking to 6, turning a
// full circle, from orange to a transparent pink, added onto what lies beneath.
void BM_Sfml_ParticleSystems(benchmark::State& state) {
    struct P {
        sf::Vector2f pos, vel;
        float age, life, spin;
    };
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::vector<std::vector<P>> systems(6);
    std::vector<float> owed(6, 0);
    sf::Sprite back(pictures()[3]);
    back.setOrigin(36, 36);
    back.setScale(12, 12);
    back.setPosition(384, 512);
    const sf::Texture& star = pictures()[0];
    const float starSize = float(star.getSize().x);
    sf::VertexArray quads(sf::Quads);
    sf::RenderStates additive(sf::BlendAdd);
    additive.texture = &star;
    auto frame = [&] {
        const float dt = 1.0f / 60;
        quads.clear();
        for (int s = 0; s < 6; ++s) {
            const sf::Vector2f at{float(130 + (s % 3) * 250), float(kH - (300 + (s / 3) * 400))};
            auto& ps = systems[size_t(s)];
            owed[size_t(s)] += 125 * dt;
            while (owed[size_t(s)] >= 1 && ps.size() < 250) {
                owed[size_t(s)] -= 1;
                const float a = uniform(-90, 270) * 3.14159265f / 180, v = uniform(50, 110);
                ps.push_back({at + sf::Vector2f(uniform(-40, 40), 0), {std::cos(a) * v, -std::sin(a) * v}, 0, uniform(1.5f, 2.5f),
                              uniform(0, 360)});
            }
            for (size_t i = 0; i < ps.size();) {
                P& p = ps[i];
                p.age += dt;
                if (p.age >= p.life) {
                    p = ps.back();
                    ps.pop_back();
                    continue;
                }
                p.vel.y += 30 * dt;
                p.pos += p.vel * dt;
                const float k = p.age / p.life, half = (24 + (6 - 24) * k) / 2;
                const float rot = (p.spin + 360 * k) * 3.14159265f / 180, c = std::cos(rot) * half, sn = std::sin(rot) * half;
                const sf::Color col(255, uint8_t(255 * (0.8f - 0.4f * k)), uint8_t(255 * (0.4f + 0.5f * k)), uint8_t(255 * (1 - k)));
                const sf::Vector2f corner[4] = {{-c + sn, -sn - c}, {c + sn, sn - c}, {c - sn, sn + c}, {-c - sn, -sn + c}};
                const sf::Vector2f uv[4] = {{0, 0}, {starSize, 0}, {starSize, starSize}, {0, starSize}};
                for (int q = 0; q < 4; ++q) quads.append(sf::Vertex(p.pos + corner[q], col, uv[q]));
                ++i;
            }
        }
        target().clear(sf::Color::Black);
        target().draw(back);
        target().draw(quads, additive);
        finishFrame();
    };
    for (int i = 0; i < 30; ++i) frame();
    for (auto _ : state) frame();
    size_t live = 0;
    for (auto& ps : systems) live += ps.size();
    state.counters["particles"] = double(live);
}

BENCHMARK(BM_Sfml_1000Sprites_Grouped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sfml_1000Sprites_Interleaved)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sfml_ParticleSystems)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
