#include "bridge/WebHost.h"

#include "bridge/HostCallbacks.h"
#include "bridge/PhoneWouldDo.h"
#include "bridge/PictureTaken.h"

#include <engine/director.h>

#include <cstring>
#include <memory>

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
        // The page answers later; the host lives as long as the page.
        auto show = [this, name](const GateQuestion& q, GrownUpGate::Answer answer) {
            if (options_.askGrownUp) options_.askGrownUp(q, leadsTo(name), std::move(answer));
            else answer(std::nullopt);
        };
        gate_.guard(name, show, options_.log, [this, name] { perform(name); });
        return true;
    }
    if (options_.log) options_.log("host " + name);
    return perform(name);
}

void WebHost::offerPictureOfTheLook() {
    auto offer = options_.offerPicture;
    auto log = options_.log;
    eng::director().pictureOfNextFrame([offer, log](const eng::Picture& picture) {
        if (picture.empty()) {
            if (log) log("picture not kept: the frame could not be read");
            return;
        }
        offer(picture);
        if (log) log("picture offered");
        // The flash starts with the next frame: this one is the picture, as it was drawn.
        auto shown = std::make_shared<eng::Picture>(picture);
        eng::director().post([shown] { showPictureTaken(*shown); });
    });
}

bool WebHost::perform(const std::string& name) {
    if (name == "keybackNativeAdDialog") {
        ask(name.c_str(), "Leave this activity?", "Leave", "Stay", [] { host::KeybackCalled(); });
    } else if (name == "extiDialog") {
        ask(name.c_str(), "Quit the game?", "Quit", "Stay", [this] {
            if (options_.quit) options_.quit();
        });
    } else if (name == "callRewardedVideo") {
        ask(name.c_str(), "Watch a short video to unlock this item?", "Watch", "No, thanks", [] { host::callCppMethod(); });
    } else if (name == "RateUS_PopUp") {
        ask(name.c_str(), "Do you like the game? Please rate it.", "Rate", "Later", [] { host::AppRated(); });
    } else if (name == "shareApp" && options_.offerPicture) {
        offerPictureOfTheLook();
    } else if (const char* line = whatThePhoneWouldDo(name)) {
        if (options_.say) options_.say(line);
    } else {
        return false;
    }
    return true;
}

std::optional<float> WebHost::callFloat(const host_methods::Method& m) {
    if (std::strcmp(m.name, host_methods::getScaleLevel.name) != 0) return std::nullopt;
    if (scaleAsked_.firstOnThisScreen() && options_.log) options_.log(std::string("host ") + m.name);
    return options_.scaleView;
}
