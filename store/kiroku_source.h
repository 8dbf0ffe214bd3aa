// The きろく view's records, read from and deleted in the desktop's store.
#pragma once

#include "behaviour/kiroku_source.h"
#include "store/record_store.h"

namespace pomurako {

class StoreKirokuSource final : public KirokuSource {
public:
    explicit StoreKirokuSource(RecordStore& store) : store_(store) {}
    std::vector<std::string> Children() override { return store_.Children(); }
    std::vector<KirokuRow> Rows(const std::string& child) override { return store_.Rows(child); }
    bool DeleteChild(const std::string& child) override { return store_.DeleteChild(child); }
    std::vector<KirokuRow> AllRows() override { return store_.AllRows(); }
    // Whether the drill could write now; a store not made yet is no problem.
    std::string Problem() override
    {
        if (!std::filesystem::exists(store_.File()) && !store_.File().empty()) return {};
        return store_.Writable() ? std::string() : store_.Problem();
    }

private:
    RecordStore& store_;
};

}  // namespace pomurako
