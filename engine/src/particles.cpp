// The particle emitter node: emission, life and motion of particles, and drawing them.
#include <engine/particles.h>
#include <engine/renderer.h>
#include <engine/texture.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Each system gets its own random source, never the game's seeded one, so sparkles cannot
// shift the game's random choices. Seeds differ per system so two sparkles do not look alike.
unsigned nextSeed() {
    static std::atomic<unsigned> counter{0};
    return 0x9e3779b9u * (counter.fetch_add(1) + 1) % 2147483646u + 1;
}

float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F clampColor(Color4F c) { return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)}; }

size_t g_onStage = 0;  // main thread only, like every node

// The linear part of a transform applied to a vector.
Vec2 turn(const Affine& t, Vec2 v) { return {t.a * v.x + t.c * v.y, t.b * v.x + t.d * v.y}; }
}  // namespace

bool ParticleSystem::init(const std::string& plistFile) {
    file_ = plistFile;
    rng_.seed(nextSeed());
    def_ = particles::load(plistFile);
    if (!def_) return true;  // shows nothing, but is a node like any other
    if (def_->embeddedTexture) texture_ = def_->embeddedTexture;
    else if (!def_->textureFile.empty()) texture_ = textures::get(def_->textureFile);
    total_ = def_->maxParticles;
    duration_ = def_->duration;
    emissionRate_ = def_->emissionRate;
    positionType_ = static_cast<PositionType>(def_->positionType);
    blend_ = def_->blend;
    particles_.reserve(total_);
    active_ = true;
    return true;
}

Texture* ParticleSystem::getTexture() const { return texture_.get(); }

size_t particles::onStage() { return g_onStage; }

void ParticleSystem::recount() {
    if (onStage_) g_onStage = g_onStage - counted_ + particles_.size();
    counted_ = onStage_ ? particles_.size() : 0;
}

ParticleSystem::~ParticleSystem() {
    particles_.clear();
    recount();
}

void ParticleSystem::onExit() {
    g_onStage -= counted_;
    counted_ = 0;
    onStage_ = false;
    Node::onExit();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    onStage_ = true;
    recount();
    // Through the node's scheduler: it runs on the director's clock and pauses with the node.
    // Removal unschedules it, so entering again schedules it anew.
    if (def_) schedule([this](float dt) { update(dt); }, "ParticleSystem.update");
}

void ParticleSystem::setDuration(float seconds) { duration_ = seconds < 0 ? kDurationInfinity : seconds; }

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    recount();
    active_ = def_ != nullptr;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleSystem::setEmissionRate(float perSecond) {
    emissionRate_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0;
}

void ParticleSystem::setTotalParticles(unsigned n) {
    total_ = std::min(n, particles::kMaxParticlesCap);
    if (particles_.size() > total_) particles_.resize(total_);
    recount();
}

float ParticleSystem::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
}

void ParticleSystem::update(float dt) {
    if (!def_ || dt < 0) return;
    for (auto& p : particles_) advance(p, dt);
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    recount();

    if (active_) {
        if (emissionRate_ > 0 && particles_.size() < total_) {
            emitCounter_ += dt;
            const float interval = 1.0f / emissionRate_;
            const Affine toWorld = nodeToWorldTransform();
            // Off stage (updated by hand) a system has only its own cap.
            auto stageHasRoom = [&] { return !onStage_ || g_onStage + (particles_.size() - counted_) < particles::kMaxParticlesOnStage; };
            while (particles_.size() < total_ && emitCounter_ >= interval && stageHasRoom()) {
                emit(toWorld);
                emitCounter_ -= interval;
            }
            // A full stage is no debt: what could not be emitted now is not emitted in a burst later.
            if (!stageHasRoom()) emitCounter_ = std::min(emitCounter_, interval);
            recount();
        }
        elapsed_ += dt;
        if (duration_ >= 0 && elapsed_ >= duration_) stopSystem();
    }

    if (!active_ && particles_.empty() && duration_ >= 0 && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::emit(const Affine& toWorld) {
    const ParticleDef& d = *def_;
    Particle p;
    p.timeToLive = std::max(0.0f, d.lifespan + d.lifespanVariance * random11());
    p.pos = {d.sourcePositionVariance.x * random11(), d.sourcePositionVariance.y * random11()};
    switch (positionType_) {
        case PositionType::Free: p.origin = toWorld.apply({0, 0}); break;
        case PositionType::Relative: p.origin = position_; break;
        case PositionType::Grouped: p.origin = {0, 0}; break;
    }
    const float life = std::max(p.timeToLive, 1e-6f);

    auto vary = [&](Color4F c, Color4F v) {
        return clampColor({c.r + v.r * random11(), c.g + v.g * random11(), c.b + v.b * random11(), c.a + v.a * random11()});
    };
    Color4F start = vary(d.startColor, d.startColorVariance);
    Color4F end = vary(d.finishColor, d.finishColorVariance);
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};

    p.size = std::max(0.0f, d.startSize + d.startSizeVariance * random11());
    float endSize = d.finishSize < 0 ? p.size : std::max(0.0f, d.finishSize + d.finishSizeVariance * random11());
    p.deltaSize = (endSize - p.size) / life;

    p.rotation = d.rotationStart + d.rotationStartVariance * random11();
    float endRotation = d.rotationEnd + d.rotationEndVariance * random11();
    p.deltaRotation = (endRotation - p.rotation) / life;

    const float angle = (d.angle + d.angleVariance * random11()) * kDegToRad;
    if (d.mode == ParticleDef::Mode::Gravity) {
        float speed = d.speed + d.speedVariance * random11();
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = d.radialAccel + d.radialAccelVariance * random11();
        p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVariance * random11();
    } else {
        float startRadius = std::max(0.0f, d.maxRadius + d.maxRadiusVariance * random11());
        float endRadius = std::max(0.0f, d.minRadius + d.minRadiusVariance * random11());
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = angle;
        p.degreesPerSecond = (d.rotatePerSecond + d.rotatePerSecondVariance * random11()) * kDegToRad;
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) return;
    if (def_->mode == ParticleDef::Mode::Gravity) {
        // Radial pushes away from the emission point, tangential turns about it.
        Vec2 radial;
        float len = p.pos.length();
        if (len > 0) radial = p.pos * (1.0f / len);
        Vec2 tangential{-radial.y, radial.x};
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + def_->gravity;
        p.dir += accel * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

Vec2 ParticleSystem::originInNode(const Particle& p, const Affine& worldToNode, const Affine& parentToNode) const {
    switch (positionType_) {
        case PositionType::Free: return worldToNode.apply(p.origin);
        case PositionType::Relative: return parentToNode.apply(p.origin);
        case PositionType::Grouped: break;
    }
    return p.origin;
}

Vec2 ParticleSystem::worldPositionOf(const Particle& p) const {
    Affine toWorld = nodeToWorldTransform();
    Vec2 local = originInNode(p, toWorld.inverse(), nodeToParentTransform().inverse()) + p.pos;
    return toWorld.apply(local);
}

Color4B ParticleSystem::drawnColorOf(const Particle& p, uint8_t displayedOpacity) const {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(unit(v) * 255.0f)); };
    return {byte(p.color.r * color_.r / 255.0f), byte(p.color.g * color_.g / 255.0f), byte(p.color.b * color_.b / 255.0f),
            byte(p.color.a * displayedOpacity / 255.0f)};
}

void ParticleSystem::draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) {
    if (!texture_ || particles_.empty() || displayedOpacity == 0) return;
    const Affine worldToNode = world.inverse();
    const Affine parentToNode = nodeToParentTransform().inverse();
    const TexCoords& uv = texture_->texCoords();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        Vec2 centre = world.apply(originInNode(p, worldToNode, parentToNode) + p.pos);
        // Corners in the node's axes, turned clockwise by the particle's spin.
        float half = p.size * 0.5f;
        float rad = -p.rotation * kDegToRad;
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        Vec2 ax = turn(world, {cs, sn}), ay = turn(world, {-sn, cs});
        Color4B c = drawnColorOf(p, displayedOpacity);
        Vertex v[4] = {
            {centre.x - ax.x - ay.x, centre.y - ax.y - ay.y, uv.u0, uv.v0, c},
            {centre.x + ax.x - ay.x, centre.y + ax.y - ay.y, uv.u1, uv.v0, c},
            {centre.x - ax.x + ay.x, centre.y - ax.y + ay.y, uv.u0, uv.v1, c},
            {centre.x + ax.x + ay.x, centre.y + ax.y + ay.y, uv.u1, uv.v1, c},
        };
        r.drawQuad(texture_.get(), v, blend_);
    }
}

}  // namespace eng
