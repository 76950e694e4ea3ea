#pragma once
// The host activity's static methods that the game calls: name and JNI signature. The names
// are the host's own, spelling included ("extiDialog").
namespace host_methods {

struct Method {
    const char* name;
    const char* signature;
};

inline constexpr Method keybackNativeAdDialog{"keybackNativeAdDialog", "()V"};
inline constexpr Method getScaleLevel{"getScaleLevel", "()F"};
inline constexpr Method moreGames{"moreGames", "()V"};
inline constexpr Method rateUs{"rateUs", "()V"};
inline constexpr Method shareApp{"shareApp", "()V"};
inline constexpr Method extiDialog{"extiDialog", "()V"};
inline constexpr Method showFullAd{"showFullAd", "()V"};
inline constexpr Method RateUS_PopUp{"RateUS_PopUp", "()V"};
inline constexpr Method callRewardedVideo{"callRewardedVideo", "()V"};
inline constexpr Method AppLovin_FullAd{"AppLovin_FullAd", "()V"};

}  // namespace host_methods
