package com.brenvikstudios.brenlib.ads;

import java.util.function.IntConsumer;
import zembrak.host.Callbacks;
import zembrak.host.Host;
import zembrak.host.Journal;

/**
 * A desktop has no ad network: requests are journalled and find no ad, so a banner takes no room. Tests
 * script what a network would answer. Engine thread.
 */
public final class AdsManager {
    private static final int NO_FILL = 509;

    /** Whether there are ads to show; a test then reports their codes itself. */
    private static boolean filled;
    private static boolean bannerWanted;
    private static float bannerWidth;
    private static float bannerHeight;

    private AdsManager() {}

    public static void setup(String configPath, boolean userConsent) {
        Journal.write("ads", "setup", "config", configPath, "userConsent", userConsent);
    }

    public static void showBanner(String position) {
        bannerWanted = true;
        Journal.write("ads", "show_banner", "position", position);
    }

    public static void hideBanner() {
        bannerWanted = false;
        Journal.write("ads", "hide_banner");
    }

    public static void setBannerBackgroundColor(String color) {
        Journal.write("ads", "banner_color", "color", color);
    }

    public static boolean isBannerVisible() {
        return bannerWanted && bannerHeight > 0;
    }

    public static float getBannerWidthPercent() {
        return bannerWidth;
    }

    public static float getBannerHeightPercent() {
        return bannerHeight;
    }

    public static float getScreenHeightInPixels() {
        return Host.options().height;
    }

    public static boolean showInterstitial() {
        return show("show_interstitial", AdsManager::onInterstitialDone);
    }

    public static boolean showRewarded() {
        return show("show_rewarded", AdsManager::onRewardedDone);
    }

    public static boolean isInterstitialReady() {
        return filled;
    }

    public static boolean isRewardedReady() {
        return filled;
    }

    /** For tests: a banner of these fractions of the screen has loaded. */
    public static void scriptBanner(float width, float height) {
        bannerWidth = width;
        bannerHeight = height;
        Callbacks.post(AdsManager::onBannerLoad);
    }

    /** For tests: full-screen ads have loaded, and from now on report nothing but the scripted codes. */
    public static void scriptFill() {
        filled = true;
        Callbacks.post(AdsManager::onInterstitialLoad);
    }

    public static void scriptInterstitialCode(int code) {
        Callbacks.post(() -> onInterstitialDone(code));
    }

    public static void scriptRewardedCode(int code) {
        Callbacks.post(() -> onRewardedDone(code));
    }

    private static boolean show(String request, IntConsumer done) {
        Journal.write("ads", request);
        if (!filled) Callbacks.post(() -> done.accept(NO_FILL));
        return filled;
    }

    private static native void onInterstitialDone(int code);

    private static native void onRewardedDone(int code);

    private static native void onBannerLoad();

    private static native void onInterstitialLoad();
}
