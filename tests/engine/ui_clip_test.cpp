// A list draws only inside its rectangle, on the screen and inside a render texture (whose
// space is not the screen's), checked by pixels in an offscreen GL ES 2 context.
#include "ui_fixture.h"
#include "headless/offscreen_view.h"

#include <engine/render_texture.h>
#include <engine/texture.h>
#include <engine/ui.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace eng;

namespace {
struct UiDrawing : Ui {
    platform::OffscreenView* view = nullptr;

    void SetUp() override {
        Ui::SetUp();
        ASSERT_TRUE(platform::offscreenGL().ready()) << platform::offscreenGL().error;
        auto v = std::make_unique<platform::OffscreenView>(768, 1024);
        view = v.get();
        director().setOpenGLView(std::move(v));
        writePicture(dir, "tall_white.png", 120, 400, 255);
    }
    void TearDown() override {
        Director::reset();
        scene = nullptr;
        textures::clear();
        director().setOpenGLView(nullptr);
        Ui::TearDown();
    }

    // A frame drawn and read back, bottom row first.
    std::vector<unsigned char> screen() {
        director().drawScene();
        view->bindDrawTarget();
        std::vector<unsigned char> px(768 * 1024 * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 768, 1024, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // Red channel of a screen pixel, y up.
    static int red(const std::vector<unsigned char>& px, int x, int y) { return px[(size_t(y) * 768 + size_t(x)) * 4]; }
};
}  // namespace

TEST_F(UiDrawing, AListDrawsOnlyInsideItsRectangle) {
    // The tool strip (768 x 300 at y 12) with pictures 400 high: they stick out of it both ways.
    auto list = ui::ListView::create();
    list->setDirection(ui::ListView::Direction::HORIZONTAL);
    list->setContentSize({768, 300});
    list->setPosition(0, 12);
    list->setItemsMargin(100);
    scene->addChild(list);
    for (int n = 0; n < 6; ++n) list->pushBackCustomItem(ui::Button::create("tall_white.png"));
    frames();

    struct Probe {
        int y, red;
    };
    auto px = screen();
    for (auto [y, want] : {Probe{5, 0}, Probe{14, 255}, Probe{310, 255}, Probe{320, 0}}) {
        SCOPED_TRACE(testing::Message() << "screen y " << y);
        EXPECT_EQ(red(px, 60, y), want);
    }
    EXPECT_EQ(red(px, 170, 160), 0) << "a gap";

    // Drawn into a render texture whose lower-left corner is at screen y 100, the clip moves
    // with the list: the strip covers texels -88..212.
    auto rt = RenderTexture::create(768, 400);
    rt->setPosition(384, 300);
    scene->addChild(rt, -1);
    rt->drawOnce(list);
    auto texels = rt->readPixels();
    auto texelRed = [&](int x, int y) { return texels[(size_t(399 - y) * 768 + size_t(x)) * 4]; };
    for (auto [y, want] : {Probe{5, 255}, Probe{205, 255}, Probe{220, 0}, Probe{300, 0}}) {
        SCOPED_TRACE(testing::Message() << "texel y " << y);
        EXPECT_EQ(texelRed(60, y), want);
    }
}
