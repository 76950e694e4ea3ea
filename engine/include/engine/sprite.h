#pragma once
// A picture on the screen, placed by its anchor point; its content size is its picture's size.
#include <engine/node.h>
#include <engine/renderer.h>

#include <memory>
#include <string>

namespace eng {

class Texture;

class Sprite : public Node {
public:
    // A missing picture gives an empty sprite that draws nothing (reported once).
    static RefPtr<Sprite> create(const std::string& file) { return createWith<Sprite>(file); }
    static RefPtr<Sprite> createWithTexture(std::shared_ptr<Texture> t) { return createWith<Sprite>(std::move(t)); }
    bool init() override;
    bool init(const std::string& file);
    bool init(std::shared_ptr<Texture> texture);
    const char* typeName() const override { return "Sprite"; }
    const std::string* pictureFile() const override { return file_.empty() ? nullptr : &file_; }

    // Swaps the picture and takes its size.
    void setTexture(const std::string& file);
    void setTexture(std::shared_ptr<Texture> texture);
    Texture* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }
    void setFlippedY(bool f) { flipY_ = f; }
    void setFlippedX(bool f) { flipX_ = f; }
    void draw(Renderer& r, const Affine& world, uint8_t displayedOpacity) override;

private:
    std::string file_;
    std::shared_ptr<Texture> texture_;
    BlendFunc blend_ = BlendFunc::Premultiplied;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
