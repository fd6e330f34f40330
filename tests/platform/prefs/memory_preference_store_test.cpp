/*
 * Runs the shared preference store tests against MemoryPreferenceStore, with a fresh store from
 * MakeMemoryStore for each test.
 */
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/preference_store_contract.h"

namespace platform {
namespace {

class MemoryStoreUnderTest final : public test_support::StoreUnderTest {
public:
    IPreferenceStore& Store() override { return _store; }
    IPreferenceStore& Reopen() override { return _store; }

private:
    MemoryPreferenceStore _store;
};

std::unique_ptr<test_support::StoreUnderTest> MakeMemoryStore() {
    return std::make_unique<MemoryStoreUnderTest>();
}

} // namespace

namespace test_support {
// Placed in the suite's own namespace because the macro builds names from the suite name, which
// cannot be qualified.
INSTANTIATE_TEST_SUITE_P(Memory, PreferenceStoreContract, ::testing::Values(&MakeMemoryStore), StoreName);
} // namespace test_support

} // namespace platform
