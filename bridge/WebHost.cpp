#include "bridge/WebHost.h"

#include "bridge/HostCallbacks.h"

#include <engine/director.h>

#include <cstring>

WebHost::WebHost(Options options) : options_(std::move(options)) {}

void WebHost::ask(const char* kind, const char* text, const char* yes, const char* no, std::function<void()> onYes) {
    // A second tap on a button that asks must not stack a second dialog over the first.
    if (asking_ || !options_.ask) return;
    asking_ = true;
    options_.ask({kind, text, yes, no}, [this, onYes = std::move(onYes)](bool chose) {
        asking_ = false;
        if (chose) onYes();
    });
}

namespace {
// What the grown-up is told each gated operation leads to.
const char* leadsTo(const std::string& method) {
    if (method == "shareApp") return "This would share the game.";
    if (method == "moreGames") return "This would open the page with more games.";
    return "This would open the game's rating page.";
}
}  // namespace

bool WebHost::callVoid(const host_methods::Method& m) {
    const std::string name = m.name;
    if (GrownUpGate::guards(name)) {
        // The page answers later: what the open does holds its own copies, never the host.
        auto say = options_.say;
        const char* line = name == "moreGames" ? "host: the phone would open the page with more games"
                           : name == "rateUs"  ? "host: the phone would open the game's rating page"
                                               : "host: the phone would offer to share the game";
        auto show = [this, name](const GateQuestion& q, GrownUpGate::Answer answer) {
            if (options_.askGrownUp) options_.askGrownUp(q, leadsTo(name), std::move(answer));
            else answer(std::nullopt);
        };
        gate_.guard(name, show, options_.log, [say, line] {
            if (say) say(line);
        });
        return true;
    }
    if (options_.log) options_.log("host " + name);
    auto say = [this](const char* line) {
        if (options_.say) options_.say(line);
    };
    if (name == "keybackNativeAdDialog") {
        ask(m.name, "Leave this activity?", "Leave", "Stay", [] { host::KeybackCalled(); });
    } else if (name == "extiDialog") {
        ask(m.name, "Quit the game?", "Quit", "Stay", [this] {
            if (options_.quit) options_.quit();
        });
    } else if (name == "callRewardedVideo") {
        ask(m.name, "Watch a short video to unlock this item?", "Watch", "No, thanks", [] { host::callCppMethod(); });
    } else if (name == "RateUS_PopUp") {
        ask(m.name, "Do you like the game? Please rate it.", "Rate", "Later", [] { host::AppRated(); });
    } else if (name == "moreGames") {
        say("host: the phone would open the page with more games");
    } else if (name == "rateUs") {
        say("host: the phone would open the game's rating page");
    } else if (name == "shareApp") {
        say("host: the phone would offer to share the game");
    } else if (name == "showFullAd") {
        say("host: the phone would show a full-screen advertisement");
    } else if (name == "AppLovin_FullAd") {
        say("host: the phone would show a full-screen advertisement (second network)");
    } else {
        return false;
    }
    return true;
}

std::optional<float> WebHost::callFloat(const host_methods::Method& m) {
    if (std::strcmp(m.name, host_methods::getScaleLevel.name) != 0) return std::nullopt;
    eng::Scene* scene = eng::Director::getInstance().getCurrentScene();
    uint64_t arrival = scene ? scene->arrivalOrder() : 0;
    if (scene != scaleScene_ || arrival != scaleSceneArrival_) {
        scaleScene_ = scene;
        scaleSceneArrival_ = arrival;
        if (options_.log) options_.log(std::string("host ") + m.name);
    }
    return options_.scaleView;
}
