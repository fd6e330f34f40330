#include "platform/prefs/preference_store.h"

namespace platform {

void IPreferenceStore::Save() {
    if (_batchDepth > 0) {
        _saveDue = true;
        return;
    }
    Commit();
}

PreferenceBatch::PreferenceBatch(IPreferenceStore& store) : _store(store) {
    ++store._batchDepth;
}

PreferenceBatch::~PreferenceBatch() {
    IPreferenceStore* store = _store.Get();
    if (!store || --store->_batchDepth > 0 || !store->_saveDue)
        return;
    store->_saveDue = false;
    store->Commit();
}

} // namespace platform
