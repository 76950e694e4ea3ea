// Reading Particle Designer plist files into clamped definitions, once per file per process.
#include "particles_image.h"
#include "plist_reader.h"

#include <engine/assets.h>
#include <engine/particles.h>
#include <engine/texture.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace eng::particles {

namespace {

// GL blend factors a plist may name.
constexpr uint32_t kZero = 0, kOne = 1, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303, kLastFactor = 0x0308;

// A GL blend factor a plist may name, or the fallback for anything else.
uint32_t factor(float v, uint32_t fallback) {
    // Written as a negated range so that NaN also ends in the fallback, before the cast to an
    // integer.
    if (!(v >= 0 && v <= static_cast<float>(kLastFactor))) return fallback;
    auto f = static_cast<uint32_t>(v);
    bool valid = f == kZero || f == kOne || f >= 0x0300;
    // Comparing back rejects fractions: 1.5 is cut to 1, which differs, so the fallback is used.
    return valid && static_cast<float>(f) == v ? f : fallback;
}

// The key/value pairs of the plist's top dictionary, values as their text.
class Dict {
public:
    std::map<std::string, std::string> values;

    // Takes the number at the start of the text and ignores what follows, so "12px" reads as 12. A
    // missing key, text without a number, and an infinite or NaN value all give nothing.
    std::optional<float> number(const std::string& key) const {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        const char* s = it->second.c_str();
        char* end = nullptr;
        double v = std::strtod(s, &end);
        if (end == s || !std::isfinite(v)) return std::nullopt;
        return static_cast<float>(v);
    }
    float number(const std::string& key, float fallback) const { return number(key).value_or(fallback); }
    std::string text(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

std::optional<Dict> readDict(const std::vector<unsigned char>& bytes) {
    auto values = plist::readDict(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!values) return std::nullopt;
    return Dict{std::move(*values)};
}

float atLeast0(float v) { return std::max(0.0f, v); }
float unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F color(const Dict& d, const std::string& prefix, Color4F fallback) {
    // Each channel falls back by itself, so a plist may name only some of them.
    return {unit(d.number(prefix + "Red", fallback.r)), unit(d.number(prefix + "Green", fallback.g)),
            unit(d.number(prefix + "Blue", fallback.b)), unit(d.number(prefix + "Alpha", fallback.a))};
}

Color4F variance(const Dict& d, const std::string& prefix) {
    // The sign is dropped because the variance is later multiplied by a random value between -1
    // and 1, which covers both sides.
    auto v = [&](const char* c) { return unit(std::fabs(d.number(prefix + c, 0))); };
    return {v("Red"), v("Green"), v("Blue"), v("Alpha")};
}

// Replaces a source factor of alpha with one, because a premultiplied picture would otherwise be
// scaled twice: full colour at alpha 0.5 is stored as 0.5 and would come out as 0.25.
BlendFunc blendOf(const Dict& d) {
    BlendFunc b{factor(d.number("blendFuncSource", kOne), kOne),
                factor(d.number("blendFuncDestination", kOneMinusSrcAlpha), kOneMinusSrcAlpha)};
    // Our pictures are premultiplied: alpha already scales the colour.
    if (b.src == kSrcAlpha) b.src = kOne;
    return b;
}

ParticleDef definitionOf(const Dict& d, const std::string& file) {
    ParticleDef def;
    float maxParticles = std::round(d.number("maxParticles", 0));
    // Clamped while still a float, since converting a negative or too large float to unsigned is
    // undefined.
    def.maxParticles = static_cast<unsigned>(std::clamp(maxParticles, 0.0f, static_cast<float>(kMaxParticlesCap)));
    float duration = d.number("duration", -1);
    // Missing or negative becomes -1, which the system runs as endless.
    def.duration = duration < 0 ? -1 : duration;
    // Anything but exactly 1 is gravity mode, a missing key included.
    def.mode = d.number("emitterType", 0) == 1 ? ParticleDef::Mode::Radius : ParticleDef::Mode::Gravity;
    float positionType = d.number("positionType", 0);
    // Only 1 and 2 pass; others, such as 2.5, become 0, so the system's cast to its enum sees just
    // these three values.
    def.positionType = positionType == 1 || positionType == 2 ? static_cast<int>(positionType) : 0;

    def.angle = d.number("angle", 0);
    def.angleVariance = d.number("angleVariance", 0);
    def.lifespan = atLeast0(d.number("particleLifespan", 0));
    def.lifespanVariance = std::fabs(d.number("particleLifespanVariance", 0));
    def.sourcePositionVariance = {d.number("sourcePositionVariancex", 0), d.number("sourcePositionVariancey", 0)};

    def.startColor = color(d, "startColor", {1, 1, 1, 1});
    def.startColorVariance = variance(d, "startColorVariance");
    // Without finish channels the colour aims at the start colour, so only the variances can make
    // it change.
    def.finishColor = color(d, "finishColor", def.startColor);
    def.finishColorVariance = variance(d, "finishColorVariance");

    def.startSize = atLeast0(d.number("startParticleSize", 0));
    def.startSizeVariance = std::fabs(d.number("startParticleSizeVariance", 0));
    float finish = d.number("finishParticleSize", -1);
    // Only exactly -1 means keeping the starting size. Other negatives become 0, so -5 makes
    // particles shrink away.
    def.finishSize = finish == -1 ? -1 : atLeast0(finish);
    def.finishSizeVariance = std::fabs(d.number("finishParticleSizeVariance", 0));
    def.rotationStart = d.number("rotationStart", 0);
    def.rotationStartVariance = d.number("rotationStartVariance", 0);
    def.rotationEnd = d.number("rotationEnd", 0);
    def.rotationEndVariance = d.number("rotationEndVariance", 0);

    def.gravity = {d.number("gravityx", 0), d.number("gravityy", 0)};
    def.speed = d.number("speed", 0);
    def.speedVariance = d.number("speedVariance", 0);
    def.radialAccel = d.number("radialAcceleration", 0);
    def.radialAccelVariance = d.number("radialAccelVariance", 0);
    def.tangentialAccel = d.number("tangentialAcceleration", 0);
    def.tangentialAccelVariance = d.number("tangentialAccelVariance", 0);

    def.maxRadius = atLeast0(d.number("maxRadius", 0));
    def.maxRadiusVariance = std::fabs(d.number("maxRadiusVariance", 0));
    def.minRadius = atLeast0(d.number("minRadius", 0));
    def.minRadiusVariance = std::fabs(d.number("minRadiusVariance", 0));
    def.rotatePerSecond = d.number("rotatePerSecond", 0);
    def.rotatePerSecondVariance = d.number("rotatePerSecondVariance", 0);

    float rate = d.number("emissionRate", 0);
    // Without a positive rate, one is derived that keeps the system about full: 100 particles
    // living 2 s need 50 per second. A lifespan of 0 gives rate 0 and emits nothing.
    if (rate > 0) def.emissionRate = rate;
    else def.emissionRate = def.lifespan > 0 ? static_cast<float>(def.maxParticles) / def.lifespan : 0;

    def.blend = blendOf(d);

    // The picture: embedded data wins over a file name; a broken embedding falls back to the file.
    def.textureFile = d.text("textureFileName");
    std::string data = d.text("textureImageData");
    // The suffix gives the embedded picture a name distinct from the plist itself. The file name
    // is passed too, as it decides the picture's format.
    if (!data.empty()) def.embeddedTexture = particles_image::decode(file + "#textureImageData", data, def.textureFile);
    // Reported, yet the definition is still returned: such a system runs, but draw leaves early
    // without a texture.
    if (!def.embeddedTexture && def.textureFile.empty()) assets::reportMissing(file);
    return def;
}

// Returns null, after reporting the file, when it cannot be read, is no readable dictionary or has
// no usable maxParticles.
std::shared_ptr<const ParticleDef> parse(const std::string& file) {
    auto bytes = assets::readFile(file);
    std::optional<Dict> dict;
    if (bytes) dict = readDict(*bytes);
    // Without maxParticles it is not a particle file at all.
    if (!dict || !dict->number("maxParticles")) {
        assets::reportMissing(file);
        return nullptr;
    }
    return std::make_shared<const ParticleDef>(definitionOf(*dict, file));
}

// Never destroyed: embedded textures must not be freed after the GL context is gone.
std::map<std::string, std::shared_ptr<const ParticleDef>>& cache() {
    static auto* c = new std::map<std::string, std::shared_ptr<const ParticleDef>>();
    return *c;
}

}  // namespace

std::shared_ptr<const ParticleDef> load(const std::string& plistFile) {
    // try_emplace leaves an existing entry alone, so fresh is true only on the first request for
    // this name. A null value alone could not tell a new entry from a broken file.
    auto [it, fresh] = cache().try_emplace(plistFile);
    if (fresh) it->second = parse(plistFile);  // broken files stay cached as null: parsed and reported once
    // Callers share one constant definition, which stays alive with them even after the cache is
    // cleared.
    return it->second;
}

void clearCache() {
    // Systems alive now keep their pictures; those upload again in the next context.
    for (auto& [file, def] : cache())
        if (def && def->embeddedTexture) def->embeddedTexture->releaseGL();
    // Comes after the loop, which needs the entries to reach their textures. Later loads read the
    // files again, also those remembered as broken.
    cache().clear();
}

}  // namespace eng::particles
