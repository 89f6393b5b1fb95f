// Feeds arbitrary text to the load path. Every input must end in a rebuilt object or a
// persistence error; anything else (a crash, a hang, a sanitizer report, another exception)
// is a finding. A rebuilt object is saved again, so odd graphs also go through the writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "persistence/persistence.h"
#include "persistence/persistence_errors.h"
#include "persistence/test_types.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        PersistenceTests::RegisterTestTypes();
        Engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)ready;
    using namespace PersistenceSystem::Core;
    try {
        auto reader =
            Persistence::DeserializeFromString(std::string(reinterpret_cast<const char*>(data), size));
        const Value& root = reader->RootNode().NodeObject();
        if (!root.IsNull())
            Persistence::SerializeToString(root);
    } catch (const PersistenceError&) {
        // Malformed input is reported this way.
    }
    return 0;
}
