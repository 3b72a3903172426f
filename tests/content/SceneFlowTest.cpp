// The light scenes around the level: splash and loading screen.

#include "level/SplashScene.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct SceneFlowTest : testing_support::EngineTest {};

TEST_F(SceneFlowTest, BusyIndicatorStopsOnceTheNextSceneIsUp) {
    startScene("Splash");
    frames(1);
    EXPECT_TRUE(device().busyIndicatorShown());
    EXPECT_EQ(device().busyIndicatorStyle(), BusyStyle::Large);
    runSeconds(SplashScene::kSplashSeconds + 0.1);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
    EXPECT_FALSE(device().busyIndicatorShown());

    device().setBusyIndicatorStyle(BusyStyle::Small);
    startScene("LoadingScene");
    frames(1);  // it starts the indicator and asks for the level scene at once
    EXPECT_EQ(world().activeSceneName(), "GamePlay");
    EXPECT_EQ(device().busyIndicatorStyle(), BusyStyle::Large) << "the loading screen started it";
    EXPECT_FALSE(device().busyIndicatorShown());
}

}  // namespace
