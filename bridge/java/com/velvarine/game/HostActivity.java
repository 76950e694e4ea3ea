package com.velvarine.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop twin of the Android host activity: the same class name, the same static methods
 * that the game calls and the same native callbacks, so that the game's JNI bridge can be
 * exercised in a plain JVM. Every host method only records that it was called;
 * getScaleLevel answers what the test set.
 */
public class HostActivity {
    static {
        // The test names the game's library; the app loads it by its name.
        String library = System.getProperty("velvarine.native");
        if (library != null) System.load(library);
        else System.loadLibrary("main");
    }

    private static final List<String> calls = new ArrayList<>();
    private static volatile float scaleLevel = 1.0f;

    private static void record(String method) {
        synchronized (calls) {
            calls.add(method);
        }
    }

    /** The methods called since the last look, in order, separated by commas; clears the record. */
    public static String takeCalls() {
        synchronized (calls) {
            String all = String.join(",", calls);
            calls.clear();
            return all;
        }
    }

    public static void setScaleLevel(float factor) {
        scaleLevel = factor;
    }

    // Called by the game.
    public static void keybackNativeAdDialog() { record("keybackNativeAdDialog"); }
    public static float getScaleLevel() { record("getScaleLevel"); return scaleLevel; }
    public static void moreGames() { record("moreGames"); }
    public static void rateUs() { record("rateUs"); }
    public static void shareApp() { record("shareApp"); }
    public static void extiDialog() { record("extiDialog"); }
    public static void showFullAd() { record("showFullAd"); }
    public static void RateUS_PopUp() { record("RateUS_PopUp"); }
    public static void callRewardedVideo() { record("callRewardedVideo"); }
    public static void AppLovin_FullAd() { record("AppLovin_FullAd"); }

    // Implemented by the game; safe to call from any thread.
    public native void TimerStart();
    public native void AppRated();
    public native void KeybackCalled();
    public native void LevelScreenCalled();
    public native void NextLevelCalled();
    public native void callCppMethod();
}
