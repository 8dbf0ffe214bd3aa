// Where the きろく view reads the children's records from. The program
// hands in one over its store; tests hand in their own.
#pragma once

#include "behaviour/kiroku.h"

#include <string>
#include <vector>

namespace pomurako {

class KirokuSource {
public:
    virtual ~KirokuSource() = default;
    // Every child with records, kDefaultChild included when it has some.
    virtual std::vector<std::string> Children() = 0;
    // One child's records in time order.
    virtual std::vector<KirokuRow> Rows(const std::string& child) = 0;
    // Removes every record of the child and nothing else; false when it could not.
    virtual bool DeleteChild(const std::string& child) = 0;
    // Every record, for the export.
    virtual std::vector<KirokuRow> AllRows() = 0;
    // A line for a parent when the records cannot be kept; "" when all is well.
    virtual std::string Problem() = 0;
};

}  // namespace pomurako
