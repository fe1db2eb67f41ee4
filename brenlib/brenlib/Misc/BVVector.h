#pragma once

#include <unordered_set>
#include <vector>

namespace brenlib {

/// Leaves each distinct element once, in no particular order.
template <class T>
void removeDuplicates(std::vector<T>& elements) {
    const std::unordered_set<T> distinct(elements.begin(), elements.end());
    elements.assign(distinct.begin(), distinct.end());
}

}  // namespace brenlib
