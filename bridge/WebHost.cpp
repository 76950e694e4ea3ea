#include "bridge/WebHost.h"

#include "bridge/GateView.h"
#include "bridge/HostCallbacks.h"
#include "bridge/HostQuestions.h"
#include "bridge/LookPicture.h"
#include "bridge/PhoneWouldDo.h"
#include "bridge/PictureTaken.h"
#include "bridge/RatingAsk.h"

#include <engine/director.h>

#include <cstring>
#include <ctime>
#include <memory>

WebHost::WebHost(Options options)
    : options_(std::move(options)), gate_([] { return eng::director().getTotalTime(); }) {
    if (!options_.askGrownUp) options_.askGrownUp = gate_view::show;
}

void WebHost::ask(const char* kind, const char* text, const char* yes, const char* no, std::function<void()> onYes,
                  std::function<void()> onNo) {
    // A second tap on a button that asks must not stack a second dialog over the first.
    if (asking_ || !options_.ask) return;
    asking_ = true;
    options_.ask({kind, text, yes, no}, [this, onYes = std::move(onYes), onNo = std::move(onNo)](bool chose) {
        asking_ = false;
        if (chose) onYes();
        else if (onNo) onNo();
    });
}

namespace {
// How the gate's sentence starts for each way out.
const char* leadsTo(const std::string& method) {
    if (method == "shareApp") return "To share a picture of this look,";
    if (method == "moreGames") return "To see more games,";
    return "To rate the game,";
}
}  // namespace

void WebHost::behindTheGate(const std::string& method, std::function<void()> open) {
    forGrownUps(method, leadsTo(method), std::move(open));
}

void WebHost::forGrownUps(const std::string& what, const std::string& sentenceStart, std::function<void()> open) {
    // The gate answers later; the host lives as long as the page.
    gate_.guard(what, sentenceStart, options_.askGrownUp, options_.log, std::move(open));
}

bool WebHost::callVoid(const host_methods::Method& m) {
    const std::string name = m.name;
    if (name == "RateUS_PopUp") {
        if (options_.log) options_.log("host " + name);
        rating::atCompletionView(
            options_.log,
            [this] {
                behindTheGate("RateUS_PopUp", [this] {
                    ask("RateUS_PopUp", host_questions::kRate, "Rate", "Later",
                        [] {
                            rating::answered(true);
                            host::AppRated();
                        },
                        [] { rating::answered(false); });
                });
            },
            std::time(nullptr));
        return true;
    }
    if (GrownUpGate::guards(name)) {
        behindTheGate(name, [this, name] { perform(name); });
        return true;
    }
    if (options_.log) options_.log("host " + name);
    return perform(name);
}

void WebHost::offerPictureOfTheLook() {
    auto offer = options_.offerPicture;
    auto log = options_.log;
    look_picture::pictureOfTheLook([offer, log](const eng::Picture& picture) {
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
        ask(name.c_str(), host_questions::back(), "Leave", "Stay", [] { host::KeybackCalled(); });
    } else if (name == "extiDialog") {
        ask(name.c_str(), host_questions::kQuit, "Quit", "Stay", [this] {
            if (options_.quit) options_.quit();
        });
    } else if (name == "callRewardedVideo") {
        ask(name.c_str(), host_questions::kVideo, "Watch", "No, thanks", [] { host::callCppMethod(); });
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
