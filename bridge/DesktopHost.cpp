#include "bridge/DesktopHost.h"

#include "bridge/GateView.h"
#include "bridge/HostCallbacks.h"
#include "bridge/HostQuestions.h"
#include "bridge/KeepingThread.h"
#include "bridge/LookPicture.h"
#include "bridge/PhoneWouldDo.h"
#include "bridge/PictureKeeper.h"
#include "bridge/PictureTaken.h"
#include "bridge/RatingAsk.h"

#include <engine/director.h>

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <vector>

namespace {
bool pick(const std::string& value, const char* yes, const char* no, bool& out) {
    if (value == yes) out = true;
    else if (value == no) out = false;
    else return false;
    return true;
}
}  // namespace

std::string applyHostFlag(HostAnswers& a, const std::string& flag, const std::string& value) {
    bool ok = false;
    if (flag == "--host-back") ok = pick(value, "leave", "stay", a.leaveOnBack);
    else if (flag == "--host-video") ok = pick(value, "watched", "ignored", a.watchVideo);
    else if (flag == "--host-rate") ok = pick(value, "rated", "later", a.rate);
    else if (flag == "--host-exit") ok = pick(value, "quit", "stay", a.quitOnExit);
    else if (flag == "--host-gate") {
        bool pass = false;
        ok = pick(value, "pass", "fail", pass);
        if (ok) a.gatePasses = pass;
    }
    else if (flag == "--scale-view") {
        float f = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), f);
        ok = ec == std::errc() && end == value.data() + value.size() && std::isfinite(f);
        if (ok) a.scaleView = f;
        if (!ok) return "not a number: " + value;
    } else {
        return "not a host flag: " + flag;
    }
    return ok ? "" : "unknown answer: " + value;
}

namespace {
GrownUpGate gateFor(std::optional<uint64_t> seed) {
    auto now = [] { return eng::director().getTotalTime(); };
    return seed ? GrownUpGate(*seed, now) : GrownUpGate(now);
}
}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)), gate_(gateFor(options_.gateSeed)) {}

void DesktopHost::say(const std::string& line) {
    if (options_.say) options_.say(line);
    else std::cerr << line << "\n";
}

void DesktopHost::log(const std::string& method) {
    if (options_.log) options_.log("host " + method);
}

bool DesktopHost::ask(const char* title, const char* question, const char* yes, const char* no, bool flagAnswer) {
    if (options_.headless) return flagAnswer;
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GetKeyboardFocus();
    box.title = title;
    box.message = question;
    box.numbuttons = 2;
    box.buttons = buttons;
    int answer = -1;
    if (SDL_ShowMessageBox(&box, &answer) != 0) return flagAnswer;
    return answer == 1;
}

namespace {
// How the gate's sentence starts for each way out.
const char* leadsTo(const std::string& method) {
    if (method == "shareApp") return "To keep a picture of this look,";
    if (method == "moreGames") return "To see more games,";
    return "To rate the game,";
}
}  // namespace

void DesktopHost::behindTheGate(const std::string& method, std::function<void()> open) {
    forGrownUps(method, leadsTo(method), std::move(open));
}

void DesktopHost::forGrownUps(const std::string& method, const std::string& sentenceStart, std::function<void()> open) {
    GrownUpGate::Show show = gate_view::show;
    if (options_.headless && options_.answers.gatePasses) {
        // A wrong answer, not a closed gate: the answer is checked as a grown-up's would be.
        const bool pass = *options_.answers.gatePasses;
        show = [pass](const GateQuestion&, const GrownUpGate::Answer& answer) {
            answer(pass ? GateResult::Passed : GateResult::Wrong);
        };
    }
    gate_.guard(method, sentenceStart, show, options_.log, std::move(open));
}

namespace {
// Who hears how the keeping went: copies, not the host, since the answer comes frames later and
// may outlive the host.
struct Listeners {
    std::function<void(const std::string&)> log, tell;
    bool headless = false;

    void speak(const std::string& line) const {
        if (tell) tell(line);
        else std::cerr << line << "\n";
    }
};

// On the main thread, at the start of a frame after the picture's own: the log, the spoken
// line, and the flash with it for a kept picture; the calm message box for one that was not.
void tellHowItWent(const Listeners& to, const picture_keeper::Kept& kept, const eng::Picture& picture) {
    if (kept.ok) {
        if (to.log) to.log("picture " + kept.path.string());
        to.speak("host: the picture is kept as " + kept.path.string());
        showPictureTaken(picture);
        return;
    }
    if (to.log) to.log("picture not kept: " + kept.problem);
    to.speak("host: the picture could not be kept: " + kept.problem + ". Nothing else has changed; the game goes on.");
    if (!to.headless) {
        // Short lines: the desktop's message box does not wrap.
        const std::string calm = "The picture could not be kept:\n" + kept.problem +
                                 ".\n\nNothing else has changed; the game goes on.";
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Velvarine", calm.c_str(), SDL_GetKeyboardFocus());
    }
}
}  // namespace

void DesktopHost::keepPictureOfTheLook() {
    Listeners to{options_.log, options_.say, options_.headless};
    std::optional<std::filesystem::path> into = options_.pictures;
    if (!into && !to.headless) into = picture_keeper::folder();
    if (!into) {
        // A headless run keeps nothing outside the folders it was given.
        if (to.log) to.log("picture not kept: no folder given");
        say("host: the picture is not kept: no folder given (--pictures DIR)");
        return;
    }
    look_picture::pictureOfTheLook([to = std::move(to), into = *into](const eng::Picture& drawn) {
        // The frame pays for a copy of the pixels; the PNG and the disk are the keeping thread's,
        // after any album picture asked for before, and the answer comes back to the main thread.
        auto picture = std::make_shared<const eng::Picture>(drawn);
        const std::time_t when = std::time(nullptr);
        keeping_thread::post([to, into, picture, when] {
            eng::director().post([to, picture, kept = picture_keeper::keep(*picture, into, when)] {
                tellHowItWent(to, kept, *picture);
            });
        });
    });
}

bool DesktopHost::callVoid(const host_methods::Method& m) {
    const std::string name = m.name;
    if (name == "RateUS_PopUp") {
        log(name);
        // The host lives as long as the game: the question may come later.
        rating::atCompletionView(
            options_.log, [this] { behindTheGate("RateUS_PopUp", [this] { askForRating(); }); }, std::time(nullptr));
        return true;
    }
    if (GrownUpGate::guards(name)) {
        behindTheGate(name, [this, name] { perform(name); });
        return true;
    }
    log(name);
    return perform(name);
}

bool DesktopHost::perform(const std::string& name) {
    const HostAnswers& a = options_.answers;
    if (name == "keybackNativeAdDialog") {
        if (ask("Velvarine", host_questions::back(), "Leave", "Stay", a.leaveOnBack)) host::KeybackCalled();
    } else if (name == "extiDialog") {
        if (ask("Velvarine", host_questions::kQuit, "Quit", "Stay", a.quitOnExit)) {
            if (options_.quit) {
                options_.quit();
            } else {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        }
    } else if (name == "callRewardedVideo") {
        if (ask("Velvarine", host_questions::kVideo, "Yes", "No", a.watchVideo))
            host::callCppMethod();
    } else if (name == "shareApp") {
        keepPictureOfTheLook();
    } else if (const char* line = whatThePhoneWouldDo(name)) {
        say(line);
    } else {
        return false;
    }
    return true;
}

void DesktopHost::askForRating() {
    const bool rated = ask("Velvarine", host_questions::kRate, "Rate", "Later", options_.answers.rate);
    rating::answered(rated);
    if (rated) host::AppRated();
}

std::optional<float> DesktopHost::callFloat(const host_methods::Method& m) {
    if (std::strcmp(m.name, host_methods::getScaleLevel.name) != 0) return std::nullopt;
    if (scaleAsked_.firstOnThisScreen()) log(m.name);
    return options_.answers.scaleView;
}
