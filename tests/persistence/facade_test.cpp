/*
 * Drives the Persistence entry points end to end: saving to text, loading back, querying text and
 * saving asynchronously. Asynchronous results reach their callback only when the scene runs a
 * frame, so those tests call Frame before they look at the outcome. The facade component in a
 * scene supplies the asset factories that loading needs, while plain saves and loads work through
 * static calls without one. Log output is observed through a LogCapture that must exist before the
 * logging call.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "persistence/persistence.h"
#include "persistence/persistence_errors.h"
#include "persistence/persistence_log.h"
#include "persistence/persistent_factories.h"
#include "persistence/read_write_provider_factory.h"
#include "test_texts.h"
#include "test_types.h"

namespace PersistenceTests {
namespace {

using namespace PersistenceSystem::Core;

TEST(PersistenceFacade, SavesAndLoadsTheProgressRecord) {
    PlayerData data{250, 7, 3};
    const std::string text = Persistence::SerializeToString(data);
    EXPECT_EQ(text, kPlayerDataText);
    auto reader = Persistence::DeserializeFromString(text);
    auto back = reader->TakeRootObject<PlayerData>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Money, 250);
    EXPECT_EQ(back->Level, 7);
    EXPECT_EQ(back->NearMissCount, 3);

    PlayerData other{1, 2, 3};
    const std::string second = Persistence::SerializeToString(other);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. It
    // would fail if the first save's text were still in front.
    EXPECT_EQ(second.rfind("\"PlayerData\": { \n    \"Money\": 1,", 0), 0u) << "independent texts";
}

TEST(PersistenceFacade, TextQueriesUseTheSharedProvider) {
    EXPECT_EQ(Persistence::GetObject(kPlayerDataText, "Money"), "250");
    // The query leaves the text it searched in the shared provider, which is why the next query
    // replaces it.
    EXPECT_EQ(ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json).CurrentString(),
              kPlayerDataText);
    EXPECT_EQ(Persistence::GetObjects(kProfileText, "Int32"), (std::vector<std::string>{"3", "5"}));
    // A save does not touch the shared provider's text.
    Persistence::SerializeToString(PlayerData{});
    EXPECT_EQ(ReadWriteProviderFactory::GetWriterProvider(ReadWriteProviderType::Json).CurrentString(),
              kProfileText);
}

TEST(PersistenceFacade, SecondFacadeObjectDestroysItself) {
    Engine::Scene scene;
    Persistence& first = scene.CreateObject("Persistence").AddComponent<Persistence>();
    Engine::GameObject& secondObject = scene.CreateObject("Persistence 2");
    // The Ref can be asked after the object is gone; the plain reference would dangle once the
    // duplicate is destroyed.
    Engine::Ref<Engine::GameObject> second(&secondObject);
    secondObject.AddComponent<Persistence>();
    scene.Frame(0.02f);
    EXPECT_EQ(Persistence::Instance(), &first);
    EXPECT_TRUE(second.IsEmpty());
}

TEST(PersistenceFacade, AsynchronousSaveDeliversOnTheMainThread) {
    Engine::Scene scene;
    PersistenceWorker worker;
    PlayerData data{250, 7, 3};
    std::string text;
    std::thread::id where;
    int calls = 0;
    // The worker produces the text, but the callback is handed to the scene's main thread. The
    // captured locals therefore need no lock.
    Persistence::SerializeToStringAsync(
        data,
        [&](const std::string& t) {
            text = t;
            where = std::this_thread::get_id();
            ++calls;
        },
        scene.mainThread(), &worker);
    data.Money = 0;  // the save took its own copy
    EXPECT_EQ(calls, 0);
    // Without this wait the frame below could run before the worker has queued its result, and the
    // callback would be missed.
    worker.WaitIdle();
    EXPECT_EQ(calls, 0) << "the callback waits for the main thread";
    scene.Frame(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text, kPlayerDataText);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(PersistenceFacade, AsynchronousSaveWorksWithoutThreads) {
    Engine::Scene scene;
    Persistence& facade = scene.CreateObject("Persistence").AddComponent<Persistence>();
    facade.SetUseWorkerThread(false);
    std::string text;
    facade.SerializeToStringAsync(PlayerData{250, 7, 3}, [&](const std::string& t) { text = t; });
    // Even with the worker switched off the callback is not run inside the call; it still waits
    // for the next frame.
    EXPECT_TRUE(text.empty());
    scene.Frame(0.02f);
    EXPECT_EQ(text, kPlayerDataText);
}

TEST(PersistenceFacade, FailedAsynchronousSaveIsLoggedAndSkipsTheCallback) {
    Engine::Scene scene;
    Engine::LogCapture log;
    bool called = false;
    // Saving a ByteHolder fails. The error has no caller to reach, so it ends up in the log and
    // the callback is dropped.
    Persistence::SerializeToStringAsync(
        ByteHolder{}, [&](const std::string&) { called = true; }, scene.mainThread());
    // A null callback is reported in the log rather than thrown to the caller.
    Persistence::SerializeToStringAsync(PlayerData{}, nullptr, scene.mainThread());
    scene.Frame(0.02f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Asynchronous serialization failed: "));
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "no callback"));
}

TEST(PersistenceFacade, ConcurrentSavesDoNotCorruptEachOther) {
    Engine::Scene scene;
    PersistenceWorker worker;
    std::vector<std::string> asyncTexts;
    for (int i = 0; i < 50; ++i)
        Persistence::SerializeToStringAsync(
            PlayerData{i, i + 1, i + 2}, [&](const std::string& t) { asyncTexts.push_back(t); },
            scene.mainThread(), &worker);
    // Atomic because four threads count into it. They only count, and the main thread does the
    // checking after the joins.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &mismatches] {
            for (int i = 0; i < 50; ++i) {
                // The value is unique to thread and round, for example 3007 for t = 3 and i = 7,
                // so text leaking from another thread's save shows up as a mismatch.
                PlayerData data{t * 1000 + i, 2, 3};
                const std::string expected =
                    "\"PlayerData\": { \n    \"Money\": " + std::to_string(t * 1000 + i) +
                    ",\n    \"Level\": 2,\n    \"NearMissCount\": 3,\n},\n";
                if (Persistence::SerializeToString(data) != expected)
                    ++mismatches;
                auto reader = Persistence::DeserializeFromString(expected);
                auto back = reader->TakeRootObject<PlayerData>();
                if (!back || back->Money != t * 1000 + i)
                    ++mismatches;
            }
        });
    for (auto& th : threads)
        th.join();
    // The worker must be idle before the single frame below, or some of the 50 callbacks would not
    // be delivered by it.
    worker.WaitIdle();
    scene.Frame(0.02f);
    EXPECT_EQ(mismatches.load(), 0);
    // Stops the test here on a wrong count, since the loop below indexes up to 49.
    ASSERT_EQ(asyncTexts.size(), 50u);
    // Comparing by index also requires the callbacks to arrive in the order the saves were
    // requested.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(asyncTexts[static_cast<std::size_t>(i)],
                  Persistence::SerializeToString(PlayerData{i, i + 1, i + 2}));
}

TEST(PersistenceFacade, LogKindsGoToTheirEngineLevels) {
    struct Case {
        LogType type;
        Engine::LogLevel level;
    };
    const Case cases[] = {{LogType::Message, Engine::LogLevel::Info},
                          {LogType::Warning, Engine::LogLevel::Warning},
                          {LogType::Error, Engine::LogLevel::Error}};
    for (const auto& c : cases) {
        // A fresh capture in each round keeps the entry count at one; a shared one would still
        // hold the earlier messages.
        Engine::LogCapture log;
        PersistenceLog::Log("saved", c.type);
        EXPECT_TRUE(log.Contains(c.level, "saved"));
        EXPECT_EQ(log.Entries().size(), 1u);
    }
    Engine::LogCapture log;
    // A Value is logged as its text, so the number 42 appears as "42".
    PersistenceLog::Log(Value::Of<std::int32_t>(42), LogType::Message);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "42"));
}

// Resolves a saved asset to an existing one by its name, so loading links to the catalog instead
// of building a new object. The catalog is held by reference and has to outlive the factory.
class SkinFactory : public PersistentDataAssetFactoryOf<SkinAsset> {
  public:
    explicit SkinFactory(std::vector<std::unique_ptr<SkinAsset>>& catalog) : catalog_(catalog) {}
    Value GetDataAsset(PersistenceReader& reader) override {
        const std::string name = reader.GetObject("Name");
        // Returns a view of the first skin with that name, so ownership stays with the catalog. An
        // unknown name falls through to the null Value.
        for (auto& skin : catalog_)
            if (skin->Name == name)
                return Value::View(TypeRegistry::Global().Get<SkinAsset>(), skin.get());
        return Value();
    }

  private:
    std::vector<std::unique_ptr<SkinAsset>>& catalog_;
};

TEST(PersistenceFacade, DataAssetsComeFromTheFactories) {
    std::vector<std::unique_ptr<SkinAsset>> catalog;
    catalog.push_back(std::make_unique<SkinAsset>(SkinAsset{"blue"}));
    catalog.push_back(std::make_unique<SkinAsset>(SkinAsset{"red"}));
    Outfit outfit;
    // The outfit only points at the skin; the catalog owns it.
    outfit.Skin = catalog[1].get();
    outfit.Size = 3;
    const std::string text = Persistence::SerializeToString(outfit);
    EXPECT_EQ(text,
              "\"Outfit\": { \n    \"Skin\": { \n        \"Name\": red,\n    },\n    \"Size\": 3,\n},\n");

    // Loading an asset member needs a factory, and factories are found through the facade, so it
    // fails until both exist. Saving above needed neither.
    EXPECT_THROW(Persistence::DeserializeFromString(text), NullReferenceError) << "no facade registered";

    Engine::Scene scene;
    Persistence& facade = scene.CreateObject("Persistence").AddComponent<Persistence>();
    EXPECT_THROW(Persistence::DeserializeFromString(text), NullReferenceError) << "no factory for the type";
    SkinFactory factory(catalog);
    facade.dataAssetFactories.push_back(&factory);
    EXPECT_EQ(Persistence::GetDataAssetFactory<SkinAsset>(), &factory);
    // The reader is a temporary destroyed at the end of this statement; the object taken from it
    // lives on in back.
    auto back = Persistence::DeserializeFromString(text)->TakeRootObject<Outfit>();
    ASSERT_TRUE(back);
    // Compares addresses: the loaded outfit must share the catalog's skin, not hold an equal copy.
    EXPECT_EQ(back->Skin, catalog[1].get());
    EXPECT_EQ(back->Size, 3);
}

}  // namespace
}  // namespace PersistenceTests
