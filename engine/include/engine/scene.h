/*
 * Layer and Scene add only their own init() and type name to Node, so they serve as containers,
 * while LayerColor also overrides draw(). Each create() hands its arguments to createWith, in the
 * same shapes the init() overloads take.
 */
#pragma once
// Scenes, layers and colour layers: full-screen containers placed by their lower-left corner.
#include <engine/node.h>

namespace eng {

class Layer : public Node {
public:
    static RefPtr<Layer> create() { return createWith<Layer>(); }
    bool init() override;
    const char* typeName() const override { return "Layer"; }
};

class Scene : public Node {
public:
    static RefPtr<Scene> create() { return createWith<Scene>(); }
    bool init() override;
    const char* typeName() const override { return "Scene"; }
};

class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B c) { return createWith<LayerColor>(c); }
    static RefPtr<LayerColor> create(Color4B c, float w, float h) { return createWith<LayerColor>(c, w, h); }
    // Alpha is 0 here, so a layer set up without a colour starts fully transparent.
    bool init() override { return init(Color4B{0, 0, 0, 0}); }
    bool init(Color4B c);
    // Takes an explicit size, for a layer that need not fill the screen.
    bool init(Color4B c, float w, float h);
    const char* typeName() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;
};

}  // namespace eng
