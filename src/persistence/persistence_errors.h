#pragma once

#include <stdexcept>
#include <string>

namespace PersistenceSystem::Core {

/// Base of every failure the persistence system raises. Loads and saves never catch these:
/// they end the operation and reach the caller.
class PersistenceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A text that does not have the form its target type needs.
class FormatError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// A number text outside the range of its target type.
class OverflowError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// A value of one type used where another is needed, or a missing provider.
class InvalidCastError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// An operation on a missing object (null root, null element, missing factory or surrogate).
class NullReferenceError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// A position outside a text, or a value kind an operation does not take.
class ArgumentOutOfRangeError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// An explicit work stack that grew past its bound of 1000 nodes.
class StackOverflowError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// An operation a provider declares but does not offer.
class NotImplementedError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// An operation a collection does not support (insertion into a fixed-size one).
class NotSupportedError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// Two entries under one key in a registry map.
class DuplicateKeyError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

/// A type registration that cannot be honoured (unregistered member type, registry sealed).
class RegistrationError : public PersistenceError {
  public:
    using PersistenceError::PersistenceError;
};

}  // namespace PersistenceSystem::Core
