#pragma once

#include "persistence/type_registry.h"
#include "persistence/value.h"

namespace PersistenceSystem::Core {

class PersistenceWriter;
class PersistenceReader;

/// Handed to `Write` hooks; carries nothing. Loads hand no context (null) to `Read` hooks.
class PersistenceContext {};

/// A type that saves and loads itself. `Write` adds child nodes through the writer
/// (`PersistenceWriter::Write`, `WriteMarkedMembers`); `Read` finds them through the reader
/// (`PersistenceReader::GetNode`, `GetObject`, `ProcessObject`).
class IPersistenceObject {
  public:
    virtual ~IPersistenceObject() = default;
    virtual void Write(PersistenceWriter& writer, PersistenceContext* context) = 0;
    virtual void Read(PersistenceReader& reader, PersistenceContext* context) = 0;
};

/// Base of surrogates (the non-generic `PersistenceObject`): classes that save and load
/// values of another type on its behalf.
class PersistenceObjectBase : public IPersistenceObject {
  public:
    /// The wrapped value (an owned copy).
    virtual Value GetObject() const = 0;
};

/// A surrogate for values of T. A surrogate class derives from this, has a constructor
/// taking one T, and is registered with `TypeRegistry::Surrogate<S>()`.
template <class T>
class PersistenceObject : public PersistenceObjectBase {
  public:
    using WrappedType = T;
    using SurrogateBase = PersistenceObject<T>;

    explicit PersistenceObject(T obj) : Object(std::move(obj)) {}
    Value GetObject() const override { return Value::Of<T>(Object); }

  protected:
    T Object;
};

}  // namespace PersistenceSystem::Core
