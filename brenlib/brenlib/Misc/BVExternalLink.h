#pragma once

#include <string>

/// The maker's store, web and social pages. Their addresses are settings of the build.
class BVExternalLink {
public:
    enum Item : int {
        PromotedApp0,
        PromotedApp1,
        PromotedApp2,
        ThisApp,
        PromotedApp4,
        PrivacyPolicy,
        TermsOfService,
        Facebook,
        Instagram,
        Twitter,
        VideoA,
        VideoB,
        Bilibili,
        Meipai,
        Weibo,
        Douyin,
        YouTubeChannel,
        DeveloperPage,
    };

    /// Opens `getLink(item)` in the browser or the store app.
    static void open(Item item);
    /// The global address if there is one, else that in this platform's store.
    static std::string getLink(Item item);

    /// Empty for a store page.
    static std::string getGlobalLink(Item item);
    /// Anything but a store page gives the address of PromotedApp0.
    static std::string getAndroidLink(Item item);
    static std::string getIosLink(Item item);
};
