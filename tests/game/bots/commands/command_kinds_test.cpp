/*
 * Feeds small levels, written as JSON text, through ContentLoader::ReadLevel and checks what
 * becomes of a bot's command list. Well-formed entries arrive as factories in the order written.
 * Calling one builds a command, whose concrete type has to be confirmed before its fields are
 * read. Malformed entries must each give exactly one problem with the file, the path and the
 * message.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/bots/commands/face_command.h"
#include "game/bots/commands/hold_command.h"
#include "game/bots/commands/look_at_command.h"
#include "game/bots/commands/move_command.h"
#include "game/bots/commands/rotate_command.h"
#include "game/bots/commands/talk_command.h"
#include "game/content/content_kinds.h"
#include "game/content/content_loader.h"

namespace {
using namespace Game::Content;
using namespace Game::World::Levels::BotCommands;

// A level with one bot whose command list is `commands` (a JSON array).
std::string Level(const std::string& commands) {
    // The text is pasted in as it is, so the caller supplies the brackets too. The bot belongs to
    // the first spawn point, hence reported paths begin with /spawnPoints/0/bot.
    return R"({ "name": "T", "maxLevelTime": 30, "floor": { "size": [10, 10] },
        "finish": { "position": [0, 0, 4] }, "player": { "position": [0, 0, -4] },
        "spawnPoints": [ { "position": [0, 0, 0], "bot": { "id": "g", "skin": "guard",
            "commands": )" +
           commands + " } } ] }";
}

// One list holds all the forms, and the indexes below follow its order. Move, Rotate and Talk each
// appear with and without their optional fields, so given values and defaults are both covered.
TEST(CommandKinds, EveryCommandFormLoadsWithItsValuesAndDefaults) {
    ContentProblems problems;
    const LevelDesc level = ContentLoader::ReadLevel(Level(R"([
        { "type": "Move", "target": [1, 0, 2], "speed": 3 },
        { "type": "Move", "target": [4, 0, 5] },
        { "type": "Rotate" },
        { "type": "Rotate", "rotationAngle": -90, "duration": 1.5 },
        { "type": "LookAt", "target": [0, 1, 7], "duration": 0.4 },
        { "type": "Hold", "duration": 2 },
        { "type": "Talk", "animatorTrigger": "talking", "duration": 3, "minSmileShowDelay": 1,
          "maxSmileShowDelay": 2, "smileHideDelay": 0.25, "holdable": "Glass" },
        { "type": "Talk", "animatorTrigger": "talking", "duration": 4 } ])"),
                                                     "t.json", problems, ContentKinds::Standard());
    // Stops here with the loader's own report, before anything indexes into the level.
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    ASSERT_EQ(level.bots.size(), 1u);
    const auto& built = level.bots[0].commands;
    ASSERT_EQ(built.size(), 8u);
    // Nothing checks the index, so this relies on the size of 8 asserted above. Keep the result in
    // a local: the raw pointers taken from it last only as long as it does.
    auto make = [&](std::size_t i) { return built[i](); };

    auto move = make(0), walk = make(1);
    // The static_casts below check nothing, so a wrong type has to end the test here.
    ASSERT_TRUE(dynamic_cast<MoveCommand*>(move.get()) && dynamic_cast<MoveCommand*>(walk.get()));
    EXPECT_EQ(static_cast<MoveCommand&>(*move).Target, glm::vec3(1, 0, 2));
    EXPECT_EQ(static_cast<MoveCommand&>(*move).Speed, 3.0f);
    // Zero can stand for "not given" because a written speed of 0 is refused, as the bad forms
    // below show.
    EXPECT_EQ(static_cast<MoveCommand&>(*walk).Speed, 0.0f) << "no speed: the bot's own";

    auto turn = make(2), quarter = make(3);
    ASSERT_TRUE(dynamic_cast<RotateCommand*>(turn.get()) && dynamic_cast<RotateCommand*>(quarter.get()));
    EXPECT_EQ(static_cast<RotateCommand&>(*turn).RotationAngle, 180.0f);
    EXPECT_EQ(static_cast<RotateCommand&>(*turn).Duration, 0.3f);
    EXPECT_EQ(static_cast<RotateCommand&>(*quarter).RotationAngle, -90.0f);
    EXPECT_EQ(static_cast<RotateCommand&>(*quarter).Duration, 1.5f);

    auto look = make(4);
    auto* l = dynamic_cast<LookAtCommand*>(look.get());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->Target, glm::vec3(0, 1, 7));
    // The comparison is exact. 0.4 has no exact binary form, so the loaded number must round to
    // the same float as the literal.
    EXPECT_EQ(l->Duration, 0.4f);

    auto hold = make(5);
    ASSERT_TRUE(dynamic_cast<HoldCommand*>(hold.get()));
    EXPECT_EQ(static_cast<HoldCommand&>(*hold).Duration, 2.0f);

    auto talk = make(6), chat = make(7);
    auto* t = dynamic_cast<TalkCommand*>(talk.get());
    auto* c = dynamic_cast<TalkCommand*>(chat.get());
    ASSERT_TRUE(t && c);
    EXPECT_EQ(t->AnimatorTrigger, "talking");
    EXPECT_EQ(t->Duration, 3.0f);
    EXPECT_EQ(t->MinSmileShowDelay, 1.0f);
    EXPECT_EQ(t->MaxSmileShowDelay, 2.0f);
    EXPECT_EQ(t->SmileHideDelay, 0.25f);
    // The single "holdable" field sets both the flag and the type. Without it the flag stays
    // false, and the type is then not checked.
    EXPECT_TRUE(t->spawnHoldableOnStart);
    EXPECT_EQ(t->holdableType, Game::Actors::HoldableObjectType::Glass);
    EXPECT_FALSE(c->spawnHoldableOnStart);
    // Only the order of the default delays is fixed here, not their values. A written pair in the
    // wrong order is refused by the loader.
    EXPECT_LE(c->MinSmileShowDelay, c->MaxSmileShowDelay);

    // The first command is still held while the second is built, so different addresses prove
    // different objects. Had it been freed, its address could have been used again.
    EXPECT_NE(make(5).get(), hold.get()) << "every build is a command of its own";
}

TEST(CommandKinds, AFaceReadsItsHeadingAndTurnsInAThirdOfASecondByDefault) {
    ContentProblems problems;
    const LevelDesc level = ContentLoader::ReadLevel(
        Level(
            R"([ { "type": "Face", "heading": -90 }, { "type": "Face", "heading": 30, "duration": 1.25 } ])"),
        "t.json", problems, ContentKinds::Standard());
    ASSERT_TRUE(problems.Empty()) << problems.Report();
    ASSERT_EQ(level.bots.at(0).commands.size(), 2u);
    auto quick = level.bots[0].commands[0](), slow = level.bots[0].commands[1]();
    auto* q = dynamic_cast<FaceCommand*>(quick.get());
    auto* s = dynamic_cast<FaceCommand*>(slow.get());
    // Both pointers look into quick and slow, which keep the commands alive to the end of the
    // test.
    ASSERT_TRUE(q && s);
    EXPECT_EQ(q->Heading, -90.0f);
    EXPECT_EQ(q->Duration, 0.3f);
    EXPECT_EQ(s->Heading, 30.0f);
    EXPECT_EQ(s->Duration, 1.25f);
}

// Each case holds a single mistake, because the loop accepts exactly one problem. A missing field
// is reported at the path it would have had.
TEST(CommandKinds, BadFormsAreReportedWhereTheyAreWritten) {
    struct Case {
        // A single object without brackets. The loop wraps it into a list of one, so its index is
        // 0.
        const char* command;
        const char* location;  // below /spawnPoints/0/bot/commands/0
        const char* message;
    } cases[] = {
        {R"({ "type": "Move" })", "/target", "missing field 'target'"},
        {R"({ "type": "Move", "target": [1, 0, 1], "speed": 0 })", "/speed",
         "a walking speed must be positive"},
        {R"({ "type": "Move", "target": [1, 0, 1], "sped": 2 })", "/sped", "unknown field 'sped'"},
        {R"({ "type": "Rotate", "duration": -1 })", "/duration", "a duration cannot be negative"},
        {R"({ "type": "LookAt", "duration": 1 })", "/target", "missing field 'target'"},
        {R"({ "type": "LookAt", "target": [1, 0, 1] })", "/duration", "missing field 'duration'"},
        {R"({ "type": "Hold" })", "/duration", "missing field 'duration'"},
        {R"({ "type": "Face" })", "/heading", "missing field 'heading'"},
        {R"({ "type": "Face", "heading": 90, "duration": -0.5 })", "/duration",
         "a duration cannot be negative"},
        {R"({ "type": "Talk", "duration": 2 })", "/animatorTrigger", "missing field 'animatorTrigger'"},
        {R"({ "type": "Talk", "animatorTrigger": "talking" })", "/duration", "missing field 'duration'"},
        {R"({ "type": "Talk", "animatorTrigger": "talking", "duration": 2, "minSmileShowDelay": 2, "maxSmileShowDelay": 1 })",
         "/maxSmileShowDelay", "the longest smile delay is shorter than the shortest"},
        {R"({ "type": "Talk", "animatorTrigger": "talking", "duration": 2, "holdable": "Banana" })",
         "/holdable", "unknown holdable object 'Banana'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new collector for each case, otherwise the count of 1 would fail from the second case
        // on.
        ContentProblems problems;
        ContentLoader::ReadLevel(Level(std::string("[") + c.command + "]"), "t.json", problems,
                                 ContentKinds::Standard());
        // Also guards the All()[0] below. A failure here leaves the whole test, so later cases do
        // not run.
        ASSERT_EQ(problems.Count(), 1u) << problems.Report();
        EXPECT_EQ(problems.All()[0].file, "t.json");
        // For the zero speed the full path is /spawnPoints/0/bot/commands/0/speed.
        EXPECT_EQ(problems.All()[0].location, std::string("/spawnPoints/0/bot/commands/0") + c.location);
        EXPECT_TRUE(problems.Mentions(c.message)) << problems.Report();
    }
}

}  // namespace
