#include "ads/AdsManagers.h"
#include "frontend/PrivacyPolicy.h"
#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "progress/StoreKeys.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace engine;

namespace {

// The real menu scene on a fresh install: the consent panel asks, and the ad
// service hears the answer before it shows anything.
struct PrivacyPolicyTest : testing_support::EngineTest {
    PrivacyPolicy& consent() { return *world().findComponents<PrivacyPolicy>().at(0); }
    SceneNode& panel() { return *consent().PrivacyPolicyPan; }
};

struct Answer {
    const char* name;
    void (PrivacyPolicy::*press)();
    bool granted;
    int storedAccept;
};
void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

struct PrivacyPolicyAnswerTest : PrivacyPolicyTest, testing::WithParamInterface<Answer> {};

TEST_P(PrivacyPolicyAnswerTest, NoAdBeforeTheAnswerAndTheServiceHoldsIt) {
    const Answer& a = GetParam();
    startScene("MainMenu");
    frames(2);
    ASSERT_TRUE(panel().activeInHierarchy());

    // The menu asked for its banner when it was built; now an interstitial too.
    AdsManagers::Instance->ShowInterstitial();
    frames(1);
    EXPECT_FALSE(ads().bannerShown()) << "no banner while the panel asks";
    EXPECT_EQ(ads().interstitialsShown(), 0u);
    EXPECT_FALSE(ads().wasConsentSet());

    (consent().*a.press)();
    frames(1);
    EXPECT_FALSE(panel().activeInHierarchy());
    EXPECT_TRUE(ads().wasConsentSet());
    EXPECT_EQ(ads().userConsent(), a.granted);
    EXPECT_EQ(store().getInt(keys::privacyAccepted), a.storedAccept);
    EXPECT_TRUE(ads().bannerShown()) << "the banner the menu asked for comes up with the answer";
    AdsManagers::Instance->ShowInterstitial();
    EXPECT_EQ(ads().interstitialsShown(), 1u);

    // Back to the menu in the same run: the panel does not ask again.
    world().loadScene("MainMenu");
    frames(2);
    EXPECT_FALSE(panel().activeInHierarchy());
    EXPECT_EQ(ads().userConsent(), a.granted);
}

INSTANTIATE_TEST_SUITE_P(EachAnswer, PrivacyPolicyAnswerTest,
                         testing::Values(Answer{"Accept", &PrivacyPolicy::btn_Accept, true, 1},
                                         Answer{"Decline", &PrivacyPolicy::btn_Decline, false, 0}),
                         [](const auto& answer) { return std::string(answer.param.name); });

TEST_F(PrivacyPolicyTest, AnAcceptFromAnEarlierRunReachesTheServiceAtStart) {
    store().setInt(keys::privacyAccepted, 1);
    startScene("MainMenu");
    frames(1);
    EXPECT_FALSE(panel().activeInHierarchy());
    EXPECT_TRUE(ads().wasConsentSet());
    EXPECT_TRUE(ads().userConsent());
    EXPECT_TRUE(ads().bannerShown());
}

}  // namespace
