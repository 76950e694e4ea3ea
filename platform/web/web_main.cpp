// velvarine in the browser: the game on the web platform, with the page's dialogs as its host.
// The page may say ?seed=N (the game's random numbers, for tests) in its address.
#include "app/GameApp.h"
#include "bridge/GateView.h"
#include "bridge/WebHost.h"
#include "screens/Loading_Screen.h"
#include "web/web_album.h"

#include <engine/director.h>
#include <platform/run.h>
#include <platform/runner.h>

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <optional>
#include <map>
#include <string>

namespace {

// The page's dialog (page/dialogs.js); the answer comes back through velvarine_host_answer.
EM_JS(void, page_ask, (int token, const char* kind, const char* text, const char* yes, const char* no), {
    Module.dialogs.ask(token, UTF8ToString(kind), UTF8ToString(text), UTF8ToString(yes), UTF8ToString(no));
});
EM_JS(void, page_goodbye, (), { Module.dialogs.goodbye(); });
// The picture of the look, offered by the page (page/share.js). Straight-alpha RGBA rows, top
// row first.
EM_JS(void, page_offer_picture, (const unsigned char* rgba, int width, int height), {
    velvarineShare(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});
EM_JS(int, page_seed, (), {
    var m = new RegExp("[?&]seed=([0-9]+)").exec(location.search);
    return m ? parseInt(m[1], 10) : -1;
});

std::map<int, WebHost::Answer>& waiting() {
    static std::map<int, WebHost::Answer> w;
    return w;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void velvarine_host_answer(int token, int yes) {
    auto it = waiting().find(token);
    if (it == waiting().end()) return;  // answered already: a double tap on a dialog button
    WebHost::Answer answer = std::move(it->second);
    waiting().erase(it);
    // Like every host callback, the answer takes effect on the engine's main thread.
    eng::director().post([answer = std::move(answer), yes] { answer(yes != 0); });
}

// For the page's tests: the number the grown-up gate showing asks for (0: no gate, or a
// gate that only says to wait).
extern "C" EMSCRIPTEN_KEEPALIVE int velvarine_gate_number() {
    const GateQuestion* q = gate_view::showing();
    return q ? q->number : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void velvarine_play_again() { eng::director().startAnimation(); }

int main() {
    platform::chooseAssetRoot("/assets");
    platform::Options options;
    options.log = "-";  // the browser's console
    if (int seed = page_seed(); seed >= 0) options.seed = uint64_t(seed);

    GameApp& app = GameApp::createInstance();
    GameApp::setFirstSceneFactory([] { return Loading_Screen::createScene(); });
    WebHost::Options host;
    host.log = [](const std::string& line) { platform::log(line); };
    host.say = [](const std::string& line) { platform::log(line); };
    host.ask = [](const WebHost::Question& q, WebHost::Answer answer) {
        static int next = 0;
        int token = ++next;
        waiting()[token] = std::move(answer);
        page_ask(token, q.kind.c_str(), q.text.c_str(), q.yes.c_str(), q.no.c_str());
    };
    host.offerPicture = [](const eng::Picture& p) { page_offer_picture(p.rgba.data(), p.width, p.height); };
    // A page cannot close its tab: the game stops behind a goodbye that offers to play again.
    host.quit = [] {
        eng::director().stopAnimation();
        page_goodbye();
    };
    installWebAlbum([](const eng::Picture& p) { page_offer_picture(p.rgba.data(), p.width, p.height); });
    setHostPort(std::make_unique<WebHost>(std::move(host)));
    return platform::runWeb(app, options);
}
