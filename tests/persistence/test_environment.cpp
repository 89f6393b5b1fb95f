#include <gtest/gtest.h>

#include "test_types.h"

namespace PersistenceTests {
namespace {

// Registers the test classes before any test runs: the type list is sealed on first use.
class TestTypesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { RegisterTestTypes(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestTypesEnvironment);

}  // namespace
}  // namespace PersistenceTests
