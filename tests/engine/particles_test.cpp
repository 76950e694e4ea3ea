// Particle systems: what a plist file turns into, and how the particles live and move.
#include "deflate_packing.h"
#include "scene_fixture.h"

#include "headless/offscreen_view.h"

#include <engine/assets.h>
#include <engine/particles.h>
#include <engine/random.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <stb/stb_image_write.h>

namespace {

namespace fs = std::filesystem;
using eng::ParticleDef;
using eng::ParticleSystem;
using Keys = std::map<std::string, std::string>;

constexpr uint32_t GL_ONE = 1, GL_ONE_MINUS_SRC_ALPHA = 0x0303;

// A small picture: 3 x 2 pixels, so a swapped width and height shows.
std::vector<unsigned char> pngBytes() {
    std::vector<unsigned char> rgba(3 * 2 * 4, 255);
    std::vector<unsigned char> out;
    stbi_write_png_to_func([](void* ctx, void* data, int n) {
        auto* o = static_cast<std::vector<unsigned char>*>(ctx);
        o->insert(o->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + n);
    }, &out, 3, 2, 4, rgba.data(), 3 * 4);
    return out;
}

std::string base64(const std::vector<unsigned char>& in) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) | (i + 2 < in.size() ? in[i + 2] : 0);
        out += abc[n >> 18 & 63];
        out += abc[n >> 12 & 63];
        out += i + 1 < in.size() ? abc[n >> 6 & 63] : '=';
        out += i + 2 < in.size() ? abc[n & 63] : '=';
        if (i % 57 == 54) out += '\n';  // tools wrap their base64 lines
    }
    return out;
}

// A plain emitter: one particle every 1/10 s that neither moves nor changes, for a long life.
Keys plainKeys() {
    return {{"maxParticles", "100"},     {"duration", "-1"},          {"emitterType", "0"},
            {"particleLifespan", "100"}, {"emissionRate", "10"},      {"speed", "0"},
            {"startParticleSize", "8"},  {"finishParticleSize", "-1"}, {"textureFileName", "dot.png"},
            {"startColorRed", "1"},      {"startColorGreen", "1"},    {"startColorBlue", "1"},
            {"startColorAlpha", "1"},    {"finishColorRed", "1"},     {"finishColorGreen", "1"},
            {"finishColorBlue", "1"},    {"finishColorAlpha", "1"}};
}

Keys with(Keys base, const Keys& changes) {
    for (auto& [k, v] : changes) base[k] = v;
    return base;
}

struct ParticlesTest : SceneFixture {
    fs::path root;
    std::vector<std::string> reported;

    void SetUp() override {
        SceneFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::temp_directory_path() /
               ("velvarine_particles_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::create_directories(root);
        eng::assets::setRoot(root.string());
        eng::assets::setMissingHook([this](const std::string& f) { reported.push_back(f); });
        writeFile("dot.png", pngBytes());
    }
    void TearDown() override {
        eng::assets::setMissingHook(nullptr);
        SceneFixture::TearDown();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // File names are per test: definitions are cached per name for the whole process.
    std::string name(const std::string& base) const {
        return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" + base;
    }
    void writeFile(const std::string& file, const std::vector<unsigned char>& bytes) const {
        std::ofstream(root / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    }
    void writeText(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
    std::string writePlist(const std::string& base, const Keys& keys) const {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (auto& [k, v] : keys) {
            bool text = k == "textureFileName" || k == "textureImageData";
            xml += "  <key>" + k + "</key>\n  " + (text ? "<string>" + v + "</string>" : "<real>" + v + "</real>") + "\n";
        }
        xml += "</dict>\n</plist>\n";
        std::string file = name(base);
        writeText(file, xml);
        return file;
    }
    eng::RefPtr<ParticleSystem> place(const std::string& file, eng::Vec2 at = {100, 100}, eng::Node* parent = nullptr) {
        auto ps = ParticleSystem::create(file);
        ps->setPosition(at);
        (parent ? parent : scene.get())->addChild(ps);
        return ps;
    }
};

// --- parsing ---

TEST_F(ParticlesTest, GravityFileReadsEveryKey) {
    auto file = writePlist("gravity.plist", {
        {"maxParticles", "250"}, {"duration", "2.5"}, {"emitterType", "0"}, {"positionType", "2"},
        {"angle", "90"}, {"angleVariance", "15"}, {"speed", "120"}, {"speedVariance", "30"},
        {"gravityx", "5"}, {"gravityy", "-200"}, {"radialAcceleration", "10"}, {"radialAccelVariance", "2"},
        {"tangentialAcceleration", "-20"}, {"tangentialAccelVariance", "4"},
        {"sourcePositionx", "384"}, {"sourcePositionVariancex", "40"}, {"sourcePositionVariancey", "7"},
        {"particleLifespan", "1.5"}, {"particleLifespanVariance", "0.5"},
        {"startColorRed", "1"}, {"startColorGreen", "0.5"}, {"startColorBlue", "0.25"}, {"startColorAlpha", "0.75"},
        {"startColorVarianceRed", "0.1"}, {"startColorVarianceAlpha", "0.2"},
        {"finishColorRed", "0"}, {"finishColorGreen", "0.2"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "0"},
        {"finishColorVarianceBlue", "0.3"},
        {"startParticleSize", "32"}, {"startParticleSizeVariance", "8"},
        {"finishParticleSize", "4"}, {"finishParticleSizeVariance", "2"},
        {"rotationStart", "10"}, {"rotationStartVariance", "5"}, {"rotationEnd", "370"}, {"rotationEndVariance", "20"},
        {"emissionRate", "60"}, {"blendFuncSource", "770"}, {"blendFuncDestination", "1"},
        {"textureFileName", "dot.png"},
    });
    auto def = eng::particles::load(file);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->maxParticles, 250u);
    EXPECT_FLOAT_EQ(def->duration, 2.5f);
    EXPECT_EQ(def->mode, ParticleDef::Mode::Gravity);
    EXPECT_EQ(def->positionType, 2);
    EXPECT_FLOAT_EQ(def->angle, 90);
    EXPECT_FLOAT_EQ(def->angleVariance, 15);
    EXPECT_FLOAT_EQ(def->speed, 120);
    EXPECT_FLOAT_EQ(def->speedVariance, 30);
    EXPECT_EQ(def->gravity, eng::Vec2(5, -200));
    EXPECT_FLOAT_EQ(def->radialAccel, 10);
    EXPECT_FLOAT_EQ(def->radialAccelVariance, 2);
    EXPECT_FLOAT_EQ(def->tangentialAccel, -20);
    EXPECT_FLOAT_EQ(def->tangentialAccelVariance, 4);
    EXPECT_EQ(def->sourcePositionVariance, eng::Vec2(40, 7));
    EXPECT_FLOAT_EQ(def->lifespan, 1.5f);
    EXPECT_FLOAT_EQ(def->lifespanVariance, 0.5f);
    EXPECT_FLOAT_EQ(def->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(def->startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(def->startColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(def->startColorVariance.g, 0);
    EXPECT_FLOAT_EQ(def->startColorVariance.a, 0.2f);
    EXPECT_FLOAT_EQ(def->finishColor.b, 1);
    EXPECT_FLOAT_EQ(def->finishColor.a, 0);
    EXPECT_FLOAT_EQ(def->finishColorVariance.b, 0.3f);
    EXPECT_FLOAT_EQ(def->startSize, 32);
    EXPECT_FLOAT_EQ(def->startSizeVariance, 8);
    EXPECT_FLOAT_EQ(def->finishSize, 4);
    EXPECT_FLOAT_EQ(def->finishSizeVariance, 2);
    EXPECT_FLOAT_EQ(def->rotationStart, 10);
    EXPECT_FLOAT_EQ(def->rotationEnd, 370);
    EXPECT_FLOAT_EQ(def->rotationEndVariance, 20);
    EXPECT_FLOAT_EQ(def->emissionRate, 60);
    // Additive over straight alpha becomes additive over premultiplied pictures.
    EXPECT_EQ(def->blend, (eng::BlendFunc{GL_ONE, GL_ONE}));
    EXPECT_EQ(def->textureFile, "dot.png");

    auto ps = ParticleSystem::create(file);
    EXPECT_TRUE(ps->isLoaded());
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_FLOAT_EQ(ps->getDuration(), 2.5f);
    EXPECT_EQ(ps->getTotalParticles(), 250u);
    EXPECT_EQ(*ps->pictureFile(), file);
    ASSERT_NE(ps->getTexture(), nullptr);
    EXPECT_EQ(ps->getTexture()->width(), 3);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ParticlesTest, RadiusFileAndDerivedDefaults) {
    auto file = writePlist("radius.plist", {
        {"maxParticles", "40"}, {"duration", "-1"}, {"emitterType", "1"}, {"particleLifespan", "2"},
        {"maxRadius", "150"}, {"maxRadiusVariance", "10"}, {"minRadius", "20"}, {"minRadiusVariance", "5"},
        {"rotatePerSecond", "180"}, {"rotatePerSecondVariance", "45"},
        {"startParticleSize", "16"}, {"finishParticleSize", "-1"},
        {"blendFuncSource", "770"}, {"blendFuncDestination", "771"}, {"textureFileName", "dot.png"},
    });
    auto def = eng::particles::load(file);
    ASSERT_TRUE(def);
    EXPECT_EQ(def->mode, ParticleDef::Mode::Radius);
    EXPECT_FLOAT_EQ(def->duration, -1);
    EXPECT_FLOAT_EQ(def->maxRadius, 150);
    EXPECT_FLOAT_EQ(def->maxRadiusVariance, 10);
    EXPECT_FLOAT_EQ(def->minRadius, 20);
    EXPECT_FLOAT_EQ(def->minRadiusVariance, 5);
    EXPECT_FLOAT_EQ(def->rotatePerSecond, 180);
    EXPECT_FLOAT_EQ(def->rotatePerSecondVariance, 45);
    EXPECT_FLOAT_EQ(def->finishSize, -1);
    // No emission rate in the file: as many particles as live at once, renewed over a life.
    EXPECT_FLOAT_EQ(def->emissionRate, 20);
    EXPECT_EQ(def->blend, eng::BlendFunc::Premultiplied);
    EXPECT_EQ(def->positionType, 0);
}

TEST_F(ParticlesTest, OutOfRangeValuesAreClamped) {
    struct Case {
        const char* key;
        const char* value;
        float (*read)(const ParticleDef&);
        float expected;
    };
    const Case cases[] = {
        {"maxParticles", "100000", [](const ParticleDef& d) { return float(d.maxParticles); }, 5000},
        {"maxParticles", "-5", [](const ParticleDef& d) { return float(d.maxParticles); }, 0},
        {"duration", "-7", [](const ParticleDef& d) { return d.duration; }, -1},
        {"particleLifespan", "-2", [](const ParticleDef& d) { return d.lifespan; }, 0},
        {"startColorRed", "1.5", [](const ParticleDef& d) { return d.startColor.r; }, 1},
        {"startColorAlpha", "-0.5", [](const ParticleDef& d) { return d.startColor.a; }, 0},
        {"finishColorVarianceGreen", "3", [](const ParticleDef& d) { return d.finishColorVariance.g; }, 1},
        {"startParticleSize", "-3", [](const ParticleDef& d) { return d.startSize; }, 0},
        {"finishParticleSize", "-5", [](const ParticleDef& d) { return d.finishSize; }, 0},
        {"maxRadius", "-4", [](const ParticleDef& d) { return d.maxRadius; }, 0},
        {"emitterType", "7", [](const ParticleDef& d) { return float(d.mode); }, 0},
        {"positionType", "9", [](const ParticleDef& d) { return float(d.positionType); }, 0},
        {"blendFuncSource", "99999", [](const ParticleDef& d) { return float(d.blend.src); }, GL_ONE},
        {"blendFuncDestination", "-1", [](const ParticleDef& d) { return float(d.blend.dst); }, GL_ONE_MINUS_SRC_ALPHA},
        {"speed", "nan", [](const ParticleDef& d) { return d.speed; }, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto file = writePlist("clamp" + std::to_string(i++) + ".plist", with(plainKeys(), {{c.key, c.value}}));
        auto def = eng::particles::load(file);
        ASSERT_TRUE(def) << c.key;
        EXPECT_FLOAT_EQ(c.read(*def), c.expected) << c.key << " = " << c.value;
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ParticlesTest, EmbeddedPictureDecodes) {
    const auto png = pngBytes();
    struct Case {
        const char* what;
        std::string data;
    };
    const Case cases[] = {
        {"gzip", base64(packing::pack(png, packing::Wrapper::Gzip))},
        {"zlib", base64(packing::pack(png, packing::Wrapper::Zlib))},
        {"unpacked", base64(png)},
    };
    for (const Case& c : cases) {
        Keys keys = with(plainKeys(), {{"textureImageData", c.data}});
        keys.erase("textureFileName");
        auto ps = ParticleSystem::create(writePlist(std::string(c.what) + ".plist", keys));
        ASSERT_TRUE(ps->isLoaded()) << c.what;
        EXPECT_EQ(ps->getTexture()->width(), 3) << c.what;
        EXPECT_EQ(ps->getTexture()->height(), 2) << c.what;
    }
    EXPECT_TRUE(reported.empty());
}

// Every way a particle file can be unusable: reported once by its name, and the node lives on.
TEST_F(ParticlesTest, MissingOrBrokenFilesReportOnceAndShowNothing) {
    writeText(name("notxml.plist"), "this is not a plist <<<");
    writeText(name("empty.plist"), "");
    writeText(name("array.plist"), "<plist><array><real>1</real></array></plist>");
    writeText(name("nomax.plist"), "<plist><dict><key>duration</key><real>1</real></dict></plist>");
    const std::string brokenPicture =
        writePlist("badpicture.plist", with(plainKeys(), {{"textureFileName", ""}, {"textureImageData", "H4sI!!!!"}}));
    const std::string missingPicture = writePlist("nopicture.plist", with(plainKeys(), {{"textureFileName", "gone.png"}}));

    struct Case {
        std::string file;
        std::string reportedAs;
    };
    const Case cases[] = {
        {name("absent.plist"), name("absent.plist")},
        {name("notxml.plist"), name("notxml.plist")},
        {name("empty.plist"), name("empty.plist")},
        {name("array.plist"), name("array.plist")},
        {name("nomax.plist"), name("nomax.plist")},
        {brokenPicture, brokenPicture},
        {missingPicture, "gone.png"},
    };
    for (const Case& c : cases) {
        reported.clear();
        auto a = place(c.file);
        auto b = place(c.file);
        frames(30);
        EXPECT_EQ(reported, std::vector<std::string>{c.reportedAs}) << c.file;
        ASSERT_TRUE(a) << c.file;
        EXPECT_FALSE(a->isLoaded()) << c.file;
        EXPECT_EQ(a->getTexture(), nullptr) << c.file;
        EXPECT_EQ(a->getParent(), scene.get()) << c.file;
        // The node's own calls still work.
        a->resetSystem();
        a->stopSystem();
        a->setTotalParticles(10);
        frames(1);
    }
}

// --- simulation ---

TEST_F(ParticlesTest, EmitsAtItsRateUpToItsTotal) {
    auto steady = place(writePlist("rate.plist", plainKeys()));
    auto capped = place(writePlist("capped.plist", with(plainKeys(), {{"maxParticles", "5"}, {"emissionRate", "100"}})));
    auto idle = ParticleSystem::create(name("rate.plist"));  // never enters the scene
    frames(60);
    EXPECT_NEAR(double(steady->getParticleCount()), 10, 1);
    EXPECT_EQ(capped->getParticleCount(), 5u);
    EXPECT_EQ(idle->getParticleCount(), 0u);
    frames(60);
    EXPECT_NEAR(double(steady->getParticleCount()), 20, 1);

    steady->setEmissionRate(0);
    frames(60);
    EXPECT_NEAR(double(steady->getParticleCount()), 20, 1);
    steady->resetSystem();
    EXPECT_EQ(steady->getParticleCount(), 0u);
    EXPECT_TRUE(steady->isActive());
    steady->stopSystem();
    frames(60);
    EXPECT_EQ(steady->getParticleCount(), 0u);
}

TEST_F(ParticlesTest, ParticlesDieAtTheEndOfTheirLifeAndChangeOverIt) {
    auto ps = place(writePlist("life.plist", with(plainKeys(), {
        {"particleLifespan", "0.5"}, {"emissionRate", "20"},
        {"startColorRed", "1"}, {"startColorBlue", "0"}, {"finishColorRed", "0"}, {"finishColorBlue", "1"},
        {"startParticleSize", "10"}, {"finishParticleSize", "30"}, {"rotationStart", "0"}, {"rotationEnd", "90"},
    })));
    frames(120);
    // In the steady state, rate x life particles are alive.
    EXPECT_NEAR(double(ps->getParticleCount()), 10, 1);
    for (const auto& p : ps->getParticles()) {
        ASSERT_GT(p.timeToLive, 0);
        ASSERT_LE(p.timeToLive, 0.5f);
        float age = 0.5f - p.timeToLive;
        EXPECT_NEAR(p.color.r, 1 - age / 0.5f, 0.02f);
        EXPECT_NEAR(p.color.b, age / 0.5f, 0.02f);
        EXPECT_NEAR(p.size, 10 + 20 * age / 0.5f, 0.5f);
        EXPECT_NEAR(p.rotation, 90 * age / 0.5f, 1.0f);
    }
}

TEST_F(ParticlesTest, MotionInGravityAndRadiusModes) {
    auto falling = place(writePlist("fall.plist", with(plainKeys(), {
        {"maxParticles", "1"}, {"emissionRate", "60"}, {"speed", "100"}, {"angle", "0"}, {"gravityy", "-100"},
    })), {100, 500});
    auto swirl = place(writePlist("swirl.plist", with(plainKeys(), {
        {"maxParticles", "1"}, {"emissionRate", "60"}, {"emitterType", "1"}, {"particleLifespan", "2"},
        {"maxRadius", "100"}, {"minRadius", "20"}, {"rotatePerSecond", "90"},
    })), {400, 500});
    frames(61);  // born on the first frame, then one second of motion
    ASSERT_EQ(falling->getParticleCount(), 1u);
    eng::Vec2 f = falling->worldPositionOf(falling->getParticles()[0]);
    EXPECT_NEAR(f.x, 200, 2);        // 100 a second to the right
    EXPECT_NEAR(f.y, 500 - 50, 2);   // g t^2 / 2 down

    ASSERT_EQ(swirl->getParticleCount(), 1u);
    const auto& p = swirl->getParticles()[0];
    eng::Vec2 s = swirl->worldPositionOf(p) - eng::Vec2(400, 500);
    EXPECT_NEAR(s.length(), 60, 1);  // halfway from 100 to 20
    EXPECT_NEAR(p.angle, 90 * 3.14159265f / 180, 0.02f);
}

TEST_F(ParticlesTest, FinishedSystemsRemoveThemselvesEndlessOnesNever) {
    struct Case {
        const char* what;
        const char* duration;
        bool autoRemove;
        bool stop;
        bool removed;
    };
    const Case cases[] = {
        {"timed", "0.5", true, false, true},
        {"timed, kept", "0.5", false, false, false},
        {"timed, stopped early", "100", true, true, true},
        {"endless", "-1", true, false, false},
        {"endless, stopped", "-1", true, true, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        auto ps = place(writePlist("finish" + std::to_string(i++) + ".plist",
                                   with(plainKeys(), {{"duration", c.duration}, {"particleLifespan", "0.25"}})));
        ps->setAutoRemoveOnFinish(c.autoRemove);
        frames(10);
        EXPECT_TRUE(ps->isActive()) << c.what;
        if (c.stop) ps->stopSystem();
        frames(60 * 10);
        EXPECT_EQ(ps->getParent() == nullptr, c.removed) << c.what;
        if (c.stop || c.duration[0] != '-') {
            EXPECT_FALSE(ps->isActive()) << c.what;
        }
        if (c.removed) {
            EXPECT_EQ(ps->getParticleCount(), 0u) << c.what;
        }
    }
}

// Hostile files (endless, an absurd rate, the most particles a file may ask for) piling up in
// one scene: together they never hold more than the stage's budget, and once they go the
// budget is free for the next effects.
TEST_F(ParticlesTest, EmittersThatPileUpShareTheStagesBudget) {
    const std::string hostile = writePlist("hostile.plist", with(plainKeys(), {{"duration", "-1"}, {"emissionRate", "1e30"},
                                                                                {"maxParticles", "2e9"}, {"particleLifespan", "1e9"}}));
    std::vector<eng::RefPtr<ParticleSystem>> piled;
    for (int wave = 0; wave < 30; ++wave) {
        piled.push_back(place(hostile));
        frames(2);
        size_t held = 0;
        for (const auto& ps : piled) held += ps->getParticleCount();
        ASSERT_LE(held, eng::particles::kMaxParticlesOnStage) << "after " << piled.size() << " emitters";
        EXPECT_EQ(eng::particles::onStage(), held);
    }
    EXPECT_EQ(eng::particles::onStage(), eng::particles::kMaxParticlesOnStage) << "the first emitters fill the budget";
    for (const auto& ps : piled) ps->removeFromParent();
    EXPECT_EQ(eng::particles::onStage(), 0u) << "particles off stage are not counted";
    auto next = place(writePlist("after.plist", plainKeys()));
    frames(60);
    EXPECT_NEAR(double(next->getParticleCount()), 10, 1) << "a later effect emits at its own rate";
}

// Free particles stay where they were emitted, relative ones go with the emitter's parent,
// grouped ones with the emitter.
TEST_F(ParticlesTest, MovingEmittersFollowThePositionType) {
    using PT = ParticleSystem::PositionType;
    struct Case {
        PT type;
        bool moveParent;
        eng::Vec2 expected;
    };
    const eng::Vec2 born{150, 120}, shift{200, 50};
    const Case cases[] = {
        {PT::Free, false, born},           {PT::Free, true, born},
        {PT::Relative, false, born},       {PT::Relative, true, born + shift},
        {PT::Grouped, false, born + shift}, {PT::Grouped, true, born + shift},
    };
    const auto file = writePlist("still.plist", with(plainKeys(), {{"maxParticles", "1"}, {"emissionRate", "60"}}));
    for (const Case& c : cases) {
        auto parent = eng::Node::create();
        parent->setPosition(50, 20);
        scene->addChild(parent);
        auto ps = place(file, {100, 100}, parent);
        ps->setPositionType(c.type);
        frames(2);
        ASSERT_EQ(ps->getParticleCount(), 1u);
        EXPECT_EQ(ps->worldPositionOf(ps->getParticles()[0]), born);
        eng::Node* moved = c.moveParent ? parent.get() : ps.get();
        moved->setPosition(moved->getPosition() + shift);
        frames(1);
        eng::Vec2 now = ps->worldPositionOf(ps->getParticles()[0]);
        EXPECT_NEAR(now.x, c.expected.x, 1e-3) << int(c.type) << " parent moved: " << c.moveParent;
        EXPECT_NEAR(now.y, c.expected.y, 1e-3) << int(c.type) << " parent moved: " << c.moveParent;
        parent->removeFromParent();
    }
}

TEST_F(ParticlesTest, NodeColourAndOpacityMultiplyParticleColours) {
    auto ps = place(writePlist("tint.plist", with(plainKeys(), {
        {"startColorRed", "1"}, {"startColorGreen", "0.5"}, {"startColorBlue", "1"}, {"startColorAlpha", "0.5"},
        {"finishColorRed", "1"}, {"finishColorGreen", "0.5"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "0.5"},
    })));
    frames(10);
    ASSERT_GT(ps->getParticleCount(), 0u);
    const auto& p = ps->getParticles()[0];
    EXPECT_EQ(ps->drawnColorOf(p, 255), (eng::Color4B{255, 128, 255, 128}));
    ps->setColor({128, 255, 0});
    EXPECT_EQ(ps->drawnColorOf(p, 255), (eng::Color4B{128, 128, 0, 128}));
    EXPECT_EQ(ps->drawnColorOf(p, 128), (eng::Color4B{128, 128, 0, 64}));
}

// Each system has its own random source: two systems from one file do not scatter alike, and
// sparkles never move the game's seeded sequence.
TEST_F(ParticlesTest, EachSystemDrawsItsOwnRandomness) {
    const auto file = writePlist("scatter.plist", with(plainKeys(), {{"sourcePositionVariancex", "100"}}));
    eng::Random::getInstance().seed(1234);
    auto a = place(file), b = place(file);
    frames(30);
    EXPECT_EQ(eng::Random::getInstance().next32(), eng::Random(1234).next32());
    ASSERT_GT(a->getParticleCount(), 2u);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    bool differ = false;
    for (size_t i = 0; i < a->getParticleCount(); ++i)
        differ |= a->getParticles()[i].pos.x != b->getParticles()[i].pos.x;
    EXPECT_TRUE(differ);
}

// --- drawing ---

// Drawn into a quarter of the grid.
constexpr int kDrawW = 192, kDrawH = 256;

// Particles show where they are, in their colour times the node's, and every system that shares
// a picture and a blend draws in the same call.
TEST_F(ParticlesTest, DrawsTintedParticlesInOneCall) {
    ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
    platform::OffscreenView view(kDrawW, kDrawH);
    ASSERT_TRUE(view.ok());
    view.bindDrawTarget();
    eng::Renderer renderer;
    ASSERT_TRUE(renderer.initGL());

    const Keys keys = with(plainKeys(), {{"maxParticles", "20"}, {"emissionRate", "600"}, {"startParticleSize", "40"}});
    auto white = place(writePlist("square.plist", keys), {200, 300});
    auto red = place(writePlist("diamond.plist", with(keys, {{"rotationStart", "45"}, {"rotationEnd", "45"}})), {500, 700});
    red->setColor({255, 0, 0});
    frames(10);
    ASSERT_EQ(white->getParticleCount(), 20u);

    renderer.beginFrame(kDrawW, kDrawH, {768, 1024}, {0, 0, 0, 1});
    scene->visit(renderer, eng::Affine::identity(), 255);
    renderer.endFrame();
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1);

    auto pixel = [&](float x, float y) {  // a design point's pixel
        auto px = renderer.readPixels(int(x / 4), int(y / 4), 1, 1);
        return eng::Color4B{px[0], px[1], px[2], px[3]};
    };
    struct Case {
        float x, y;
        eng::Color4B expected;
    } const cases[] = {
        // 40 x 40 squares about (200, 300), in the picture's white
        {200, 300, {255, 255, 255, 255}},
        {217, 317, {255, 255, 255, 255}},
        {226, 300, {0, 0, 0, 255}},
        // the same turned 45 degrees about (500, 700), tinted red by the node
        {500, 700, {255, 0, 0, 255}},
        {522, 700, {255, 0, 0, 255}},
        {517, 717, {0, 0, 0, 255}},
        {384, 100, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        eng::Color4B got = pixel(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 3) << c.x << "," << c.y;
        EXPECT_NEAR(got.g, c.expected.g, 3) << c.x << "," << c.y;
        EXPECT_NEAR(got.b, c.expected.b, 3) << c.x << "," << c.y;
    }
}

}  // namespace
