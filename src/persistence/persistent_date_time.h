#pragma once

#include "persistence/date_time.h"
#include "persistence/persistence_object.h"

namespace PersistenceSystem::Core {

/// Surrogate of `DateTime`: saves a date-time as an object holding the leaf "Ticks" (its
/// tick count). The kind is not saved: a loaded date-time has the unspecified kind.
class PersistentDateTime : public PersistenceObject<DateTime> {
  public:
    explicit PersistentDateTime(DateTime obj) : PersistenceObject<DateTime>(obj) {}

    void Write(PersistenceWriter& writer, PersistenceContext* context) override;
    void Read(PersistenceReader& reader, PersistenceContext* context) override;
};

}  // namespace PersistenceSystem::Core
