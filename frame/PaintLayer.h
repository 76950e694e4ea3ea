#pragma once
// The paint layer of the feet spa and the beard grooming: a 768 x 1024 render texture over the
// character that holds a snapshot of the old look, while the new look already lies beneath it.
// Strokes of the eraser brush "fire.png" wipe the snapshot away and uncover the new look. It
// keeps what it painted since it was last cleared (the snapshot's quads and the strokes), so a
// lost GL context, which takes the texture's pixels with it, gives back the same picture.
// A snapshot paints again only the parts of the texture that differ from it (where strokes
// wiped, where the look changed), as a clear only hides the texture: picking the next colour
// over the same clean nails costs a few tiles, not a screen's fill. A look known ahead can be
// painted ahead, a little each frame.
#include <engine/render_texture.h>
#include <engine/sprite.h>

#include <memory>
#include <vector>

class PaintLayer {
public:
    PaintLayer() = default;
    PaintLayer(const PaintLayer&) = delete;
    PaintLayer& operator=(const PaintLayer&) = delete;
    ~PaintLayer();

    // Adds the texture at (384, 512) with z-order `z` and the brush at (12000, 12000) with z-order
    // -1, scale 5, to `parent` (the activity layer: brush and texture share its space, so a stamp
    // lands where the finger is).
    void create(eng::Node* parent, int z, float sx, float sy);

    // Clears the texture and draws `nodes` into it, in that order; hidden nodes draw nothing. The
    // running scene is squeezed to a y scale of 0.8 meanwhile, as the game has always done; its
    // ancestors cancel out of the drawing, so the snapshot still lines up with the live art.
    // It shows from now on.
    void snapshot(const std::vector<eng::Node*>& nodes);
    // The look a coming snapshot will take, as `nodes` draw now: while nothing shows, it is
    // painted into the texture a few tiles a frame (not during a scene switch), once its pictures
    // have decoded and gone up (it gets them ready, whether or not the screen draws them), so
    // that the snapshot paints only what has changed since.
    void prepare(const std::vector<eng::Node*>& nodes);

    // One move of a brush stroke from the finger's previous point to its current one (layer
    // space), each stamp `offset` away from the path, at brush scale `scale`. It wipes as a stamp
    // every unit of travel would, with stamps a twelfth of the brush apart: each stamp's brush
    // wipes as much as the stamps it stands for, and the last one of a move, standing for less,
    // is fainter. A move that does not travel stamps nothing. The brush then goes back out of
    // sight, so no stamp outlives the move.
    void stroke(eng::Vec2 from, eng::Vec2 to, eng::Vec2 offset, float scale);

    // Nothing of the old look shows: the texture is hidden (keeping its texels for the next
    // snapshot) and strokes wipe nothing until the next snapshot.
    void clear();

    eng::RenderTexture* texture() const { return texture_; }
    eng::Sprite* brush() const { return brush_; }

private:
    struct Stroke {
        eng::Vec2 from, to, offset;
        float scale;
    };
    void paint(const Stroke& s);
    // What drawing `nodes` into the texture paints (the scene squeezed, as snapshot says).
    std::vector<eng::KeptQuad> quadsOf(const std::vector<eng::Node*>& nodes, bool& clipped);
    void stopPreparing();
    // Paints it all again into the texture made anew.
    void repaint();

    // The brush whose one stamp wipes like `stamps` stamps of "fire.png" on one spot (at most
    // kMaxRun of them). All of them lie on one texture, so a stroke's stamps draw from one
    // texture in one batch whatever their runs.
    std::shared_ptr<eng::Texture> spacedBrush(int stamps);
    bool makeSpacedBrushes();

    // Held: the paint layer may go after the node tree it was added to, and lets go of its
    // texture's repaint then.
    eng::RefPtr<eng::RenderTexture> texture_;
    std::vector<std::shared_ptr<eng::Texture>> spacedBrushes_;  // [stamps - 1]
    eng::Sprite* brush_ = nullptr;
    float sx_ = 1, sy_ = 1;
    std::vector<eng::KeptQuad> snapshot_, prepared_;
    std::vector<Stroke> strokes_;
};
