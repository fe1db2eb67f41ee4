/*
 * Finds the address for an item and opens it. Web pages have one address for every platform, store
 * pages one for each. `getLink` asks the web table first and turns to the Android column of the
 * store table when that gives an empty text.
 */
#include "brenlib/Misc/BVExternalLink.h"

#include <algorithm>

#include "BuildSettings.h"
#include "engine/Application.h"

namespace {

using enum BVExternalLink::Item;

struct WebPage {
    BVExternalLink::Item item;
    const char* address;
};

struct StorePage {
    BVExternalLink::Item item;
    const char* android;
    const char* ios;
};

// This table takes precedence in `getLink`, so an item listed in both would never reach its store
// page there, unless its address here is empty.
constexpr WebPage kWebPages[] = {
    {PrivacyPolicy, ZEMBRAK_LINK_PRIVACY_POLICY},
    {TermsOfService, ZEMBRAK_LINK_TERMS_OF_SERVICE},
    {Facebook, ZEMBRAK_LINK_FACEBOOK},
    {Instagram, ZEMBRAK_LINK_INSTAGRAM},
    {Twitter, ZEMBRAK_LINK_TWITTER},
    {VideoA, ZEMBRAK_LINK_VIDEO_A},
    {VideoB, ZEMBRAK_LINK_VIDEO_B},
    {Bilibili, ZEMBRAK_LINK_BILIBILI},
    {Meipai, ZEMBRAK_LINK_MEIPAI},
    {Weibo, ZEMBRAK_LINK_WEIBO},
    {Douyin, ZEMBRAK_LINK_DOUYIN},
    {YouTubeChannel, ZEMBRAK_LINK_YOUTUBE_CHANNEL},
};

// The first row is also the answer for items not listed here, so changing the order changes that
// fallback.
constexpr StorePage kStorePages[] = {
    {PromotedApp0, ZEMBRAK_LINK_ANDROID_PROMOTED_APP_0, ZEMBRAK_LINK_IOS_PROMOTED_APP_0},
    {PromotedApp1, ZEMBRAK_LINK_ANDROID_PROMOTED_APP_1, ZEMBRAK_LINK_IOS_PROMOTED_APP_1},
    {PromotedApp2, ZEMBRAK_LINK_ANDROID_PROMOTED_APP_2, ZEMBRAK_LINK_IOS_PROMOTED_APP_2},
    {ThisApp, ZEMBRAK_LINK_ANDROID_THIS_APP, ZEMBRAK_LINK_IOS_THIS_APP},
    {PromotedApp4, ZEMBRAK_LINK_ANDROID_PROMOTED_APP_0, ZEMBRAK_LINK_IOS_PROMOTED_APP_4},
    {DeveloperPage, ZEMBRAK_LINK_ANDROID_DEVELOPER_PAGE, ZEMBRAK_LINK_IOS_DEVELOPER_PAGE},
};

// Always refers to a row of the static table, so callers need no check. An item without a store
// page, such as `Facebook`, gets the row of `PromotedApp0`.
const StorePage& storePage(BVExternalLink::Item item) {
    const auto page = std::ranges::find(kStorePages, item, &StorePage::item);
    return page == std::end(kStorePages) ? kStorePages[0] : *page;
}

}  // namespace

void BVExternalLink::open(Item item) {
    engine::Application::openURL(getLink(item));
}

std::string BVExternalLink::getLink(Item item) {
    const std::string global = getGlobalLink(item);
    // An empty address in the web table counts the same as a missing row.
    return global.empty() ? getAndroidLink(item) : global;
}

std::string BVExternalLink::getGlobalLink(Item item) {
    const auto page = std::ranges::find(kWebPages, item, &WebPage::item);
    // The empty text tells the caller that the item has no common page.
    return page == std::end(kWebPages) ? "" : page->address;
}

std::string BVExternalLink::getAndroidLink(Item item) {
    return storePage(item).android;
}

// Looks only at the store table; callers who want web pages as well must ask `getGlobalLink`
// first.
std::string BVExternalLink::getIosLink(Item item) {
    return storePage(item).ios;
}
