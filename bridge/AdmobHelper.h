#pragma once
// The game's only way to its host: each operation calls one static method of the host
// activity (bridge/HostMethods.h). A method the host lacks makes its operation do nothing.
// The host answers later through its native callbacks (bridge/HostCallbacks.h).
class AdmobHelper {
public:
    // The back-key dialog; a "leave" answer arrives as KeybackCalled.
    static void keybackNativeAdDialog();
    // Asks for the banner factor and keeps it in scale_view.
    static void getScale_View();
    static void moreGames();
    static void rateUs();
    static void shareApp();
    // The quit dialog ("extiDialog" on the host).
    static void exitDialog();
    static void showAdFullScreen();
    // The rating dialog; a rating arrives as AppRated.
    static void RateUS_PopUp();
    // A rewarded video; a watched one arrives as callCppMethod.
    static void hint_rewarded();
    static void AppLovin_FullAd();
};
