/*
 * Looks up the game's wording, one text name at a time, and packs it into the structures the
 * simulated ad and purchase services take. Each call looks the words up anew, so the text table
 * has to be in place first.
 */
#include "shell/ServiceWords.h"

#include "tables/GameWords.h"

SimulatedAdsService::Words ServiceWords::ads() {
    SimulatedAdsService::Words words;
    words.title = gameText("services.ad_title");
    words.testTitle = gameText("services.test_ad_title");
    words.countdownBefore =
        gameText("services.ad_playing") + "\n" + gameText("services.ad_countdown_before");
    words.countdownAfter = gameText("services.ad_countdown_after");
    words.earned = gameText("services.ad_earned") + "\n" + gameText("services.ad_may_close");
    words.close = gameText("services.ad_close");
    words.banner = gameText("services.ad_banner");
    return words;
}

SimulatedAdsService::Options ServiceWords::adOptions() {
    SimulatedAdsService::Options options;
    options.words = ads();
    return options;
}

SimulatedPurchaseService::Words ServiceWords::purchases() {
    // The braces fill Words by position, so these lookups must keep its order.
    return {gameText("services.purchase_title"), gameText("services.purchase_confirm"),
            gameText("services.purchase_cancel"), gameText("services.purchase_price"),
            gameText("services.purchase_notice")};
}
