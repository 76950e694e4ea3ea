#include "bridge/AdmobHelper.h"

#include "app/Globals.h"
#include "bridge/HostPort.h"

#include <cmath>

namespace {
void call(const host_methods::Method& m) {
    if (HostPort* port = hostPort()) port->callVoid(m);
}
}  // namespace

void AdmobHelper::keybackNativeAdDialog() { call(host_methods::keybackNativeAdDialog); }

void AdmobHelper::getScale_View() {
    HostPort* port = hostPort();
    if (!port) return;
    std::optional<float> factor = port->callFloat(host_methods::getScaleLevel);
    // The screens squeeze themselves by this factor: only a real shrink is taken, so a broken
    // answer (NaN, zero, negative, larger than the screen) cannot fold a screen away; it
    // leaves 1.0, and the screens keep asking.
    if (factor && std::isfinite(*factor) && *factor > 0 && *factor <= 1) scale_view = *factor;
}

void AdmobHelper::moreGames() { call(host_methods::moreGames); }
void AdmobHelper::rateUs() { call(host_methods::rateUs); }
void AdmobHelper::shareApp() { call(host_methods::shareApp); }
void AdmobHelper::exitDialog() { call(host_methods::extiDialog); }
void AdmobHelper::showAdFullScreen() { call(host_methods::showFullAd); }
void AdmobHelper::RateUS_PopUp() { call(host_methods::RateUS_PopUp); }
void AdmobHelper::hint_rewarded() { call(host_methods::callRewardedVideo); }
void AdmobHelper::AppLovin_FullAd() { call(host_methods::AppLovin_FullAd); }
