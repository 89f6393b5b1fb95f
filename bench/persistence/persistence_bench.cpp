// Save and load of the progress record and of a record holding 900 small objects, against
// nlohmann-json serialising (indented, as our text is) and parsing the same data.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_report.h"
#include "persistence/persistence.h"

namespace {

// Constant-initialised, so it is ready even for allocations made by other static initialisers. It
// only grows; frees are not subtracted.
std::atomic<long> allocations{0};

}  // namespace

// Counts every allocation of the program, to report allocations per save and load. GCC takes
// the replaced global operators for a mismatch with the library's inlined calls; they match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The default array form of new forwards here and is counted as well, while memory taken straight
// from malloc is not. A size of 0 becomes 1 because malloc(0) may return null, which would be
// mistaken for a failure. Relaxed order is enough, since the counter guards no other data.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// The form a compiler may call when it knows the size. Both forms must end in free, because the
// memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace PersistenceSystem::Core;

// The JSON functions and Register each list these fields by hand, so a new field has to be added
// in all three places or the two libraries would no longer handle the same data.
struct PlayerData {
    std::int32_t Money = 0;
    std::int32_t Level = 1;
    std::int32_t NearMissCount = 0;
};

struct Item {
    std::string Name;
    std::int32_t Count = 0;
    float Weight = 0;
};

struct Inventory {
    std::string Owner;
    std::vector<Item> Items;
};

// nlohmann-json finds these overloads by argument-dependent lookup, so they must stay in the same
// namespace as the types they convert.
void to_json(nlohmann::json& j, const PlayerData& d) {
    j = nlohmann::json{{"Money", d.Money}, {"Level", d.Level}, {"NearMissCount", d.NearMissCount}};
}
// at() throws when a key is missing, so incomplete text fails instead of leaving a default value
// behind.
void from_json(const nlohmann::json& j, PlayerData& d) {
    j.at("Money").get_to(d.Money);
    j.at("Level").get_to(d.Level);
    j.at("NearMissCount").get_to(d.NearMissCount);
}
void to_json(nlohmann::json& j, const Item& i) {
    j = nlohmann::json{{"Name", i.Name}, {"Count", i.Count}, {"Weight", i.Weight}};
}
void from_json(const nlohmann::json& j, Item& i) {
    j.at("Name").get_to(i.Name);
    j.at("Count").get_to(i.Count);
    j.at("Weight").get_to(i.Weight);
}
// The Items vector is converted element by element through Item's own to_json, and from_json goes
// back the same way.
void to_json(nlohmann::json& j, const Inventory& v) {
    j = nlohmann::json{{"Owner", v.Owner}, {"Items", v.Items}};
}
void from_json(const nlohmann::json& j, Inventory& v) {
    j.at("Owner").get_to(v.Owner);
    j.at("Items").get_to(v.Items);
}

// Has to run before the first serialisation, which seals the type list. The strings are the names
// given to the registry, and the member pointers tie each one to its field.
void Register() {
    TypeRegistry& r = TypeRegistry::Global();
    r.Class<PlayerData>("PlayerData", "Game.Managers")
        .Field("Money", &PlayerData::Money)
        .Field("Level", &PlayerData::Level)
        .Field("NearMissCount", &PlayerData::NearMissCount);
    r.Class<Item>("Item", "Bench")
        .Field("Name", &Item::Name)
        .Field("Count", &Item::Count)
        .Field("Weight", &Item::Weight);
    r.Class<Inventory>("Inventory", "Bench")
        .Field("Owner", &Inventory::Owner)
        .Field("Items", &Inventory::Items);
}

const PlayerData kPlayer{250, 7, 3};

Inventory MakeInventory() {
    Inventory v;
    v.Owner = "Fox";
    for (int i = 0; i < 900; ++i)
        v.Items.push_back({"item" + std::to_string(i), i, static_cast<float>(i) * 0.25f});
    return v;
}

// The benchmarks call this while passing arguments, before their timed loops, so building the 900
// items is never part of a measurement.
const Inventory& TheInventory() {
    static const Inventory v = MakeInventory();
    return v;
}

template <class T>
void SaveOurs(benchmark::State& state, const T& value) {
    for (auto _ : state) {
        // The string is created and destroyed within the iteration, so its allocation and release
        // are part of the save time.
        std::string text = Persistence::SerializeToString(value);
        benchmark::DoNotOptimize(text);
    }
}
template <class T>
void SaveNlohmann(benchmark::State& state, const T& value) {
    for (auto _ : state) {
        // Saving starts from the struct on both sides, so building the json tree is timed together
        // with writing it out, indented by 4.
        std::string text = nlohmann::json(value).dump(4);
        benchmark::DoNotOptimize(text);
    }
}
template <class T>
void LoadOurs(benchmark::State& state, const T& value) {
    // Each library loads text it wrote itself, prepared before the loop so that only loading is
    // timed.
    const std::string text = Persistence::SerializeToString(value);
    for (auto _ : state) {
        // The result is dereferenced at once, so the text must be loadable; here it comes from the
        // matching serialiser.
        auto loaded = Persistence::DeserializeFromString(text)->TakeRootObject<T>();
        benchmark::DoNotOptimize(loaded);
    }
}
template <class T>
void LoadNlohmann(benchmark::State& state, const T& value) {
    const std::string text = nlohmann::json(value).dump(4);
    for (auto _ : state) {
        // Covers both steps of a load: parsing into a json tree, then copying the values into a T
        // through from_json.
        T loaded = nlohmann::json::parse(text).get<T>();
        benchmark::DoNotOptimize(loaded);
    }
}

void BM_SavePlayerData(benchmark::State& s) {
    SaveOurs(s, kPlayer);
}
void BM_SavePlayerDataNlohmann(benchmark::State& s) {
    SaveNlohmann(s, kPlayer);
}
void BM_LoadPlayerData(benchmark::State& s) {
    LoadOurs(s, kPlayer);
}
void BM_LoadPlayerDataNlohmann(benchmark::State& s) {
    LoadNlohmann(s, kPlayer);
}
void BM_SaveInventory900(benchmark::State& s) {
    SaveOurs(s, TheInventory());
}
void BM_SaveInventory900Nlohmann(benchmark::State& s) {
    SaveNlohmann(s, TheInventory());
}
void BM_LoadInventory900(benchmark::State& s) {
    LoadOurs(s, TheInventory());
}
void BM_LoadInventory900Nlohmann(benchmark::State& s) {
    LoadNlohmann(s, TheInventory());
}

// Each benchmark stands beside its nlohmann-json twin on the same value. Renaming a function also
// means changing the name that main passes to Median.
BENCHMARK(BM_SavePlayerData);
BENCHMARK(BM_SavePlayerDataNlohmann);
BENCHMARK(BM_LoadPlayerData);
BENCHMARK(BM_LoadPlayerDataNlohmann);
BENCHMARK(BM_SaveInventory900);
BENCHMARK(BM_SaveInventory900Nlohmann);
BENCHMARK(BM_LoadInventory900);
BENCHMARK(BM_LoadInventory900Nlohmann);

// Runs f once and returns how far the program-wide counter moved: 1000 before and 1012 after gives
// 12. Allocations made by other threads in the meantime would be included, and so are temporaries
// that f has already freed.
template <class F>
long CountAllocations(F&& f) {
    const long before = allocations.load();
    f();
    return allocations.load() - before;
}

}  // namespace

int main(int argc, char** argv) {
    Register();
    // The result is dropped; the call matters for its one-time setup, which would otherwise fall
    // into the first save measured.
    Persistence::SerializeToString(kPlayer);  // seal the type list and build the providers first

    QfBench::MedianCollector m = QfBench::RunAll(argc, argv);
    QfBench::PrintRatio("save_player_data_vs_nlohmann_json", m.Median("BM_SavePlayerData"),
                        m.Median("BM_SavePlayerDataNlohmann"));
    QfBench::PrintRatio("load_player_data_vs_nlohmann_json", m.Median("BM_LoadPlayerData"),
                        m.Median("BM_LoadPlayerDataNlohmann"));
    QfBench::PrintRatio("save_list_900_vs_nlohmann_json", m.Median("BM_SaveInventory900"),
                        m.Median("BM_SaveInventory900Nlohmann"));
    QfBench::PrintRatio("load_list_900_vs_nlohmann_json", m.Median("BM_LoadInventory900"),
                        m.Median("BM_LoadInventory900Nlohmann"));

    // Texts are made here, outside the counted lambdas, so the load counts below leave out the
    // cost of producing their input. The inventory is also certain to exist by now, even if a
    // benchmark filter skipped its benchmarks.
    const std::string playerText = Persistence::SerializeToString(kPlayer);
    const std::string inventoryText = Persistence::SerializeToString(TheInventory());
    const std::string playerJson = nlohmann::json(kPlayer).dump(4);
    const std::string inventoryJson = nlohmann::json(TheInventory()).dump(4);
    // The count is finished before PrintCount's body runs, so whatever the printing allocates is
    // not in it.
    QfBench::PrintCount("allocations_save_player_data", CountAllocations([&] {
                            benchmark::DoNotOptimize(Persistence::SerializeToString(kPlayer));
                        }));
    QfBench::PrintCount("allocations_save_player_data_nlohmann_json",
                        CountAllocations([&] { benchmark::DoNotOptimize(nlohmann::json(kPlayer).dump(4)); }));
    QfBench::PrintCount("allocations_load_player_data", CountAllocations([&] {
                            benchmark::DoNotOptimize(
                                Persistence::DeserializeFromString(playerText)->TakeRootObject<PlayerData>());
                        }));
    QfBench::PrintCount("allocations_load_player_data_nlohmann_json", CountAllocations([&] {
                            benchmark::DoNotOptimize(nlohmann::json::parse(playerJson).get<PlayerData>());
                        }));
    QfBench::PrintCount("allocations_save_list_900", CountAllocations([&] {
                            benchmark::DoNotOptimize(Persistence::SerializeToString(TheInventory()));
                        }));
    QfBench::PrintCount("allocations_save_list_900_nlohmann_json", CountAllocations([&] {
                            benchmark::DoNotOptimize(nlohmann::json(TheInventory()).dump(4));
                        }));
    // The count covers the loaded objects as well as the parser's working memory, since both are
    // allocated inside the lambda.
    QfBench::PrintCount(
        "allocations_load_list_900", CountAllocations([&] {
            benchmark::DoNotOptimize(
                Persistence::DeserializeFromString(inventoryText)->TakeRootObject<Inventory>());
        }));
    QfBench::PrintCount("allocations_load_list_900_nlohmann_json", CountAllocations([&] {
                            benchmark::DoNotOptimize(nlohmann::json::parse(inventoryJson).get<Inventory>());
                        }));
    // Sizes of the two texts for the same inventory, which put the save and load ratios in
    // proportion to the amount of text handled.
    QfBench::PrintCount("text_bytes_list_900", static_cast<double>(inventoryText.size()));
    QfBench::PrintCount("text_bytes_list_900_nlohmann_json", static_cast<double>(inventoryJson.size()));
    return 0;
}
