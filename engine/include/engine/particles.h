#pragma once
// Particle systems loaded from Particle Designer XML plist files (sparkles, bubbles, foam).
// The node's position places the emitter; its colour and opacity multiply every particle's.
// A missing or broken file (or picture) is reported once and gives a system that shows nothing.
#include <engine/node.h>
#include <engine/renderer.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace eng {

class Texture;

// What a plist file says, after clamping. Angles in degrees, colours 0..1, times in seconds.
struct ParticleDef {
    enum class Mode { Gravity = 0, Radius = 1 };

    unsigned maxParticles = 0;
    float duration = -1;  // -1: endless
    Mode mode = Mode::Gravity;
    float emissionRate = 0;  // per second; from maxParticles / lifespan when the file has none
    int positionType = 0;    // 0 free, 1 relative, 2 grouped

    float angle = 0, angleVariance = 0;
    float lifespan = 0, lifespanVariance = 0;
    Vec2 sourcePositionVariance;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // -1: same as the start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;

    // Radius mode: particles turn about the emitter from maxRadius towards minRadius.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    BlendFunc blend = BlendFunc::Premultiplied;  // already converted for premultiplied textures
    std::string textureFile;                     // picture file, relative to the asset root
    std::shared_ptr<Texture> embeddedTexture;    // decoded from the file itself, if it has one
};

namespace particles {
// Most particles one system may hold, whatever its file says.
inline constexpr unsigned kMaxParticlesCap = 5000;
// Most particles all the systems on stage (in a running scene) may hold together: endless
// emitters that pile up share this, so the frame's work stays bounded whatever the files say.
// The game's own effects hold about 750 at most together (monkey play of every level).
inline constexpr size_t kMaxParticlesOnStage = 2000;
// The particles the systems on stage hold now.
size_t onStage();
// The parsed definition of a plist file, parsed once per process; null when the file is missing
// or broken (reported once through eng::assets::reportMissing). A file whose picture is missing
// or broken is reported too, but still gives a definition: it simulates and draws nothing, so
// the game behaves the same with or without its art.
std::shared_ptr<const ParticleDef> load(const std::string& plistFile);
// Drops cached definitions and gives back their embedded pictures' GL textures (with the GL
// context still current, next to eng::textures::clear()).
void clearCache();
}  // namespace particles

class ParticleSystem : public Node {
public:
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    static constexpr float kDurationInfinity = -1;

    struct Particle {
        Vec2 pos;     // offset from where it was emitted, in the emitter's axes
        Vec2 origin;  // where it was emitted: world (free), parent (relative) or node (grouped) space
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode (radians).
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // Never null: a missing or broken file still gives a node, one that shows nothing.
    static RefPtr<ParticleSystem> create(const std::string& plistFile) { return createWith<ParticleSystem>(plistFile); }
    bool init() override { return true; }
    bool init(const std::string& plistFile);
    const char* typeName() const override { return "ParticleSystem"; }
    const std::string* pictureFile() const override { return file_.empty() ? nullptr : &file_; }
    // Whether the file and its picture loaded.
    bool isLoaded() const { return def_ && texture_; }
    const ParticleDef* definition() const { return def_.get(); }

    // --- emission ---
    void setDuration(float seconds);  // negative: endless
    float getDuration() const { return duration_; }
    // Stops emitting; live particles run out their life.
    void stopSystem();
    // Drops every particle and emits again from the start of the duration.
    void resetSystem();
    // Still emitting.
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(unsigned n);
    unsigned getTotalParticles() const { return total_; }
    // A non-endless system whose duration has passed (or that was stopped) and whose particles
    // have all died removes itself from its parent unless this is switched off.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    Texture* getTexture() const;

    // --- simulation ---
    // One step; the node schedules this every frame while it is running.
    void update(float dt);
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Screen position of a particle's centre, following the position type.
    Vec2 worldPositionOf(const Particle& p) const;
    // The straight-alpha colour a particle is drawn with: its own times the node's colour and
    // the displayed opacity.
    Color4B drawnColorOf(const Particle& p, uint8_t displayedOpacity) const;

    void onEnter() override;
    void onExit() override;
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;
    ~ParticleSystem() override;

private:
    // Brings the stage's count up to date with this system's particles.
    void recount();
    void emit(const Affine& nodeToWorld);
    void advance(Particle& p, float dt) const;
    float random11();  // uniform in [-1, 1]
    // Where a particle of the current position type was emitted from, in node space now.
    Vec2 originInNode(const Particle& p, const Affine& worldToNode, const Affine& parentToNode) const;

    std::string file_;
    std::shared_ptr<const ParticleDef> def_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    PositionType positionType_ = PositionType::Free;
    BlendFunc blend_ = BlendFunc::Premultiplied;
    unsigned total_ = 0;
    float duration_ = kDurationInfinity;
    float emissionRate_ = 0;
    float elapsed_ = 0, emitCounter_ = 0;
    bool active_ = false;
    bool autoRemove_ = true;
    bool onStage_ = false;
    size_t counted_ = 0;  // this system's part of particles::onStage()
};

}  // namespace eng
