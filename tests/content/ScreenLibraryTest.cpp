#include "app/Script.h"
#include "autoplay/Fingers.h"
#include "autoplay/Supplies.h"
#include "content/ControlPlaces.h"
#include "content/Scenes.h"
#include "content/scenes/ScreenBuilder.h"
#include "content/scenes/ScreenChecks.h"
#include "content/scenes/ScreenFile.h"
#include "content/scenes/ScreenLibrary.h"
#include "content/scenes/ShopFacts.h"
#include "content/weapons/WeaponTable.h"

#include "content/levels/LevelLibrary.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ModelView.h"
#include "platform/render/Primitive.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

using namespace content;
namespace fs = std::filesystem;

namespace {

// Every node under a root a screen file holds, once its scene is built: the
// file's own nodes and those code adds under them (the level's touch controls,
// the mission panels).
struct ScreenPaths {
    std::set<std::string> roots;
    std::set<std::string> paths;

    void add(const engine::SceneNode& n) {
        paths.insert(n.path());
        for (const engine::SceneNode* c : n.children()) add(*c);
    }
};

// The node a command names, when it names one that must exist.
std::optional<std::string> pathOf(const app::ScriptCommand& c) {
    static const std::set<std::string> firstWord = {"tap", "hold", "drag", "hit", "place", "type", "release"};
    static const std::set<std::string> afterExpect = {"active", "exists", "position", "text",
                                                      "enabled", "picture", "farclip", "health"};
    const auto& w = c.words;
    if (w.size() >= 2 && firstWord.count(w[0])) {
        if (w[0] == "release" && !c.text.empty()) return std::nullopt;  // release X Y
        return w[1];
    }
    if (w.size() >= 3 && w[0] == "expect" && afterExpect.count(w[1])) {
        if (w[1] == "exists" && w.size() >= 4 && w[3] == "false") return std::nullopt;
        return w[2];
    }
    return std::nullopt;
}

// Scenarios and the bot name screen nodes by path; a path into a root a
// screen file holds must be a node of that screen as built. (Paths into nodes
// still built wholly in code, such as the level, are those scenes' own business.)
class ScreenPathsTest : public testing_support::EngineTest {};

TEST_F(ScreenPathsTest, EveryPathTheScenariosAndTheBotUseIsInTheScreens) {
    ScreenPaths screens;
    for (std::string_view scene : kScreenScenes) {
        startScene(scene);
        for (const NodeSpec& root : screen(scene).nodes) screens.roots.insert(root.name);
        for (const engine::SceneNode* root : world().roots())
            if (screens.roots.count(root->name())) screens.add(*root);
    }
    ASSERT_FALSE(screens.paths.empty());
    std::vector<std::pair<std::string, std::string>> used;  // where, path
    int scenarios = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FPS_SOURCE_DATA_DIR).parent_path() / "scenarios")) {
        if (entry.path().extension() != ".scn") continue;
        ++scenarios;
        auto parsed = app::loadScript(entry.path().string());
        ASSERT_TRUE(std::holds_alternative<std::vector<app::ScriptCommand>>(parsed)) << entry.path();
        for (const app::ScriptCommand& c : std::get<std::vector<app::ScriptCommand>>(parsed))
            if (auto path = pathOf(c)) used.emplace_back(fmt::format("{}:{}", entry.path().filename().string(), c.line), *path);
    }
    ASSERT_GT(scenarios, 0);
    for (std::string_view botPath : {autoplay::kStickPath, autoplay::kFirePath, autoplay::kAimPath, autoplay::kReloadPath,
                                     autoplay::kRunPath, autoplay::kJumpPath, autoplay::kGrenadePath,
                                     autoplay::kHealthPath, autoplay::kUsePath})
        used.emplace_back("the bot", std::string(botPath));

    int checked = 0;
    for (const auto& [where, path] : used) {
        const std::string root = path.substr(0, path.find('/'));
        if (!screens.roots.count(root)) continue;
        ++checked;
        EXPECT_TRUE(screens.paths.count(path)) << where << ": " << path << " is in no screen";
    }
    EXPECT_GT(checked, 0) << "the scenarios reach the screens in files";
}

class ScreenRoundTripTest : public testing_support::EngineTest {
protected:
    // The built node matches its spec: name, activity, the components its
    // pieces and components give, its place, its texts and images, and its
    // children in the file's order.
    // `standIn`: the node stands in for its parent's model, which loaded,
    // so it is put away.
    void expectBuiltAs(const engine::SceneNode& node, const NodeSpec& spec, bool standIn = false) {
        SCOPED_TRACE(spec.path);
        EXPECT_EQ(node.path(), spec.path);
        EXPECT_EQ(node.activeSelf(), spec.active && !standIn);
        std::set<std::string> types{"SceneNode"};
        for (const auto& c : node.components()) types.insert(c->typeName());
        EXPECT_EQ(types, typesOn(spec));
        if (spec.rect) {
            const auto* rect = node.getComponent<engine::UiRect>();
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->size, spec.rect->size);
            EXPECT_EQ(rect->raycastTarget, spec.rect->takesPresses);
            EXPECT_EQ(glm::vec2(node.position()), spec.rect->at);
        }
        if (spec.text) {
            const auto* text = node.getComponent<engine::Text>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->fontSize, spec.text->size);
            EXPECT_EQ(text->color, spec.text->color);
            // A screen's component may have written its text since (the gate's sum).
            if (!spec.text->text.empty()) {
                EXPECT_EQ(text->text, spec.text->text);
            }
        }
        if (spec.image) {
            const auto* image = node.getComponent<engine::Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->color, spec.image->color);
            // A card's picture may come from the weapon table instead.
            if (!spec.image->picture.empty()) {
                EXPECT_EQ(image->picture, spec.image->picture);
            }
        }
        if (spec.place) {
            const glm::vec3 at = spec.place->inWorld ? node.position() : node.localPosition();
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], spec.place->at[i], 1e-4f) << "axis " << i;
            EXPECT_EQ(node.localScale(), glm::vec3(spec.place->scale));
        }
        if (spec.primitive) {
            const auto* shape = node.getComponent<engine::Primitive>();
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->shape, spec.primitive->shape);
            EXPECT_EQ(shape->size, spec.primitive->size);
            EXPECT_EQ(shape->color, spec.primitive->color);
        }
        if (spec.model) {
            const auto* view = node.getComponent<engine::ModelView>();
            ASSERT_NE(view, nullptr);
            ASSERT_NE(view->model, nullptr) << "every model a screen names ships";
            EXPECT_EQ(view->tint, spec.model->tint);
            const auto* animator = node.getComponent<engine::Animator>();
            if (!spec.model->clip.empty()) {
                ASSERT_NE(animator, nullptr);
                EXPECT_EQ(animator->rig, view->model->rig) << "the animator poses the model";
                EXPECT_TRUE(view->model->rig->findClip(spec.model->clip)) << spec.model->clip;
            }
            if (!spec.model->flourish.empty()) {
                EXPECT_TRUE(view->model->rig->findClip(spec.model->flourish)) << spec.model->flourish;
            }
        }
        if (spec.sound) {
            const auto* sound = node.getComponent<engine::AudioSource>();
            ASSERT_NE(sound, nullptr);
            EXPECT_EQ(sound->clip, spec.sound->clip);
            EXPECT_EQ(sound->volume, spec.sound->volume);
        }
        if (spec.animator) {
            const auto* animator = node.getComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            ASSERT_EQ(animator->states.size(), spec.animator->states.size());
            for (std::size_t i = 0; i < animator->states.size(); ++i) {
                EXPECT_EQ(animator->states[i].name, spec.animator->states[i].name);
                EXPECT_EQ(animator->states[i].pose.offset, spec.animator->states[i].pose.offset);
            }
            EXPECT_EQ(animator->transitions.size(), spec.animator->transitions.size());
        }
        // Every field the file sets reads back on the component: links as the nodes they name.
        for (const ComponentSpec& c : spec.components) {
            const engine::ComponentLinks& links = *screenComponents().find(c.type);
            const engine::Component* component = links.on(node);
            ASSERT_NE(component, nullptr) << c.type;
            for (const FieldSpec& f : c.fields) {
                SCOPED_TRACE(f.field);
                const engine::FieldValue now = links.field(f.name)->get(*component);
                if (const auto* linked = std::get_if<engine::SceneNode*>(&now)) {
                    ASSERT_NE(*linked, nullptr);
                    EXPECT_EQ((*linked)->path(), std::get<std::string>(f.value));
                } else if (const auto* list = std::get_if<std::vector<engine::SceneNode*>>(&now)) {
                    std::vector<std::string> paths;
                    for (const engine::SceneNode* n : *list) paths.push_back(n ? n->path() : "(none)");
                    EXPECT_EQ(paths, std::get<std::vector<std::string>>(f.value));
                } else {
                    EXPECT_EQ(std::visit([](const auto& v) -> engine::FieldValue { return v; }, f.value), now);
                }
            }
        }
        ASSERT_EQ(node.children().size(), spec.children.size());
        for (std::size_t i = 0; i < spec.children.size(); ++i)
            expectBuiltAs(*node.children()[i], spec.children[i], spec.model.has_value());
    }
};

TEST_F(ScreenRoundTripTest, EachScreenBuildsTheTreeItsFileGives) {
    for (std::string_view scene : kScreenScenes) {
        SCOPED_TRACE(scene);
        const ScreenData& file = screen(scene);
        std::vector<engine::SceneNode*> roots;
        {
            // Looked at before the build ends: the nodes as authored, before
            // any component awakes and changes them (the level picker opens levels).
            engine::World::BuildScope build(world());
            // The ad front every scene has: the menu shows its banner as it wakes.
            content::addAdsFront(world());
            roots.push_back(world().roots().back());
            buildScreen(world(), file, screenComponents());
            for (const NodeSpec& root : file.nodes) {
                engine::SceneNode* node = world().findByName(root.name, engine::Find::IncludeInactive);
                ASSERT_NE(node, nullptr) << root.name;
                expectBuiltAs(*node, root);
                roots.push_back(node);
            }
        }
        // Put away before a frame runs: the level's controller would play with nothing of the level.
        for (engine::SceneNode* root : roots) {
            root->setActive(false);
            root->destroy();
        }
        frames(1);
    }
}

// A card's fact must be one the weapon table has; the start stops on the
// first that is not, naming the node.
TEST(ShopFactsTest, AFactTheTableCannotGiveStopsTheStart) {
    const std::string beyond = std::to_string(weaponTable().packs.size() + 1);
    const std::pair<std::string, std::string> cases[] = {
        {R"("weapon": "Pistol", "pack": 1, "fact": "price")", "names neither or both of a weapon and a pack"},
        {R"("fact": "price")", "names neither or both of a weapon and a pack"},
        {R"("pack": )" + beyond + R"(, "fact": "price")", "is pack " + beyond + ", the shop has"},
        {R"("weapon": "Pistol", "fact": "count")", "is \"count\", not a weapon's fact"},
        {R"("pack": 1, "fact": "stats")", "is \"stats\", not a pack's fact"},
        {R"("weapon": "Ak74", "fact": "title")", "is \"Ak74\", not one of Ak47, MachineGun"},
        {R"("weapon": "Pistol", "fact": "rank")", "is \"rank\", not one of title"},
    };
    for (const auto& [fields, message] : cases) {
        SCOPED_TRACE(fields);
        const std::string text = R"({"scene": "Card", "nodes": [{"name": "Card", "rect": {"at": [0, 0], "size": [9, 9]},
            "text": {"text": "", "size": 9}, "components": [{"type": "WeaponFact", "fields": {)" + fields + "}}]}]}";
        try {
            const ScreenData s = parseScreen(text, "Card.json", screenComponents());
            checkScreen(s, screenComponents());
            checkShopFacts(s);
            ADD_FAILURE() << "read without complaint";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.file(), "Card.json");
            EXPECT_NE(std::string(e.what()).find("Card.components[0].fields"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// The layout editors' copies start where the level's screen puts the
// controls; a level screen without one of them stops the start.
TEST(ControlPlacesTest, ALevelScreenWithoutAControlStopsTheStart) {
    std::ifstream in(fs::path(FPS_SOURCE_DATA_DIR) / "scenes" / "GamePlay.json");
    std::stringstream text;
    text << in.rdbuf();
    const ScreenData sound = parseScreen(text.str(), "GamePlay.json", screenComponents());
    EXPECT_NO_THROW(checkControlPlaces(sound));
    std::string broken = text.str();
    const std::string crouch = R"("name": "Crouch")";
    ASSERT_NE(broken.find(crouch), std::string::npos);
    broken.replace(broken.find(crouch), crouch.size(), R"("name": "Crawl")");
    try {
        checkControlPlaces(parseScreen(broken, "GamePlay.json", screenComponents()));
        ADD_FAILURE() << "a screen without the Crouch control was taken";
    } catch (const DataFileError& e) {
        EXPECT_STREQ(e.what(), "GamePlay.json: HUD/GamePlayPanel/Controls/Crouch: is missing: the Crouch control stands there");
    }
}

// The level picker's texts come from the level files: the group names by
// level range, a level's briefing with its file's title once its preview opens.
TEST_F(ScreenRoundTripTest, TheLevelPickerShowsWhatTheLevelFilesSay) {
    startScene("LevelSelection");
    frames(1);
    const std::string panel = "LevelSelectionCanvas/LevelSelectionPanel/";
    engine::SceneNode* canvas = world().findByName("LevelSelectionCanvas");
    ASSERT_NE(canvas, nullptr);
    const std::pair<const char*, const char*> groups[] = {
        {"Group1", "Elite Mission"}, {"Group2", "Royale Battle"}, {"Group3", "Combat Field"}};
    for (const auto& [node, name] : groups)
        EXPECT_EQ(canvas->find(std::string("LevelSelectionPanel/Levels/") + node)->getComponent<engine::Text>()->text, name);

    canvas->find("LevelSelectionPanel/Levels/Level1")->getComponent<engine::Button>()->click();
    frames(1);
    const std::string about = canvas->find("LevelSelectionPanel/startmission/Previews/Mission1/About")
                                  ->getComponent<engine::Text>()
                                  ->text;
    EXPECT_EQ(about.rfind("Elite Mission - level 1: " + levelLibrary()[0].title + "\n", 0), 0u) << about;
    EXPECT_NE(about.find(levelLibrary()[0].briefing), std::string::npos) << about;
}

}  // namespace
