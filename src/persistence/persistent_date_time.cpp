/*
 * Saves a date-time as one child node with its tick count and rebuilds it from that entry,
 * refusing a missing or out-of-range count.
 */
#include "persistence/persistent_date_time.h"

#include "persistence/persistence_errors.h"
#include "persistence/persistence_reader.h"
#include "persistence/persistence_writer.h"

namespace PersistenceSystem::Core {

void PersistentDateTime::Write(PersistenceWriter& writer, PersistenceContext*) {
    // Stores an owned copy of the count, so the node does not depend on this surrogate.
    writer.Write<std::int64_t>(Object.Ticks(), "Ticks");
}

void PersistentDateTime::Read(PersistenceReader& reader, PersistenceContext*) {
    PersistentNode* processed = reader.ProcessedNode();
    // A missing processed node and a missing entry both end in the error below.
    PersistentNode* ticks = processed ? reader.GetNode("Ticks", *processed) : nullptr;
    if (ticks == nullptr)
        throw NullReferenceError("Date-time entry \"" + (processed ? processed->Name() : std::string()) +
                                 "\" has no \"Ticks\"");
    const std::int64_t count = ticks->GetValue<std::int64_t>();
    constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    // Both ends are inclusive: 0 and kMaxTicks load, while -1 and kMaxTicks + 1 throw before
    // Object is changed.
    if (count < 0 || count > kMaxTicks)
        throw ArgumentOutOfRangeError("Ticks " + std::to_string(count) +
                                      " are outside the range of a date-time");
    Object = DateTime(count);
}

}  // namespace PersistenceSystem::Core
