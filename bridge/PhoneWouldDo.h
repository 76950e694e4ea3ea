#pragma once
// What a phone's host would do for the operations that lead out of the game or show an
// advert: the desktop and browser hosts open nothing and say this line instead.
#include <string_view>

// Null for an operation that is not one of these.
inline const char* whatThePhoneWouldDo(std::string_view method) {
    if (method == "moreGames") return "host: the phone would open the page with more games";
    if (method == "rateUs") return "host: the phone would open the game's rating page";
    if (method == "shareApp") return "host: the phone would offer to share the game";
    if (method == "showFullAd") return "host: the phone would show a full-screen advertisement";
    if (method == "AppLovin_FullAd") return "host: the phone would show a full-screen advertisement (second network)";
    return nullptr;
}
