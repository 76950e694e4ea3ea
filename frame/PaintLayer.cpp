#include "frame/PaintLayer.h"

#include <engine/director.h>
#include <engine/texture.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace eng;

namespace {
constexpr Vec2 kBrushAway{12000, 12000};
constexpr float kBrushScale = 5;
constexpr float kSnapshotSceneScaleY = 0.8f;
constexpr const char* kBrushPicture = "fire.png";
// Stamps lie this fraction of the brush's width apart, at most kMaxRun units.
constexpr float kStampSpacing = 1.0f / 12;
constexpr int kMaxRun = 32, kRunsAcross = 8;
// A look prepared ahead goes into the texture this many tiles a frame (about a twelfth of a
// screen's fill, spread over 0.4 s for a whole screen).
constexpr int kTilesPreparedAFrame = 8;
constexpr const char* kPreparing = "paint layer: preparing";
}  // namespace

void PaintLayer::create(Node* parent, int z, float sx, float sy) {
    sx_ = sx;
    sy_ = sy;
    auto texture = RenderTexture::create(static_cast<int>(768 * sx), static_cast<int>(1024 * sy));
    texture->setPosition(384 * sx, 512 * sy);
    parent->addChild(texture, z);
    texture->setVisible(false);  // nothing of an old look yet
    texture_ = texture;
    texture_->setOnRemade([this] { repaint(); });
    auto brush = Sprite::create(kBrushPicture);
    brush->setBlendFunc(BlendFunc::Erase);
    brush->setScale(kBrushScale);
    brush->setPosition(kBrushAway.x * sx, kBrushAway.y * sy);
    parent->addChild(brush, -1);
    brush_ = brush.get();
}

std::vector<KeptQuad> PaintLayer::quadsOf(const std::vector<Node*>& nodes, bool& clipped) {
    Node* scene = texture_.get();
    while (scene->getParent()) scene = scene->getParent();
    const float sceneScaleY = scene->getScaleY();
    scene->setScaleY(kSnapshotSceneScaleY);
    auto quads = texture_->quadsOf(nodes, clipped);
    scene->setScaleY(sceneScaleY);
    return quads;
}

void PaintLayer::prepare(const std::vector<Node*>& nodes) {
    if (!texture_ || texture_->isVisible()) return;
    bool clipped = false;
    prepared_ = quadsOf(nodes, clipped);
    if (clipped) return prepared_.clear();
    texture_->schedule([this](float) {
        if (texture_->isVisible()) return stopPreparing();
        if (director().isInTransition()) return;  // a switch has its own work to do
        // Its pictures decode and go up first, one after the other, also those the screen does
        // not show now and where frames are not drawn: the painting ahead waits for them, not
        // the pick.
        for (const KeptQuad& q : prepared_)
            if (q.texture && !q.texture->readyToDraw()) return q.texture->getReadyAhead();
        if (texture_->paintExactly(prepared_, kTilesPreparedAFrame)) stopPreparing();
    }, kPreparing);
}

void PaintLayer::stopPreparing() {
    prepared_.clear();
    if (texture_) texture_->unschedule(kPreparing);
}

void PaintLayer::snapshot(const std::vector<Node*>& nodes) {
    if (!texture_) return;
    stopPreparing();
    bool clipped = false;
    snapshot_ = quadsOf(nodes, clipped);
    strokes_.clear();
    if (!clipped) {
        texture_->paintExactly(snapshot_);
    } else {
        // Nodes that clip what they draw are painted as they draw (a lost context gives them
        // back unclipped).
        Node* scene = texture_.get();
        while (scene->getParent()) scene = scene->getParent();
        const float sceneScaleY = scene->getScaleY();
        scene->setScaleY(kSnapshotSceneScaleY);
        texture_->clear(0, 0, 0, 0);
        texture_->begin();
        for (Node* n : nodes) texture_->drawNode(n);
        texture_->end();
        scene->setScaleY(sceneScaleY);
    }
    texture_->setVisible(true);
}

PaintLayer::~PaintLayer() {
    stopPreparing();
    if (texture_) texture_->setOnRemade(nullptr);
}

void PaintLayer::repaint() {
    if (!texture_->isVisible()) return;
    texture_->paintExactly(snapshot_);
    for (const Stroke& s : strokes_) paint(s);
}

bool PaintLayer::makeSpacedBrushes() {
    if (!spacedBrushes_.empty()) return true;
    textures::Image image = textures::load(kBrushPicture);
    if (image.empty()) return false;
    // Cells of the brush's size in a one-texel gutter repeating its edge, kRunsAcross to a row.
    const int w = image.width, h = image.height, cellW = w + 2, cellH = h + 2;
    const int pageW = cellW * kRunsAcross, pageH = cellH * ((kMaxRun + kRunsAcross - 1) / kRunsAcross);
    std::vector<unsigned char> page(size_t(pageW) * size_t(pageH) * 4, 0);
    std::vector<std::pair<int, int>> places;
    for (int stamps = 1; stamps <= kMaxRun; ++stamps) {
        const int x0 = (stamps - 1) % kRunsAcross * cellW, y0 = (stamps - 1) / kRunsAcross * cellH;
        for (int y = -1; y <= h; ++y)
            for (int x = -1; x <= w; ++x) {
                const unsigned char* src = &image.rgba[(size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))) * 4];
                unsigned char* dst = &page[(size_t(y0 + 1 + y) * size_t(pageW) + size_t(x0 + 1 + x)) * 4];
                // The eraser keeps (1 - a) of what lies beneath, so n stamps on a spot keep (1 - a)^n.
                const double keep = std::pow(1.0 - src[3] / 255.0, stamps);
                std::copy_n(src, 3, dst);
                dst[3] = static_cast<unsigned char>(std::lround(255 * (1 - keep)));
            }
        places.emplace_back(x0 + 1, y0 + 1);
    }
    auto sheet = std::make_shared<Texture>(std::string(kBrushPicture) + " runs", pageW, pageH,
                                           textures::premultipliedBottomUp(page.data(), pageW, pageH));
    for (auto [x, y] : places) {
        auto brush = std::make_shared<Texture>(kBrushPicture, w, h);
        brush->placeOnPage(sheet, x, y);
        spacedBrushes_.push_back(std::move(brush));
    }
    return true;
}

std::shared_ptr<Texture> PaintLayer::spacedBrush(int stamps) {
    if (!makeSpacedBrushes()) return nullptr;
    return spacedBrushes_[size_t(std::clamp(stamps, 1, kMaxRun) - 1)];
}

void PaintLayer::stroke(Vec2 from, Vec2 to, Vec2 offset, float scale) {
    if (!texture_ || !texture_->isVisible() || !brush_ || !(std::hypot(to.x - from.x, to.y - from.y) > 0)) return;
    strokes_.push_back({from, to, offset, scale});
    paint(strokes_.back());
}

void PaintLayer::paint(const Stroke& s) {
    const Vec2 from = s.from, to = s.to, offset = s.offset;
    const float scale = s.scale;
    const Vec2 shift{offset.x * sx_, offset.y * sy_};
    const float distance = std::hypot(to.x - from.x, to.y - from.y);
    if (distance <= 0) return;
    brush_->setScale(scale * sx_, scale * sy_);
    // A stamp every unit of travel, at 0, 1, ... up to the end, taken in runs: each run is one
    // stamp at its middle, of the brush that wipes like the run. Runs grow 1, 2, 4, ... from both
    // ends of the move up to the full spacing, so the tip of a stroke reaches where it always did.
    const int unitStamps = static_cast<int>(std::ceil(distance));
    const float width = brush_->getContentSize().width * scale * std::min(sx_, sy_);
    const int spacing = std::clamp(static_cast<int>(width * kStampSpacing), 1, kMaxRun);
    std::vector<int> ends, runs;
    int left = unitStamps;
    for (int run = 1; run < spacing && left >= 2 * run; run *= 2) {
        ends.push_back(run);
        left -= 2 * run;
    }
    runs = ends;
    for (; left > 0; left -= spacing) runs.push_back(std::min(spacing, left));
    runs.insert(runs.end(), ends.rbegin(), ends.rend());
    texture_->begin();
    int first = 0;
    for (int run : runs) {
        auto brush = spacedBrush(run);
        if (!brush) break;
        brush_->setTexture(brush);
        const float middle = first + (run - 1) / 2.0f;
        brush_->setPosition(from + (to - from) * (middle / distance) + shift);
        texture_->drawNode(brush_);
        first += run;
    }
    texture_->end();
    brush_->setPosition(kBrushAway.x * sx_, kBrushAway.y * sy_);
}

void PaintLayer::clear() {
    snapshot_.clear();
    strokes_.clear();
    if (texture_) texture_->setVisible(false);
}
